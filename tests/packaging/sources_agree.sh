#!/usr/bin/env bash
# The package's build dependencies are the project's own packages, so deps/packages.txt stays
# the one list: every one named in debian/control is in it, and so are the tools that build
# and check the package. The version is the same in CMake, debian/changelog and AppStream.
#   sources_agree.sh SOURCE_DIR PROJECT_VERSION
set -eu
src=$1 version=$2
fail=0
listed() { grep -qx "$1" <(grep -v '^\s*\(#\|$\)' "$src/deps/packages.txt"); }

build_deps=$(sed -n '/^Build-Depends:/,/^[A-Z][A-Za-z-]*:/p' "$src/debian/control" |
  sed '$d' | sed 's/^Build-Depends://' | tr ',' '\n' | sed 's/([^)]*)//; s/\s//g' | grep -v '^$')
[ -n "$build_deps" ] || { echo "no Build-Depends in debian/control"; exit 1; }
for p in $build_deps; do
  # debhelper provides debhelper-compat.
  [ "$p" = debhelper-compat ] && p=debhelper
  listed "$p" || { echo "debian/control builds with $p, which deps/packages.txt does not list"; fail=1; }
done
for p in dpkg-dev lintian appstream desktop-file-utils; do
  [ "$p" = dpkg-dev ] && p=build-essential # which brings dpkg-dev
  listed "$p" || { echo "deps/packages.txt lacks $p, which the package checks need"; fail=1; }
done

changelog=$(sed -n '1s/^[^(]*(\([^)-]*\).*/\1/p' "$src/debian/changelog")
[ "$changelog" = "$version" ] ||
  { echo "debian/changelog is at $changelog, CMake at $version"; fail=1; }
release=$(grep -o '<release version="[^"]*"' "$src"/packaging/*.metainfo.xml | head -1 | cut -d'"' -f2)
[ "$release" = "$version" ] ||
  { echo "the AppStream entry's last release is $release, CMake's version $version"; fail=1; }
exit $fail
