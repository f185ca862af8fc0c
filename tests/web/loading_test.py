"""The page while it loads and when it cannot go on, in headless Chromium: a
fresh load's console holds no warning and no error; the progress bar counts
the downloads' bytes from the first one to the first frame and is gone
when that frame is drawn; a bad query names its parameter; every fatal
error (a download refused, no WebGL, a fault in a frame) is one line on
the page.

loading_test.py BUILD_WEB_DIR OUTPUT_DIR; screenshots land in OUTPUT_DIR."""

import asyncio
import json
import os
import sys

from devtools import opened_page
from page_test import first_frame, open_page, serve, until

WIDTH, HEIGHT = 640, 1136
DOWNLOADS = ["lumidrift.js", "lumidrift.wasm", "lumidrift.data"]
# Slow enough that the bar is seen part full, fast enough for a short test.
BYTES_A_SECOND = 1_000_000

# What the page shows at each of its progress events and animation frames,
# and when it says its game is shown.
LOAD_WATCH = """
window.lumidriftTestLoad = {events: [], frames: [], shownAtFrame: null};
(() => {
  const load = window.lumidriftTestLoad;
  const bar = () => document.getElementById("progress");
  addEventListener("lumidrift-progress", event => load.events.push({
    loaded: event.detail.loaded, total: event.detail.total,
    value: bar() ? bar().value : null, max: bar() ? bar().max : null}));
  addEventListener("lumidrift-shown", () => {
    load.shownAtFrame = load.frames.length;
    load.barAtShown = bar() !== null;
    load.sceneAtShown = lumidriftDump().includes('"kind"');
  });
  (function look() { load.frames.push(bar() !== null); requestAnimationFrame(look); })();
})();
"""


async def fresh_load_is_quiet_and_shows_its_progress(page, address, build, output):
    await page.call("Network.enable")
    await page.call("Network.emulateNetworkConditions", offline=False, latency=0,
                    downloadThroughput=BYTES_A_SECOND, uploadThroughput=BYTES_A_SECOND)
    watch = await page.call("Page.addScriptToEvaluateOnNewDocument", source=LOAD_WATCH)
    try:
        await open_page(page, f"{address}?today=2026-01-05", WIDTH, HEIGHT, 1)
        await until(page, "window.lumidriftTestLoad && lumidriftTestLoad.frames.length > 2 "
                    "&& document.getElementById('progress') !== null", "the progress bar")
        await page.screenshot(os.path.join(output, "loading.png"))
        await until(page, "lumidriftTestLoad.shownAtFrame !== null", "the first frame")
        # Long enough for the title's sounds and the bonus popup to be asked for.
        await page.wait_game_time(2.0)
        load = await page.evaluate("lumidriftTestLoad")
    finally:
        await page.call("Page.removeScriptToEvaluateOnNewDocument",
                        identifier=watch["identifier"])
        await page.call("Network.emulateNetworkConditions", offline=False, latency=0,
                        downloadThroughput=-1, uploadThroughput=-1)
    assert not page.problems, "a fresh load is not quiet:\n" + "\n".join(page.problems)
    assert any("[lumidrift]" in line for line in page.console), page.console

    total = sum(os.path.getsize(os.path.join(build, name)) for name in DOWNLOADS)
    events = load["events"]
    loaded = [event["loaded"] for event in events]
    assert events and all(event["total"] == total for event in events), (total, events[:3])
    assert loaded == sorted(loaded) and loaded[-1] == total, loaded
    assert any(0 < bytes < total for bytes in loaded), "the bar never showed part of the bytes"
    assert all(e["value"] == e["loaded"] and e["max"] == total for e in events), events[:3]
    # Shown from its first frame on, through every byte, until the game's
    # first frame, and never again.
    frames, shown = load["frames"], load["shownAtFrame"]
    first = frames.index(True)
    assert all(frames[first:shown]), "the bar went before the first frame"
    assert not any(frames[shown:]), "the bar came back after the first frame"
    assert not load["barAtShown"] and load["sceneAtShown"], load


async def error_line(page, mention):
    """The page's error line once it shows with the mention: the page left
    may still show the line of the case before."""
    return await until(page, "(e => e && !e.hidden && e.textContent.includes(%s) ? e.textContent"
                       " : '')(document.getElementById('error'))" % json.dumps(mention),
                       f"an error line with {mention!r}")


async def shows_one_line(page, mentions):
    message = await error_line(page, mentions[0])
    assert message.startswith("lumidrift: ") and "\n" not in message, message
    for part in mentions[1:]:
        assert part in message, (part, message)
    gone = await page.evaluate("document.getElementById('progress') === null && getComputedStyle("
                               "document.getElementById('canvas')).display == 'none'")
    assert gone, "the bar or the canvas stayed over the error: " + message


async def bad_queries_name_their_parameter(page, address):
    cases = [("today=2026-02-30", ["?today= wants a date", "'2026-02-30'"]),
             ("start-level=1:999", ["?start-level= wants a level", "'1:999'"]),
             ("seed=x&today=2026-01-05", ["?seed= wants a whole number", "'x'"])]
    for query, mentions in cases:
        await open_page(page, f"{address}?{query}", WIDTH, HEIGHT, 1)
        await shows_one_line(page, mentions)


NO_WEBGL = """
HTMLCanvasElement.prototype.getContext = function () { return null; };
"""

FAULT_IN_A_FRAME = """
for (const kind of [WebGLRenderingContext, WebGL2RenderingContext]) {
  kind.prototype.drawArrays = () => { throw new Error("the GPU went away"); };
}
"""


async def fatal_errors_show_one_line(page, address, refusing_address, output):
    await open_page(page, f"{refusing_address}?today=2026-01-05", WIDTH, HEIGHT, 1)
    await shows_one_line(page, ["cannot download lumidrift.data", "404"])

    script = await page.call("Page.addScriptToEvaluateOnNewDocument", source=NO_WEBGL)
    try:
        await open_page(page, f"{address}?today=2026-01-05", WIDTH, HEIGHT, 1)
        await shows_one_line(page, ["no WebGL"])
    finally:
        await page.call("Page.removeScriptToEvaluateOnNewDocument",
                        identifier=script["identifier"])

    await open_page(page, f"{address}?today=2026-01-05", WIDTH, HEIGHT, 1)
    await first_frame(page)
    await page.evaluate(FAULT_IN_A_FRAME)
    await shows_one_line(page, ["the game stopped", "the GPU went away"])
    await page.screenshot(os.path.join(output, "fatal-error.png"))


async def check_loading(address, refusing_address, build, output):
    async with opened_page(WIDTH, HEIGHT) as page:
        await fresh_load_is_quiet_and_shows_its_progress(page, address, build, output)
        await bad_queries_name_their_parameter(page, address)
        await fatal_errors_show_one_line(page, address, refusing_address, output)
        print("web loading test: a quiet fresh load, its progress bar, bad queries "
              "and fatal errors checked")


def main():
    build, output = sys.argv[1], sys.argv[2]
    os.makedirs(output, exist_ok=True)
    server = serve(build)
    refusing = serve(build, refused=("lumidrift.data",))
    try:
        address = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        refusing_address = f"http://127.0.0.1:{refusing.server_address[1]}/index.html"
        asyncio.run(asyncio.wait_for(check_loading(address, refusing_address, build, output),
                                     timeout=180))
    finally:
        server.shutdown()
        refusing.shutdown()


if __name__ == "__main__":
    main()
