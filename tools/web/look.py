#!/usr/bin/env python3
"""Looks at the web bundle in headless Chromium: screenshots of the title, a level and a word
level at a phone's shape and at 1280x720, and each frame's time while levels play (the
game's own --frame-log, read back from the page's memory).

  tools/web/look.py build/web/site OUT_DIR [--frames-only | --shots-only] [--desktop build/release]"""
import argparse
import functools
import http.server
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402
import serve  # noqa: E402

SHAPES = [("phone-2400x1080", 800, 360, 3), ("1280x720", 1280, 720, 1)]
PLAYED = ["Level_0_2", "Level_1_1", "Level_2_1"]


def ready(b):
    b.wait_for("typeof Module !== 'undefined' && Module.calledRun === true && "
               "!!Module._gd_dump && !window.gdLeft", timeout=120)


def open_page(b, url):
    try:
        b.eval("window.gdLeft = true")
    except RuntimeError:
        pass
    b.go(url)
    ready(b)


# The screen rectangle of a first-time tip's close button, if one is shown.
TIP_JS = r"""
(() => {
  const d = JSON.parse(Module.UTF8ToString(Module._gd_dump()));
  const t = d.objects.find((o) => o.active && o.screen && /Frame\/CloseButton$/.test(o.path));
  return t ? t.screen.rect : null;
})()
"""


def close_tips(b, ratio):
    for _ in range(4):
        rect = b.eval(TIP_JS)
        if not rect:
            return
        b.tap((rect[0] + rect[2] / 2) / ratio, (rect[1] + rect[3] / 2) / ratio)
        time.sleep(1.5)


def shots(b, base, out):
    for name, w, h, ratio in SHAPES:
        b.set_size(w, h, ratio)
        for what, query, wait in [("title", "", 6), ("level", "?args=--level%20Level_1_1", 2.5),
                                  ("word-level", "?args=--level%20Level_1_4", 6)]:
            open_page(b, base + query)
            time.sleep(wait)
            close_tips(b, ratio)
            path = out / f"{what}-{name}.png"
            b.screenshot(str(path))
            print(path, flush=True)


def frames(b, base, seconds):
    b.set_size(1280, 720, 1)
    rows = []
    for level in PLAYED:
        open_page(b, base + f"?args=--level%20{level}%20--frame-log%20/tmp/frames.log")
        time.sleep(4)  # past the countdown
        # Hold and let go in turns, as a player does; a first-time tip is closed, so that the
        # frames are of play, not of a frozen level.
        end = time.time() + seconds
        held = False
        while time.time() < end:
            if held:
                b.touch("touchEnd")
            close_tips(b, 1)
            if not held:
                b.touch("touchStart", 640, 360)
            held = not held
            time.sleep(0.6)
        if held:
            b.touch("touchEnd")
        rows.append((level,) + frame_figures(
            b.eval("Module.FS.readFile('/tmp/frames.log', {encoding: 'utf8'})")))
    return rows


def frame_figures(log):
    """Each frame's work time and the time from one frame's start to the next, from the
    game's --frame-log, after the first 240 frames (the boot and the countdown)."""
    cols = [line.split() for line in log.splitlines()]
    cols = [c for c in cols if len(c) >= 4 and c[0].isdigit()][240:]
    starts = [float(c[1]) for c in cols]
    return [float(c[2]) for c in cols], [b - a for a, b in zip(starts, starts[1:])]


def desktop_frames(build, seconds):
    """The same levels in the desktop build's window (1280x720, under Xvfb, SDL's software
    renderer) with the same rhythm of holding and letting go, as scripted input."""
    rows = []
    tips = {k: {"int": 1} for k in ("getWhite", "getBarrier", "getBlue", "getBlackHole")}
    frames = 240 + int(seconds * 60)
    with tempfile.TemporaryDirectory() as work:
        display = f":{90 + os.getpid() % 400}"
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1920x1080x24", "-nolisten",
                                 "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(1)
            env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
            for level in PLAYED:
                d = Path(work) / level
                (d / "data").mkdir(parents=True)
                (d / "data" / "prefs.json").write_text(json.dumps(tips))
                # Frame 240 is past the countdown, as the browser's 4 seconds are.
                (d / "input").write_text("".join(
                    f"{f} {'down 640 360' if (f - 240) // 36 % 2 == 0 else 'up 640 360'}\n"
                    for f in range(240, frames, 36)))
                subprocess.run([str(Path(build) / "gravity-diary"), "--window", "1280x720",
                                "--frames", str(frames), "--data-dir", str(d / "data"),
                                "--input", str(d / "input"), "--frame-log", str(d / "frames"),
                                "--level", level], env=env, check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                rows.append((level,) + frame_figures((d / "frames").read_text()))
        finally:
            xvfb.terminate()
            xvfb.wait()
    return rows


def report(where, rows):
    for level, times, gaps in rows:
        if len(times) > 20:
            q = statistics.quantiles(times, n=20)
            print(f"{where} {level}: {len(times)} frames, work median "
                  f"{statistics.median(times):.2f} ms, 95th {q[18]:.2f} ms, worst "
                  f"{max(times):.2f} ms; one frame to the next: median "
                  f"{statistics.median(gaps):.1f} ms", flush=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("out")
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--frames-only", action="store_true")
    ap.add_argument("--shots-only", action="store_true")
    ap.add_argument("--desktop", metavar="BUILD_DIR",
                    help="also play the levels in this desktop build (build/release)")
    args = ap.parse_args()
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    handler = functools.partial(serve.Handler, directory=args.site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_port}/"
    b = Browser()
    try:
        b.open(1280, 720, 1, True)
        if not args.frames_only:
            shots(b, base, out)
        if not args.shots_only:
            report("browser", frames(b, base, args.seconds))
            if args.desktop:
                report("desktop", desktop_frames(args.desktop, args.seconds))
    finally:
        b.close()
        server.shutdown()


if __name__ == "__main__":
    main()
