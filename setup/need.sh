#!/bin/sh
# need.sh PURPOSE...: makes sure the Debian packages for each purpose are
# installed. Run as root, it installs the missing ones with apt-get; run as
# anyone else, it stops at once and prints the one command that installs
# them. Where there is no dpkg (not Debian), it cannot tell and says nothing.
#
# The one list of the project's packages; README.md's table explains it.
set -eu

packages_for() {
  case "$1" in
    build) echo g++ cmake make ;;
    gtest) echo libgtest-dev ;;
    python) echo python3 ;;
    clang) echo clang ;;
    browser) echo chromium chromium-sandbox fonts-dejavu-core ;;
    windows) echo g++-mingw-w64-x86-64 ;;
    wine) echo wine64 ;;
    aarch64) echo g++-aarch64-linux-gnu ;;
    qemu) echo qemu-user-static ;;
    fuzz) echo clang libclang-rt-14-dev libmpfr-dev ;;
    deb) echo lintian dpkg-dev ;;
    statements) echo texlive-latex-base texlive-lang-cyrillic lmodern cm-super-minimal pandoc poppler-utils ;;
    *) echo "need.sh: no such purpose: $1" >&2; exit 2 ;;
  esac
}

command -v dpkg-query >/dev/null 2>&1 || exit 0

missing=
for purpose in "$@"; do
  for package in $(packages_for "$purpose"); do
    case " $missing " in *" $package "*) continue ;; esac
    status=$(dpkg-query -W -f '${Status}' "$package" 2>/dev/null) || status=
    [ "$status" = "install ok installed" ] || missing="$missing $package"
  done
done
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
else
  echo "Missing Debian packages:$missing" >&2
  echo "Install them as root with:  apt-get install$missing" >&2
  exit 1
fi
