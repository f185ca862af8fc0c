"""Measures the browser page in headless Chromium (SwiftShader WebGL), each
figure against raw WebGL in the same browser session:

- frame: the play screen's busiest frame on the largest board drawn by the
  game's web back end, against the same triangles and textures drawn with raw
  WebGL (frame.html); each frame timed up to a one-pixel read-back, after a
  warm-up, in interleaved rounds; medians.
- start-up: from navigation start to the end of the first frame drawn (a
  one-pixel read-back right after it), the game's page against a raw WebGL
  page that downloads the same data and draws a title (bare-start.html),
  loaded in turn with nothing cached; medians.
- download: the game page's wasm, script, data and page gzipped.

bench_web.py BUILD_WEB_DIR [--quick] [--rounds N] [--frames N] [--loads N]
Prints one line per figure; exits 1 when a page fails or the two sides of the
frame do not draw the same pixels."""

import argparse
import asyncio
import functools
import gzip
import http.server
import os
import statistics
import sys
import threading

import websockets

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from devtools import Browser, Page  # noqa: E402

WIDTH, HEIGHT = 640, 1136
GAME_PAGE = "index.html?today=2026-01-05&seed=7"
BARE_START_PAGE = "benchmarks/web/bare-start.html"
FRAME_PAGE = "benchmarks/web/frame.html"
DOWNLOAD = ["lumidrift.wasm", "lumidrift.js", "lumidrift.data", "index.html", "page.js"]
AIM_BYTES = 2 * 1000 * 1000

# Marks the end of the first frame that draws: after the task that made the
# first draw call, a one-pixel read-back waits for the GPU, then the time
# since navigation start is kept, with when the last download had arrived and
# when the wasm had been compiled and instantiated.
FIRST_FRAME_PROBE = """
(() => {
  let wasmReady = 0;
  for (const name of ["instantiate", "instantiateStreaming"]) {
    const instantiate = WebAssembly[name];
    WebAssembly[name] = (...args) => instantiate(...args).then(made => {
      wasmReady = performance.now();
      return made;
    });
  }
  let seen = false;
  for (const kind of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!kind) continue;
    for (const name of ["drawArrays", "drawElements"]) {
      const draw = kind.prototype[name];
      kind.prototype[name] = function (...args) {
        draw.apply(this, args);
        if (seen) return;
        seen = true;
        queueMicrotask(() => {
          this.readPixels(0, 0, 1, 1, this.RGBA, this.UNSIGNED_BYTE, new Uint8Array(4));
          const done = performance.now();
          const downloads = performance.getEntriesByType("resource").map(e => e.responseEnd);
          window.lumidriftFirstFrame = {ms: done, downloadsMs: Math.max(0, ...downloads),
                                        wasmMs: wasmReady};
        });
      };
    }
  }
})();
"""


def serve(folder):
    """Nothing cached, so that every load downloads and compiles afresh, and
    cross-origin isolated, which gives the page's clock its fine grain."""

    class Handler(http.server.SimpleHTTPRequestHandler):
        def end_headers(self):
            self.send_header("Cache-Control", "no-store")
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            super().end_headers()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


async def until(page, expression, what, seconds=60):
    for _ in range(int(seconds * 20)):
        value = await page.evaluate(expression)
        if value is not None:
            return value
        await asyncio.sleep(0.05)
    raise RuntimeError(f"timed out waiting for {what}")


def quartiles(values):
    low, middle, high = statistics.quantiles(values, n=4) if len(values) > 1 else values * 3
    return low, middle, high


async def frame_figures(page, address, options):
    await page.call("Page.navigate", url=address + FRAME_PAGE)
    state = await until(page, "typeof Module === 'object' && Module.benchState || null",
                        "the frame page")
    if state != "ready":
        raise RuntimeError(f"the frame page failed: {state}")
    sameness = await page.evaluate("benchSameness()")
    if sameness["paintedPixels"] == 0:
        raise RuntimeError("the game's busiest frame draws nothing")
    if sameness["differingBytes"] != 0:
        raise RuntimeError(f"raw WebGL draws a different frame from the game's: {sameness}")
    await page.evaluate(f"benchRound({options.warmup}, true)")
    times = {"game": [], "raw": [], "gameCalls": [], "rawCalls": []}
    for number in range(options.rounds):
        game_first = str(number % 2 == 0).lower()
        round_times = await page.evaluate(f"benchRound({options.frames}, {game_first})")
        for side, values in round_times.items():
            times[side] += values
    return times, sameness["drawCalls"]


async def first_frame(page, url):
    await page.call("Page.navigate", url=url)
    return await until(page, "window.lumidriftFirstFrame || null", f"the first frame of {url}")


async def start_figures(page, address, options):
    await page.call("Page.enable")  # the probe needs the domain on
    probe = await page.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_FRAME_PROBE)
    pages = [address + GAME_PAGE, address + BARE_START_PAGE]
    loads = {url: [] for url in pages}
    try:
        for url in pages:  # warm-up: the browser's own first page costs extra
            await first_frame(page, url)
        for number in range(options.loads):
            for url in pages if number % 2 == 0 else reversed(pages):
                loads[url].append(await first_frame(page, url))
    finally:
        await page.call("Page.removeScriptToEvaluateOnNewDocument",
                        identifier=probe["identifier"])
    return loads[pages[0]], loads[pages[1]]


def check_built(build):
    for name in DOWNLOAD + [FRAME_PAGE, BARE_START_PAGE]:
        path = os.path.join(build, name)
        if not os.path.isfile(path):
            raise RuntimeError(f"{path} is not a built file of the page")


def download_figure(build):
    sizes = {}
    for name in DOWNLOAD:
        with open(os.path.join(build, name), "rb") as file:
            sizes[name] = len(gzip.compress(file.read(), compresslevel=9))
    return sizes


def report_frame(times, draw_calls):
    g, r = quartiles(times["game"]), quartiles(times["raw"])
    calls = [statistics.median(times[side]) for side in ("gameCalls", "rawCalls")]
    print(f"frame: game {g[1]:.2f} ms, raw WebGL {r[1]:.2f} ms, ratio {g[1] / r[1]:.2f} "
          f"(median of {len(times['game'])} frames each; quartiles {g[0]:.2f}-{g[2]:.2f} and "
          f"{r[0]:.2f}-{r[2]:.2f} ms; making the calls {calls[0]:.2f} and {calls[1]:.2f} ms, "
          f"ratio {calls[0] / calls[1]:.2f}; {draw_calls} draw calls, the same pixels)")


def report_start(game, raw):
    def median(side, key):
        return statistics.median(load[key] for load in side)

    g, r = median(game, "ms"), median(raw, "ms")
    ranges = " and ".join(f"{min(l['ms'] for l in side):.0f}-{max(l['ms'] for l in side):.0f}"
                          for side in (game, raw))
    print(f"start-up: game {g:.0f} ms, raw WebGL {r:.0f} ms, ratio {g / r:.2f} "
          f"(median of {len(game)} loads each; ranges {ranges} ms; downloads done at "
          f"{median(game, 'downloadsMs'):.0f} and {median(raw, 'downloadsMs'):.0f} ms, "
          f"wasm ready at {median(game, 'wasmMs'):.0f} and {median(raw, 'wasmMs'):.0f} ms)")


def report_download(sizes):
    total = sum(sizes.values())
    parts = ", ".join(f"{name} {size / 1000:.0f} KB" for name, size in sizes.items())
    print(f"download: game page {total / 1e6:.2f} MB gzipped, ratio {total / AIM_BYTES:.2f} "
          f"of the 2 MB aim ({parts})")


async def measure(address, build, options):
    check_built(build)
    browser = Browser(WIDTH, HEIGHT)
    try:
        async with websockets.connect(browser.page_socket(), max_size=None) as socket:
            page = Page(socket)
            await page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                            deviceScaleFactor=1, mobile=False)
            report_frame(*await frame_figures(page, address, options))
            report_start(*await start_figures(page, address, options))
            report_download(download_figure(build))
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the browser build's folder")
    parser.add_argument("--quick", action="store_true", help="a few frames and loads only")
    parser.add_argument("--rounds", type=int, default=100)
    parser.add_argument("--frames", type=int, default=4, help="frames of each side a round")
    parser.add_argument("--loads", type=int, default=10, help="loads of each start-up page")
    options = parser.parse_args()
    options.warmup = 30
    if options.quick:
        options.rounds, options.frames, options.loads, options.warmup = 2, 3, 1, 2
    server = serve(options.build)
    try:
        address = f"http://127.0.0.1:{server.server_address[1]}/"
        asyncio.run(asyncio.wait_for(measure(address, options.build, options), timeout=600))
    except RuntimeError as error:
        print(f"bench_web.py: {error}", file=sys.stderr)
        sys.exit(1)
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
