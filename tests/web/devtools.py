"""A small DevTools protocol client: a headless Chromium of its own, one page."""

import base64
import contextlib
import json
import os
import signal
import subprocess
import tempfile
import time
import urllib.request

import websockets


BROWSER = "chromium-headless-shell"


class Browser:
    """Starts the browser in its own process group, so that ending the group
    ends the wrapper script and every browser process it started."""

    def __init__(self, width, height):
        self.profile = tempfile.TemporaryDirectory(prefix="lumidrift-web-")
        self.process = subprocess.Popen(
            [BROWSER, "--headless", "--no-sandbox", "--enable-unsafe-swiftshader",
             "--use-angle=swiftshader", "--remote-debugging-port=0",
             f"--window-size={width},{height}", f"--user-data-dir={self.profile.name}",
             "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)

    def debugging_port(self, timeout=30):
        port_file = os.path.join(self.profile.name, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if os.path.exists(port_file):
                with open(port_file) as lines:
                    first = lines.readline().strip()
                if first:
                    return int(first)
            if self.process.poll() is not None:
                raise RuntimeError("the browser ended before it was ready")
            time.sleep(0.1)
        raise RuntimeError("the browser opened no debugging port")

    def page_socket(self):
        port = self.debugging_port()
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as answer:
            targets = json.load(answer)
        return next(t["webSocketDebuggerUrl"] for t in targets if t["type"] == "page")

    def close(self):
        group = self.process.pid
        signal_to_send = signal.SIGTERM
        deadline = time.monotonic() + 10
        # Polling reaps the wrapper, whose zombie would keep the group alive.
        while self.process.poll() is None or self._group_alive(group):
            if time.monotonic() > deadline:
                signal_to_send = signal.SIGKILL
            os.killpg(group, signal_to_send)
            time.sleep(0.1)
        self.profile.cleanup()

    @staticmethod
    def _group_alive(group):
        try:
            os.killpg(group, 0)
            return True
        except ProcessLookupError:
            return False


class Page:
    """Commands to one page; answers matched by id. Of the events, only what
    the page writes on its console is kept, to explain a failure, and its
    problems apart: warnings and errors on the console or from the browser
    itself, and uncaught exceptions (once watch_problems() has turned those
    reports on)."""

    def __init__(self, socket):
        self.socket = socket
        self.next_id = 0
        self.console = []
        self.problems = []

    async def call(self, method, **params):
        self.next_id += 1
        await self.socket.send(json.dumps({"id": self.next_id, "method": method,
                                           "params": params}))
        while True:
            message = json.loads(await self.socket.recv())
            if "method" in message:
                self._keep(message["method"], message["params"])
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]

    def _keep(self, method, params):
        if method == "Runtime.consoleAPICalled":
            line = " ".join(str(argument.get("value", argument.get("description")))
                            for argument in params["args"])
            self.console.append(line)
            if params["type"] in ("warning", "error", "assert"):
                self.problems.append(f"console.{params['type']}: {line}")
        elif method == "Log.entryAdded" and params["entry"]["level"] in ("warning", "error"):
            entry = params["entry"]
            self.problems.append(f"browser {entry['level']}: {entry['text']}")
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.problems.append("uncaught: " + details.get("exception", {}).get(
                "description", details.get("text", "")))

    async def watch_problems(self):
        """From now on the console, the browser's own log and uncaught
        exceptions are reported, into `console` and `problems`."""
        await self.call("Runtime.enable")
        await self.call("Log.enable")

    async def count_frames(self):
        """From the next page loaded on, counts the browser's animation
        frames: the game steps its clock 1/60 s on each, however slowly a
        machine draws them, so waiting for frames waits for game time."""
        await self.call("Page.enable")
        await self.call("Page.addScriptToEvaluateOnNewDocument", source=(
            "window.lumidriftTestFrames = 0; (function count() {"
            " window.lumidriftTestFrames++; requestAnimationFrame(count); })();"))

    async def frames(self):
        return await self.evaluate("window.lumidriftTestFrames")

    async def wait_frames(self, count):
        """Returns once the page has drawn that many more animation frames."""
        await self.evaluate(
            "new Promise(done => { const end = window.lumidriftTestFrames + %d;"
            " (function check() { if (window.lumidriftTestFrames >= end) done();"
            " else requestAnimationFrame(check); })(); })" % count)

    async def wait_game_time(self, seconds):
        await self.wait_frames(round(seconds * 60))

    async def evaluate(self, expression):
        result = await self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                                 awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    async def screenshot(self, path):
        shot = await self.call("Page.captureScreenshot", format="png")
        with open(path, "wb") as file:
            file.write(base64.b64decode(shot["data"]))

    async def tap(self, x, y, seconds=0.1):
        """The finger down for that much game time, at least a frame."""
        point = [{"x": x, "y": y}]
        await self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        await self.wait_frames(max(1, round(seconds * 60)))
        await self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    async def drag(self, x0, y0, x1, y1, seconds=0.1, steps=6):
        """One finger from the first point to the second, moving in steps
        spread over that much game time, each in a frame of its own."""
        await self.call("Input.dispatchTouchEvent", type="touchStart",
                        touchPoints=[{"x": x0, "y": y0}])
        for step in range(1, steps + 1):
            await self.wait_frames(max(1, round(seconds * 60 / steps)))
            x, y = x0 + (x1 - x0) * step / steps, y0 + (y1 - y0) * step / steps
            await self.call("Input.dispatchTouchEvent", type="touchMove",
                            touchPoints=[{"x": x, "y": y}])
        await self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    async def flick(self, x0, y0, x1, y1):
        """A whole drag between two animation frames, as a quick flick lands
        on a slow phone: the canvas gets its touches in one go."""
        await self.evaluate(
            "(() => { const canvas = document.querySelector('canvas');"
            " const at = (x, y) => new Touch({identifier: 7, target: canvas,"
            " clientX: x, clientY: y});"
            " const send = (type, touch, down) => canvas.dispatchEvent(new TouchEvent(type,"
            " {bubbles: true, cancelable: true, touches: down ? [touch] : [],"
            " targetTouches: down ? [touch] : [], changedTouches: [touch]}));"
            f" send('touchstart', at({x0}, {y0}), true);"
            f" send('touchmove', at({(x0 + x1) / 2}, {(y0 + y1) / 2}), true);"
            f" send('touchmove', at({x1}, {y1}), true);"
            f" send('touchend', at({x1}, {y1}), false); }})()")

    async def key(self, key, code, key_code):
        for kind in ("keyDown", "keyUp"):
            await self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                            windowsVirtualKeyCode=key_code)


@contextlib.asynccontextmanager
async def opened_page(width, height):
    """The page of a browser of its own, counting animation frames and
    reporting its problems; the browser is closed after."""
    browser = Browser(width, height)
    try:
        async with websockets.connect(browser.page_socket(), max_size=None) as socket:
            page = Page(socket)
            await page.count_frames()
            await page.watch_problems()
            yield page
    finally:
        browser.close()
