"""Headless Chromium driven through the DevTools protocol over a pipe: pages at a chosen
size and pixel ratio, touch input, script evaluation and screenshots. Standard library only."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time


def find_chromium():
    for name in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("no chromium on PATH (deps/install installs Debian's)")


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="gd-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # Flags that keep Chromium off the network and quiet; software WebGL.
        args = [find_chromium(), "--headless", "--remote-debugging-pipe",
                "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-extensions",
                "--disable-dev-shm-usage",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--autoplay-policy=user-gesture-required",
                "--user-data-dir=" + self.profile, "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to start as root otherwise
        # The protocol uses the child's descriptors 3 (in) and 4 (out).
        def fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)
        self.proc = subprocess.Popen(args, preexec_fn=fds, pass_fds=(3, 4),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next = 0
        self._replies = {}
        self._events = []
        self._cond = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.session = None

    def _read(self):
        buf = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                break
            buf += chunk
            while b"\0" in buf:
                raw, buf = buf.split(b"\0", 1)
                msg = json.loads(raw)
                with self._cond:
                    if "id" in msg:
                        self._replies[msg["id"]] = msg
                    else:
                        self._events.append(msg)
                    self._cond.notify_all()

    def call(self, method, params=None, session=True, timeout=60):
        with self._cond:
            self._next += 1
            mid = self._next
        msg = {"id": mid, "method": method, "params": params or {}}
        if session and self.session:
            msg["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(msg).encode() + b"\0")
        deadline = time.time() + timeout
        with self._cond:
            while mid not in self._replies:
                left = deadline - time.time()
                if left <= 0:
                    raise TimeoutError(method)
                self._cond.wait(left)
            reply = self._replies.pop(mid)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def events(self, method):
        """The events of the current tab so far."""
        with self._cond:
            return [e for e in self._events if e.get("method") == method and
                    e.get("sessionId") == self.session]

    def open(self, width, height, ratio, mobile, isolated=False):
        """A first tab. Isolated: in a storage of its own (no saves, cache or offline copy
        from earlier tabs), as on a machine that never saw the game."""
        if getattr(self, "context", None):  # the last isolated storage and its tabs go
            self.call("Target.disposeBrowserContext", {"browserContextId": self.context},
                      session=False)
        self.context = None
        if isolated:
            self.context = self.call("Target.createBrowserContext", session=False)[
                "browserContextId"]
        self.mobile = mobile
        self.size = (width, height, ratio)
        return self.new_tab()

    def new_tab(self):
        """Another tab beside the first, sharing its storage; it becomes the current one."""
        params = {"url": "about:blank"}
        if self.context:
            params["browserContextId"] = self.context
        target = self.call("Target.createTarget", params, session=False)
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": target["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable")
        self.set_size(*self.size)
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        return self.session

    def use(self, session):
        self.session = session

    def front(self):
        """Brings the current tab to the front; the others are hidden, as on a phone."""
        self.call("Page.bringToFront")

    def before_page(self, script):
        """Runs `script` in every page of this tab before the page's own scripts."""
        self.call("Page.addScriptToEvaluateOnNewDocument", {"source": script})

    def throttle(self, bytes_per_second):
        """Downloads at this speed (None: as fast as the machine goes)."""
        self.call("Network.enable")
        self.call("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0 if bytes_per_second is None else 40,
            "downloadThroughput": -1 if bytes_per_second is None else bytes_per_second,
            "uploadThroughput": -1})

    def set_size(self, width, height, ratio):
        self.size = (width, height, ratio)
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": ratio,
                   "mobile": self.mobile, "screenOrientation": {
                       "type": "landscapePrimary" if width >= height else "portraitPrimary",
                       "angle": 90 if width >= height else 0}})

    def go(self, url):
        self.call("Page.navigate", {"url": url})

    def reload(self):
        self.call("Page.reload", {"ignoreCache": False})

    def eval(self, expression, timeout=60):
        r = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                            "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def wait_for(self, expression, timeout=120):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                if self.eval(expression):
                    return
            except RuntimeError:
                pass  # the page is between two documents
            time.sleep(0.1)
        raise TimeoutError(expression + "\n" + "\n".join(self.console()))

    def console(self):
        lines = []
        for e in self.events("Runtime.consoleAPICalled"):
            lines.append(" ".join(str(a.get("value", a.get("description", "")))
                                  for a in e["params"]["args"]))
        for e in self.events("Runtime.exceptionThrown"):
            lines.append(str(e["params"]["exceptionDetails"]))
        return lines

    def touch(self, kind, x=None, y=None, fingers=None):
        points = fingers if fingers is not None else ([] if x is None else [{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        self.touch("touchEnd")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=10)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self._to_browser)
        shutil.rmtree(self.profile, ignore_errors=True)
