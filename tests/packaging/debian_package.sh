#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the source tree, checks it with lintian,
# installs it into a throwaway root, starts the installed game headless from "/", removes it
# and checks nothing of it is left.
#   debian_package.sh SOURCE_DIR WORK_DIR
set -eu
src=$1 work=$2
rm -rf "$work"
mkdir -p "$work/src"
step() { echo "== $*"; }
# Runs a command, showing what it said only when it fails.
quiet() { "$@" >"$work/out.log" 2>&1 || { cat "$work/out.log"; return 1; }; }

step "a clean tree: the files git knows, as they are in the working tree"
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  xargs -0 cp -P --parents -t "$work/src")

step "dpkg-buildpackage -us -uc -b"
start=$(date +%s)
if ! (cd "$work/src" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b) \
  >"$work/build.log" 2>&1; then
  tail -40 "$work/build.log"
  exit 1
fi
echo "built in $(($(date +%s) - start)) s"
deb=$(ls "$work"/gravity-diary_*_"$(dpkg --print-architecture)".deb)

step "lintian"
# Every tag down to the pedantic ones is shown; an error or a warning fails.
lintian --fail-on error,warning --display-info --pedantic --show-overrides "$deb" ||
  { echo "lintian found errors or warnings"; exit 1; }

step "what the package depends on"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
for p in fonts-lxgw-wenkai libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libbox2d2; do
  [[ ", $depends," == *", $p "* || ", $depends," == *", $p,"* ]] ||
    { echo "the package does not depend on $p"; exit 1; }
done
font=usr/share/gravity-diary/Font/站酷小薇LOGO体.ttf
if ! dpkg-deb -c "$deb" | grep -q "^l.* ./$font -> "; then
  echo "the package carries a copy of the font instead of a link to fonts-lxgw-wenkai's"
  exit 1
fi

step "installed into a throwaway root"
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg=(dpkg --root="$root" --log=/dev/null --force-depends --force-not-root --force-bad-path)
quiet "${dpkg[@]}" -i "$deb"
# The font the link points at, as the font package puts it on this machine.
target=$(readlink -m "$root/$font")
system_font=${target#"$root"}
dpkg -S "$system_font" | grep -q '^fonts-lxgw-wenkai:' ||
  { echo "the font link points at $system_font, which fonts-lxgw-wenkai does not install"; exit 1; }
mkdir -p "$(dirname "$target")"
ln -s "$system_font" "$target"

step "started headless from /"
home=$work/home
(cd / && env -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$home" SDL_AUDIODRIVER=dummy \
  "$root/usr/games/gravity-diary" --headless --frames 240 --screenshot "$work/shot.png")
[ -s "$work/shot.png" ] || { echo "the installed game wrote no screenshot"; exit 1; }
for f in .local/share/gravity-diary/prefs.json .local/state/gravity-diary/gravity-diary.log; do
  [ -e "$home/$f" ] || { echo "the installed game did not write ~/$f"; exit 1; }
done
"$root/usr/games/gravity-diary" --version | grep -qx "gravity-diary $(dpkg-deb -f "$deb" Version)" ||
  { echo "--version does not name the package's version"; exit 1; }

step "removed"
rm "$target"
rmdir -p --ignore-fail-on-non-empty "$(dirname "$target")"
quiet "${dpkg[@]}" -r gravity-diary
left=$(cd "$root" && find . -mindepth 1 -not -path './var*')
[ -z "$left" ] || { echo "left behind after removal:"; echo "$left"; exit 1; }
if "${dpkg[@]}" -s gravity-diary 2>/dev/null | grep -q '^Status: .* installed'; then
  echo "dpkg still counts the package as installed"
  exit 1
fi
rm -rf "$work"
echo "ok"
