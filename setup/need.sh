#!/bin/sh
# need.sh [--no-install] PURPOSE...: makes sure the Debian packages for each
# purpose are installed. Run as root, it installs the missing ones with
# apt-get, waiting up to NEED_LOCK_SECONDS (600) for another package
# manager's lock; run as anyone else, or with --no-install, it stops at once
# and prints the one command that installs them. An unknown purpose stops it
# before anything is looked up. Where there is no dpkg (not Debian), it
# cannot tell and says nothing.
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
    manual) echo man-db ;;
    windows) echo g++-mingw-w64-x86-64 ;;
    wine) echo wine64 ;;
    aarch64) echo g++-aarch64-linux-gnu ;;
    qemu) echo qemu-user-static ;;
    fuzz) echo clang libclang-rt-14-dev libmpfr-dev ;;
    deb) echo lintian dpkg-dev ;;
    statements) echo texlive-latex-base texlive-lang-cyrillic lmodern cm-super-minimal pandoc poppler-utils ;;
    *) return 1 ;;
  esac
}

install=yes
if [ "${1:-}" = --no-install ]; then
  install=no
  shift
fi

# Every purpose is checked first: a misspelt one must not pass for one that
# needs nothing.
for purpose in "$@"; do
  packages_for "$purpose" >/dev/null || { echo "need.sh: no such purpose: $purpose" >&2; exit 2; }
done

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

if [ "$install" = no ] || [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages:$missing" >&2
  echo "Install them as root with:  apt-get install$missing" >&2
  exit 1
fi

# apt-get waits for dpkg's lock itself (DPkg::Lock::Timeout), but its update
# fails at once while another update holds the package lists' lock: that
# one is waited for here.
wait=${NEED_LOCK_SECONDS:-600}
echo "Installing:$missing"
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
started=$(date +%s)
while ! apt-get -o DPkg::Lock::Timeout="$wait" update 2>"$errors"; do
  if ! grep -q 'Could not get lock' "$errors" || [ $(($(date +%s) - started)) -ge "$wait" ]; then
    cat "$errors" >&2
    exit 1
  fi
  echo "need.sh: waiting for the package lists' lock" >&2
  sleep 1
done
cat "$errors" >&2
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$wait" install -y --no-install-recommends $missing
