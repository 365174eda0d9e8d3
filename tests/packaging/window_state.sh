#!/usr/bin/env bash
# The window remembers itself across windowed runs on a real X server (Xvfb, 1600x1000):
# size, position and fullscreen come back; a state from a larger screen that is gone is
# fitted to this one; a damaged state is ignored and replaced; a home that cannot be written
# to costs nothing but the saving; a second copy says so and exits.
#   window_state.sh PROGRAM WORK_DIR      (runs itself again under xvfb-run)
set -eu
program=$1 work=$2
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi
rm -rf "$work"
mkdir -p "$work/cwd"
export XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data HOME=$work/home SDL_AUDIODRIVER=dummy
state=$XDG_STATE_HOME/gravity-diary/window.json
log=$XDG_STATE_HOME/gravity-diary/gravity-diary.log
fail() { echo "$*"; [ -f "$log" ] && sed 's/^/  log: /' "$log"; exit 1; }
run() { rm -f "$log"; (cd "$work/cwd" && "$program" --frames 20 "$@" 2>"$work/err") ||
  fail "the run $* failed: $(cat "$work/err")"; }
opened() { grep -qx "window $1" "$log" || fail "the window did not open as \"$1\""; }
stored() { tr -d ' \n' <"$state"; }

# First run: the size asked for; second run: that size again, at the same place.
run --window 1000x600
opened "1000x600"
[ "$(stored)" = '{"fullscreen":false,"height":600,"maximized":false,"width":1000,"x":300,"y":200}' ] ||
  fail "the first run stored $(stored)"
run
opened "1000x600 at 300,200"

# The player moved it: it comes back where it was left, as the X server reports it.
echo '{"width": 900, "height": 500, "x": 120, "y": 90}' >"$state"
run
opened "900x500 at 120,90"
[ "$(stored)" = '{"fullscreen":false,"height":500,"maximized":false,"width":900,"x":120,"y":90}' ] ||
  fail "a moved window was stored as $(stored)"

# Fullscreen comes back, and the size kept is the window's own, not the screen's.
echo '{"width": 900, "height": 500, "x": 120, "y": 90, "fullscreen": true}' >"$state"
run
opened "900x500 at 120,90, fullscreen"
[ "$(stored)" = '{"fullscreen":true,"height":500,"maximized":false,"width":900,"x":120,"y":90}' ] ||
  fail "a fullscreen window was stored as $(stored)"

# From a larger monitor to the right that is gone: as large as this screen, placed on it.
echo '{"width": 2560, "height": 1440, "x": 1700, "y": 0}' >"$state"
run
opened "1600x1000"

# A damaged state is ignored, and the next save replaces it.
printf '{"width": 900, "heig' >"$state"
run
opened "1280x720"
grep -q "window state $state is not a JSON object; ignoring it" "$log" || fail "no word of the damaged state"
grep -q '"width": 1280' "$state" || fail "the damaged state was not replaced"

# XDG folders that are empty or relative are ignored: the state goes under HOME.
rm -f "$state"
(cd "$work/cwd" && XDG_STATE_HOME= XDG_DATA_HOME=relative "$program" --frames 5 2>/dev/null)
[ -f "$HOME/.local/state/gravity-diary/window.json" ] || fail "an empty XDG_STATE_HOME was not ignored"
[ -f "$HOME/.local/share/gravity-diary/prefs.json" ] || fail "a relative XDG_DATA_HOME was not ignored"

# Nothing was ever written in the working directory.
[ -z "$(ls -A "$work/cwd")" ] || fail "written in the working directory: $(ls -A "$work/cwd")"

# A home that cannot be written to (it is a file): the game runs and says what it could not keep.
touch "$work/file"
(cd "$work/cwd" && XDG_STATE_HOME= XDG_DATA_HOME= HOME=$work/file/home "$program" --frames 5 \
  2>"$work/err") || fail "the game failed with a home it cannot write to: $(cat "$work/err")"
grep -q "window state not saved" "$work/err" || fail "no word of the unsaved window state"

# Two copies: the second says so and exits; the first goes on and saves as usual.
rm -f "$state" "$log"
(cd "$work/cwd" && exec "$program" --frames 100000 2>/dev/null) &
first=$!
for _ in $(seq 100); do grep -q '^window ' "$log" 2>/dev/null && break; sleep 0.1; done
grep -q '^window ' "$log" || { kill $first; fail "the first copy did not open its window"; }
if (cd "$work/cwd" && "$program" --frames 5 2>"$work/err"); then
  kill $first
  fail "a second copy ran beside the first"
fi
grep -q "another copy is already running" "$work/err" || fail "the second copy said: $(cat "$work/err")"
kill -TERM $first
wait $first || fail "the first copy did not close cleanly on SIGTERM"
[ -f "$state" ] || fail "the first copy did not save its window"
rm -rf "$work"
echo ok
