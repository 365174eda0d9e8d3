#!/usr/bin/env python3
"""The browser build under bad input and awkward moments, in headless Chromium: a slow first
load, several fingers at once, a touch that slides off its button, a second tab, storage that
refuses, a reload during a save, the page out of sight during a save and a level switch, a turn
to portrait mid-level and sound refused until a touch.

Each case runs in storage of its own, as on a machine that never saw the game. Every action
is a touch, a page size, a reload or what the browser itself does; the game's state is read
through the page's dump function."""
import argparse
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "web"))
from browser import Browser  # noqa: E402
from web_test import Game, check, serve_site  # noqa: E402

WIDTH, HEIGHT = 1280, 720
SELECT = "SelectPanel/SettingsButton"
SETTINGS = "SettingsPanel/closeButton"
UNLOCK = "SettingsPanel/zone/OptionPanel/Unlock"
CONFIRM = "SettingsPanel/ConfirmPanel/Yes"

PLAYER_JS = r"""
(() => {
  const d = JSON.parse(Module.UTF8ToString(Module._gd_dump()));
  const p = d.objects.find((o) => o.behaviours.PlayerMove && o.active);
  return p ? p.behaviours.PlayerMove.LeftButtonDown : null;
})()
"""
FRAME_JS = "JSON.parse(Module.UTF8ToString(Module._gd_dump())).frame"
SHOWN_JS = "getComputedStyle(document.getElementById('%s')).display !== 'none'"
AUDIO_JS = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
SAVED_JS = "Module.gdSaves > 0 && !Module.gdSaving"

# A browser that keeps sound off until a touch lets it on, as phones do.
REFUSING_AUDIO = r"""
(() => {
  const Real = window.AudioContext || window.webkitAudioContext;
  class Refusing extends Real {
    constructor(...args) { super(...args); super.suspend(); }
    resume() {
      return navigator.userActivation.isActive ? super.resume()
        : Promise.reject(new DOMException('needs a touch', 'NotAllowedError'));
    }
  }
  window.AudioContext = Refusing;
  window.webkitAudioContext = Refusing;
})();
"""
# A full disk: the browser refuses every write to its storage.
FULL_STORAGE = r"""
IDBObjectStore.prototype.put = function () {
  throw new DOMException('the disk is full', 'QuotaExceededError');
};
"""
# A browser that will not open its storage (some private modes).
REFUSING_STORAGE = r"""
IDBFactory.prototype.open = function () {
  throw new DOMException('storage is off in this window', 'InvalidStateError');
};
"""


def to_title(g, url):
    g.open(url)
    return g.wait(lambda s: "TitlePanel/TapToStartButton" in s["ui"], "the title")


def to_select(g, url):
    to_title(g, url)
    g.tap_ui("TitlePanel/TapToStartButton")
    g.tap_ui("StartAnimPanel/btnJump")
    g.wait(lambda s: "StartAnimPanel/btnJump" not in s["ui"] and SELECT in s["ui"],
           "the select screen")
    time.sleep(1.0)  # past the back-key guard and the panel's fade


def to_level(g, url, level):
    """The level's countdown, with its first-time tips closed by touch."""
    g.open(url + "?args=--level%20" + level)
    calm_since = None
    deadline = time.time() + 60
    while time.time() < deadline:
        lv = g.state()["level"]
        if lv and lv["tip"]:
            g.b.tap(*g.centre(lv["tip"]))
            calm_since = None
        elif lv and lv["canStart"]:
            calm_since = calm_since or time.time()
            if time.time() - calm_since > 1.0:
                return
        time.sleep(0.2)
    raise AssertionError(level + " did not reach its countdown")


def frozen(b, seconds=1.0):
    before = b.eval(FRAME_JS)
    time.sleep(seconds)
    return b.eval(FRAME_JS) == before


def settle(b, js, want, timeout=3.0):
    """The value of `js` once it is `want`, or its value when the time is up."""
    deadline = time.time() + timeout
    while True:
        got = b.eval(js)
        if got == want or time.time() > deadline:
            return got
        time.sleep(0.1)


def slow_first_load(b, url, results):
    b.throttle(2_000_000)  # a slow phone line: the bundle takes several seconds
    b.eval("window.gdLeft = true")
    b.go(url)
    seen_bar = blank = False
    deadline = time.time() + 60
    while time.time() < deadline:
        try:
            s = b.eval("(() => { const l = document.getElementById('loading');"
                       " if (!l) return null;"
                       " return {shown: getComputedStyle(l).display !== 'none',"
                       " bar: parseFloat(document.getElementById('progress').style.width || '0'),"
                       " running: typeof Module !== 'undefined' && Module.calledRun === true};"
                       "})()")
        except RuntimeError:
            continue  # between documents
        if s is None or s["running"]:
            if s:
                break
            continue
        blank = blank or not s["shown"]
        seen_bar = seen_bar or (s["shown"] and 5 < s["bar"] < 95)
        time.sleep(0.05)
    b.throttle(None)
    Game(b, 1).ready()
    check(seen_bar and not blank, "a slow first load shows a filling bar, never a blank page",
          results)
    check(not b.eval(SHOWN_JS % "loading"), "the bar goes once the game runs", results)


def three_fingers(b, url, results):
    g = Game(b, 1)
    to_level(g, url, "Level_0_1")
    x, y = WIDTH / 2, HEIGHT / 2

    def f(i, dx=0):
        return {"x": x + 150 * i + dx, "y": y, "id": i}
    # (what happens, the touch event, its fingers, the press the level sees after it); a
    # touch end names the fingers that lift (none: all of them).
    steps = [
        ("the first finger down", "touchStart", [f(0)], True),
        ("two more fingers join", "touchStart", [f(0), f(1), f(2)], True),
        ("the others move", "touchMove", [f(0), f(1, 60), f(2, -60)], True),
        ("the others lift", "touchEnd", [f(1, 60), f(2, -60)], True),
        ("the first lifts", "touchEnd", [], False),
        ("three fingers at once", "touchStart", [f(0), f(1), f(2)], True),
        ("the first lifts, two stay", "touchEnd", [f(0)], False),
        ("the others move", "touchMove", [f(1, 40), f(2, 40)], False),
        ("the others lift", "touchEnd", [], False),
    ]
    wrong = []
    for what, kind, fingers, want in steps:
        before = b.eval(PLAYER_JS)
        b.touch(kind, fingers=fingers)
        if want == before:  # nothing may change: give a change the time to show
            time.sleep(0.5)
            got = b.eval(PLAYER_JS)
        else:
            got = settle(b, PLAYER_JS, want)
        if got != want:
            wrong.append(f"{what}: held={got}")
    check(not wrong, "the first finger holds; other fingers change nothing " + "; ".join(wrong),
          results)


def off_the_button(b, url, results):
    g = Game(b, 1)
    to_select(g, url)
    s = g.state()
    bx, by = g.centre(s["ui"][SELECT]["rect"])
    b.touch("touchStart", bx, by)
    for i in range(1, 9):  # slides down and away, as a thumb does
        b.touch("touchMove", bx - 40 * i, by + 50 * i)
    b.touch("touchEnd")
    time.sleep(1.5)
    check(SETTINGS not in g.state()["ui"], "a touch that leaves its button does not press it",
          results)
    g.tap_ui(SELECT)
    g.wait(lambda s: SETTINGS in s["ui"], "the settings panel")
    check(True, "a touch that stays on the button presses it", results)


def second_tab(b, url, results):
    first = b.session
    g = Game(b, 1)
    to_title(g, url)
    b.wait_for(SAVED_JS, timeout=20)
    saves_before = b.eval("Module.gdSaves")
    second = b.new_tab()
    g2 = Game(b, 1)
    to_select(g2, url)
    g2.tap_ui(SELECT)
    g2.tap_ui(UNLOCK)
    g2.tap_ui(CONFIRM)
    g2.wait(lambda s: s["prefs"].get("maxOpenLevel") == "Level_8_4", "the unlock")
    b.wait_for(SAVED_JS, timeout=20)
    b.use(first)
    b.front()  # a tab out of sight stands still anyway
    check(b.eval(SHOWN_JS % "elsewhere") and frozen(b) and
          b.eval("Module.gdSaves") == saves_before,
          "the earlier tab stops, says so and writes nothing", results)
    # A tap on its notice takes the game back: it starts again with the later tab's progress.
    b.eval("window.gdLeft = true")
    b.tap(WIDTH / 2, HEIGHT / 2)
    g.ready()
    s = g.wait(lambda s: "TitlePanel/TapToStartButton" in s["ui"], "the title again")
    check(s["prefs"].get("maxOpenLevel") == "Level_8_4" and not b.eval(SHOWN_JS % "elsewhere"),
          "a tap takes the game back with the other tab's progress", results)
    b.use(second)
    b.front()
    check(b.eval(SHOWN_JS % "elsewhere") and frozen(b),
          "and the tab that had it stops in turn", results)


def refused_storage(b, url, results):
    for what, refuse in [
        ("storage full", FULL_STORAGE),
        ("storage switched off", REFUSING_STORAGE),
    ]:
        b.open(WIDTH, HEIGHT, 1, True, isolated=True)
        b.before_page(refuse)
        g = Game(b, 1)
        to_select(g, url)
        lines = [line for line in b.console() if "progress not kept" in line]
        check(lines, f"{what}: the refused save is logged", results)
        check(not frozen(b, 0.5), f"{what}: and play goes on", results)


def reload_mid_save(b, url, results):
    g = Game(b, 1)
    to_select(g, url)
    b.wait_for(SAVED_JS, timeout=20)
    g.tap_ui(SELECT)
    g.tap_ui(UNLOCK)
    s = g.wait(lambda s: CONFIRM in s["ui"] and s["ui"][CONFIRM]["input"], "the question")
    # The page starts again the moment the copy to the browser's storage has begun.
    b.eval("(() => { const keep = Module.gdSaveChanged;"
           " Module.gdSaveChanged = () => { keep(); location.reload(); }; })()")
    b.eval("window.gdLeft = true")
    b.tap(*g.centre(s["ui"][CONFIRM]["rect"]))
    g.ready()
    s = g.wait(lambda s: "TitlePanel/TapToStartButton" in s["ui"], "the title again")
    torn = [line for line in b.console() if "preferences file" in line]
    check(not torn and s["prefs"].get("lastProcessNum", 0) >= 1 and
          s["prefs"].get("maxOpenLevel", "Level_0_1") in ("Level_0_1", "Level_8_4"),
          "a reload during a save finds the old save or the new one, whole", results)


def turn_mid_level(b, url, results):
    b.set_size(800, 360, 3)
    g = Game(b, 3)
    to_level(g, url, "Level_0_1")
    b.set_size(360, 800, 3)
    b.wait_for(SHOWN_JS % "turn", timeout=5)
    # A focus that comes back while still in portrait must not wake the game.
    b.eval("window.dispatchEvent(new FocusEvent('blur'));"
           "window.dispatchEvent(new FocusEvent('focus'))")
    check(frozen(b), "in portrait the picture shows and the level stands still", results)
    wrong = []
    for w, h, ratio in [(800, 360, 3), (1280, 720, 1)]:
        b.set_size(w, h, ratio)
        time.sleep(0.5)
        size = b.eval("[canvas.width, canvas.height]")
        if b.eval(SHOWN_JS % "turn") or frozen(b, 0.5) or size != [w * ratio, h * ratio]:
            wrong.append(f"{w}x{h}@{ratio}: canvas {size}")
    check(not wrong, "back in landscape it plays on, sharp at the new size " + " ".join(wrong),
          results)


def hidden_mid_way(b, url, results):
    """The page goes out of sight (another tab in front) right after a save starts and right
    after a level is chosen; it comes back to the saved settings and the level."""
    game = b.session
    g = Game(b, 1)
    to_select(g, url)
    b.wait_for(SAVED_JS, timeout=20)
    saves = b.eval("Module.gdSaves")
    g.tap_ui(SELECT)
    g.tap_ui(SETTINGS)  # closing the panel stores the volumes
    other = b.new_tab()
    b.use(game)
    hidden = b.eval("document.hidden") and b.eval(AUDIO_JS) == "suspended"
    time.sleep(1.0)
    b.front()
    b.wait_for(SAVED_JS + f" && Module.gdSaves > {saves}", timeout=20)
    check(hidden and "bgmVolume" in g.state()["prefs"],
          "out of sight during a save: silent, and the save is kept", results)
    g.tap_ui("SelectPanel/SelectScorllView/Viewport/Content/page-0/planet-0")
    g.tap_ui("Level0Panel/btnBegin")
    b.use(other)
    b.front()
    b.use(game)
    time.sleep(1.0)
    b.front()
    # Its first tip shows before the countdown ends: the level is there and runs.
    g.wait(lambda s: s["level"] is not None and (s["level"]["canStart"] or s["level"]["tip"]),
           "the level", 30)
    check(b.eval(AUDIO_JS) == "running",
          "out of sight during a level switch: the level opens on return, with sound", results)


def sound_after_touch(b, url, results):
    b.before_page(REFUSING_AUDIO)
    g = Game(b, 1)
    to_title(g, url)
    time.sleep(0.5)
    check(b.eval(AUDIO_JS) == "suspended" and not frozen(b, 0.5),
          "with sound refused the title runs, silent", results)
    g.tap_ui("TitlePanel/TapToStartButton")
    b.wait_for(AUDIO_JS + " === 'running'", timeout=10)
    check(True, "the title's tap lets the sound on", results)


CASES = [slow_first_load, three_fingers, off_the_button, second_tab, refused_storage,
         reload_mid_save, hidden_mid_way, turn_mid_level, sound_after_touch]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site", help="the bundle's folder (build/web/site)")
    ap.add_argument("cases", nargs="*", help="only these cases, by name")
    args = ap.parse_args()
    server = serve_site(args.site)
    url = f"http://127.0.0.1:{server.server_port}/"
    results = []
    b = Browser()
    try:
        for case in CASES:
            if args.cases and case.__name__ not in args.cases:
                continue
            b.open(WIDTH, HEIGHT, 1, True, isolated=True)
            started = time.time()
            try:
                case(b, url, results)
            except Exception as e:  # a case that breaks off counts as one failure
                check(False, f"{case.__name__}: {e!r}", results)
            print(f"     ({case.__name__}: {time.time() - started:.1f} s)", flush=True)
    finally:
        b.close()
        server.shutdown()
    passed = sum(1 for ok, _ in results if ok)
    print(f"web edge cases: {passed} passed, {len(results) - passed} failed")
    return 0 if passed == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
