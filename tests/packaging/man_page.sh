#!/usr/bin/env bash
# The manual page tells of every flag --help lists and of no other, and names the version
# --version prints.
#   man_page.sh PROGRAM PAGE
set -eu
program=$1 page=$2
[ -s "$page" ] || { echo "no manual page at $page"; exit 1; }
# Flags as --help lists them ("  -h,--help  ..." or "  --dt FLOAT ..."), one name a line.
flags() { grep -oE -- '(^|[ ,])--?[a-zA-Z][a-zA-Z0-9-]*' | sed 's/^[ ,]//' | sort -u; }
want=$("$program" --help | grep -E '^  +-' | flags)
# In the page's OPTIONS section each flag opens a .TP paragraph's first line.
got=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | sed -n '/^\.TP/{n;p}' |
  sed 's/\\f[BIRP]//g; s/\\-/-/g; s/\\,//g; s/\\\///g' | flags)
if [ "$want" != "$got" ]; then
  echo "the manual page's flags differ from --help:"
  diff <(echo "$want") <(echo "$got") || true
  exit 1
fi
version=$("$program" --version)
grep -q "^\.TH .*\"${version}\"" "$page" || { echo "the page does not name \"$version\""; exit 1; }
echo "$(echo "$want" | wc -l) flags match"
