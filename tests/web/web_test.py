#!/usr/bin/env python3
"""The browser build played in headless Chromium through touch events: the title's tap starts
the sound, Level_0_1 is flown to a win by holding and letting go, and the progress is still
there after a reload; a second run opens the pause panel with the back gesture.

The game's state is read through the page's dump function (the same JSON as --dump); every
action is a touch (the DevTools protocol's touch events) or the history's back step."""
import argparse
import functools
import http.server
import json
import os
import sys
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "web"))
from browser import Browser  # noqa: E402
import serve  # noqa: E402

WIDTH, HEIGHT = 1280, 720
MENU = "MenuCanvas/"

# Runs in the page: the parts of the dump a pilot needs, so a poll moves little data.
STATE_JS = r"""
(() => {
  const d = JSON.parse(Module.UTF8ToString(Module._gd_dump()));
  const by = {};
  for (const o of d.objects) by[o.path] = o;
  const ui = {};
  for (const o of d.objects) {
    const i = o.path.indexOf('MenuCanvas/');
    if (o.screen && o.active) ui[i >= 0 ? o.path.slice(i + 11) : o.path] = o.screen;
  }
  const out = {frame: d.frame, prefs: d.prefs, ui: ui, level: null};
  const gmo = d.objects.find((o) => o.behaviours.GameManager && o.active);
  const pl = d.objects.find((o) => o.behaviours.PlayerMove && o.active);
  if (!gmo || !pl) return out;
  const gm = gmo.behaviours.GameManager, pm = pl.behaviours.PlayerMove;
  const field = by[pm.flyFields[pm.nowFlyIndex]];
  const hole = field && by[field.behaviours.FlyField.blackhole];
  const tips = d.objects.filter((o) => o.active && /Frame\/CloseButton$/.test(o.path) && o.screen);
  out.level = {
    win: gm.isWin, over: gm.isOver, canStart: pm.CanStart, index: pm.nowFlyIndex,
    me: pl.position, hole: hole ? hole.position : null,
    food: d.objects.filter((o) => o.active && o.behaviours.FoodAdhere).map((o) => o.position),
    stones: d.objects.filter((o) => o.active && o.tag === 'Barrier').map((o) => o.position),
    tip: tips.length ? tips[0].screen.rect : null,
    paused: d.objects.some((o) => o.active && /PausePanel$/.test(o.path)),
  };
  return out;
})()
"""


class Game:
    def __init__(self, browser, ratio):
        self.b = browser
        self.ratio = ratio

    def state(self):
        return self.b.eval(STATE_JS)

    def wait(self, check, what, timeout=90):
        deadline = time.time() + timeout
        while time.time() < deadline:
            s = self.state()
            if check(s):
                return s
            time.sleep(0.1)
        raise AssertionError("timed out waiting for " + what + "\n" +
                             "\n".join(self.b.console()[-20:]))

    def ready(self):
        self.b.wait_for("typeof Module !== 'undefined' && Module.calledRun === true && "
                        "!!Module._gd_dump && !window.gdLeft", timeout=120)

    def open(self, url):
        self.b.eval("window.gdLeft = true")  # gone once the new page is there
        self.b.go(url)
        self.ready()

    def reload(self):
        self.b.eval("window.gdLeft = true")
        self.b.reload()
        self.ready()

    def centre(self, rect):
        # Window pixels of the game's picture to the page's CSS pixels.
        return ((rect[0] + rect[2] / 2) / self.ratio, (rect[1] + rect[3] / 2) / self.ratio)

    def tap_ui(self, name, timeout=60):
        s = self.wait(lambda s: name in s["ui"] and s["ui"][name]["input"], name, timeout)
        x, y = self.centre(s["ui"][name]["rect"])
        self.b.tap(x, y)


class Pilot:
    """Holds and lets go like a player: it keeps its distance from the hole near that of the
    next piece of light ahead on its orbit, keeps clear of stones, and with nothing left
    around its hole it climbs to the edge for the next field."""
    LOW, EDGE = 0.95, 2.5

    def __init__(self, game):
        self.g = game
        self.held = False

    def hold(self, want):
        if want != self.held:
            self.g.b.touch("touchStart", WIDTH / 2, HEIGHT / 2) if want else \
                self.g.b.touch("touchEnd")
            self.held = want

    def decide(self, lv):
        import math
        if not lv["hole"]:
            return True
        cx, cy = lv["hole"][0], lv["hole"][1]
        mx, my = lv["me"][0] - cx, lv["me"][1] - cy
        r, a = math.hypot(mx, my), math.atan2(my, mx)

        def ahead(qx, qy):
            d = math.atan2(qy, qx) - a
            while d < 0:
                d += 2 * math.pi
            return d
        target, best = -1.0, 1e9
        for f in lv["food"]:
            qx, qy = f[0] - cx, f[1] - cy
            qr = math.hypot(qx, qy)
            if qr > self.EDGE + 0.6:
                continue
            d = ahead(qx, qy)
            if d < best:
                best, target = d, min(max(qr, self.LOW), self.EDGE + 0.2)
        if target < 0:
            return True
        for s in lv["stones"]:
            qx, qy = s[0] - cx, s[1] - cy
            if ahead(qx, qy) > 0.9 or ahead(qx, qy) > best:
                continue
            sr = math.hypot(qx, qy)
            if abs(sr - target) < 0.65:
                target = max(self.LOW, sr - 0.7) if sr > 1.6 else min(self.EDGE, sr + 0.7)
        if r < target - 0.05:
            return True
        if r > target + 0.05:
            return False
        return self.held

    def fly(self, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            lv = self.g.state()["level"]
            if lv is None:
                continue
            if lv["win"] or lv["over"]:
                self.hold(False)
                return lv
            if lv["tip"]:
                self.hold(False)
                self.g.b.tap(*self.g.centre(lv["tip"]))
                time.sleep(0.2)
                continue
            self.hold(lv["canStart"] and self.decide(lv))
        raise AssertionError("the level was neither won nor lost in time")


def serve_site(site):
    handler = functools.partial(serve.Handler, directory=str(site))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def check(cond, what, results):
    results.append((bool(cond), what))
    print(("ok   " if cond else "FAIL ") + what, flush=True)


def win_and_reload(b, url, results):
    g = Game(b, 1)
    g.open(url)
    g.wait(lambda s: "TitlePanel/TapToStartButton" in s["ui"], "the title")
    audio = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
    g.tap_ui("TitlePanel/TapToStartButton")
    b.wait_for(audio + " === 'running'", timeout=10)
    check(True, "the title's tap starts the sound", results)
    g.tap_ui("StartAnimPanel/btnJump")
    g.wait(lambda s: "StartAnimPanel/btnJump" not in s["ui"], "the opening scene to end")
    time.sleep(1.5)
    g.tap_ui("SelectPanel/SelectScorllView/Viewport/Content/page-0/planet-0")
    g.tap_ui("Level0Panel/btnBegin")
    g.wait(lambda s: s["level"] is not None, "Level_0_1 to open")
    lv = Pilot(g).fly(timeout=240)
    check(lv["win"], "Level_0_1 flown to a win by touch", results)
    s = g.wait(lambda s: s["prefs"].get("maxOpenLevel") == "Level_0_2",
               "the win to open the next level", timeout=30)
    b.wait_for("Module.gdSaves > 0 && !Module.gdSaving", timeout=30)
    g.reload()
    s = g.wait(lambda s: "TitlePanel/TapToStartButton" in s["ui"], "the title again")
    check(s["prefs"].get("maxOpenLevel") == "Level_0_2",
          "the progress is kept across a reload", results)


def back_gesture(b, url, results):
    # The same browser as the win: its save has met the first-time tips, which would take the
    # back key for themselves.
    g = Game(b, 1)
    g.open(url + "?args=--level%20Level_0_1")
    g.wait(lambda s: s["level"] and s["level"]["canStart"], "the level's countdown", 60)
    b.tap(WIDTH / 2, HEIGHT / 2)  # the page's first touch gives it a history entry
    b.touch("touchStart", WIDTH / 2, HEIGHT / 2)  # then a hold: the body climbs meanwhile
    time.sleep(0.5)
    b.eval("history.back()")
    s = g.wait(lambda s: s["level"] and s["level"]["paused"], "the pause panel", 20)
    b.touch("touchEnd")
    check(s["level"]["paused"], "the back gesture opens the pause panel", results)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site", help="the bundle's folder (build/web/site)")
    args = ap.parse_args()
    server = serve_site(args.site)
    url = f"http://127.0.0.1:{server.server_port}/"
    results = []
    # A first visit downloads every file of the bundle; a phone's first load stays small.
    first = sum(f.stat().st_size for f in Path(args.site).iterdir()
                if f.is_file() and f.name != "sizes.txt")
    check(first <= 15_000_000, f"the first load is at most 15 MB ({first / 1e6:.2f} MB)", results)
    b = Browser()
    try:
        b.open(WIDTH, HEIGHT, 1, True)
        for run in (win_and_reload, back_gesture):
            try:
                run(b, url, results)
            except Exception as e:  # a run that breaks off counts as one failure
                check(False, f"{run.__name__}: {e!r}", results)
    finally:
        b.close()
        server.shutdown()
    passed = sum(1 for ok, _ in results if ok)
    print(f"web: {passed} passed, {len(results) - passed} failed")
    return 0 if passed == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
