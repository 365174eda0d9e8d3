#!/usr/bin/env bash
# The menu entry and the AppStream entry pass their validators, offline; each screenshot the
# AppStream entry names is one of packaging/screenshots/ at the size it states.
#   metadata.sh SOURCE_DIR
set -eu
src=$1
desktop-file-validate "$src/packaging/gravity-diary.desktop"
metainfo=$(ls "$src"/packaging/*.metainfo.xml)
appstreamcli validate --no-net --explain "$metainfo"
fail=0
while read -r w h name; do
  file="$src/packaging/screenshots/$name"
  [ -f "$file" ] || { echo "no $file for the AppStream screenshot $name"; fail=1; continue; }
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  size=$(od -An -tu1 -j16 -N8 "$file" |
    awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [ "$size" = "${w}x${h}" ] || { echo "$name is $size, the AppStream entry says ${w}x${h}"; fail=1; }
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/screenshots/\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
exit $fail
