#!/bin/sh
# deb.sh BUILD_DIR OUT_DIR: a Debian binary package of the programs and their
# manual pages, from a configured and built CMake tree, checked by lintian.
# Writes OUT_DIR/fence-check_<version>_<architecture>.deb and prints its name.
# The maintainer comes from DEB_MAINTAINER ("name <address>").
set -eu
build=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "deb.sh: no project version in $build/CMakeCache.txt" >&2; exit 1; }
architecture=$(dpkg --print-architecture)
maintainer=${DEB_MAINTAINER:-the fence-check developers <fence-check@example.org>}
name=fence-check_${version}_$architecture
root=$out/$name
# The date of the last commit, so that the same tree gives the same package.
date=$(git -C "$here/.." log -1 --format=%cD 2>/dev/null || date -R)

rm -rf "$root"
mkdir -p "$root/DEBIAN"
DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null
gzip -9n "$root"/usr/share/man/man1/*.1
# The compiler's notes are of no use in an installed program.
for program in "$root"/usr/bin/*; do objcopy --remove-section=.comment "$program"; done

doc=$root/usr/share/doc/fence-check
mkdir -p "$doc"
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: fence-check"
  echo
  echo "Files: *"
  sed -n 's/^Copyright (c) /Copyright: /p' "$here/../LICENSE"
  echo "License: Expat"
  sed -n '/^Permission/,$p' "$here/../LICENSE" | sed 's/^$/./; s/^/ /'
} >"$doc/copyright"
{
  echo "fence-check ($version) unstable; urgency=medium"
  echo
  echo "  * Release $version."
  echo
  echo " -- $maintainer  $date"
} | gzip -9n >"$doc/changelog.gz"

# The libraries of the programs linked dynamically (none in the default
# static build), as dpkg-shlibdeps finds them; the static ones get lintian's
# override, since linking statically is what keeps a check's start-up at the
# floor.
dynamic=
static=
for program in "$root"/usr/bin/*; do
  if readelf -d "$program" 2>/dev/null | grep -q NEEDED; then dynamic="$dynamic $program"; else static="$static $program"; fi
done
depends=
if [ -n "$dynamic" ]; then
  scratch=$(mktemp -d)
  mkdir "$scratch/debian"
  printf 'Source: fence-check\n\nPackage: fence-check\nArchitecture: any\n' >"$scratch/debian/control"
  # shellcheck disable=SC2086 # the list is split on purpose
  depends=$(cd "$scratch" && dpkg-shlibdeps -O $dynamic 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
  rm -rf "$scratch"
fi
if [ -n "$static" ]; then
  overrides=$root/usr/share/lintian/overrides
  mkdir -p "$overrides"
  {
    echo "# Linked statically on purpose: a check then starts without the dynamic"
    echo "# loader, at the cost of starting any process."
    for program in $static; do echo "fence-check: statically-linked-binary [usr/bin/${program##*/}]"; done
  } >"$overrides/fence-check"
fi

cat >"$root/DEBIAN/control" <<CONTROL
Package: fence-check
Version: $version
Architecture: $architecture
Maintainer: $maintainer
${depends:+Depends: $depends
}Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Section: misc
Priority: optional
Description: exact checker of the fence problem for programming contests
 A judging system runs fence-check once per test with the test input, the
 contestant's output and the jury's answer; it reports one verdict with a
 one-line comment on the console, in a result file and in its exit code.
 fence-validator, fence-cms-checker, fence-exit-code-checker and
 fence-dmoj-checker give the same verdict under the protocols of DOMjudge,
 Kattis, CMS, the exit codes of Polygon and Codeforces, and DMOJ;
 fence-view shows it as a page for
 the jury; fence-solve, fence-gen and fence-validate-input are the problem
 setter's tools.
CONTROL
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root"/usr/bin/*
(cd "$root" && find usr -type f -exec md5sum {} + | sort -k2) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/md5sums"

dpkg-deb --build --root-owner-group "$root" "$out/$name.deb" >/dev/null
rm -rf "$root"
echo "$out/$name.deb"
