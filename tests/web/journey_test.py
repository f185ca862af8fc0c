"""A fresh player's first visit in headless Chromium, as on the desktop: the
title with its daily bonus, the categories, "The Start", level 1 solved in
two moves, the win's picture shared, "Next" to level 2. The scene graph at
the end must match the desktop's headless run of the same inputs, and after a
reload the progress is still there.

journey_test.py touch|keys BUILD_WEB_DIR OUTPUT_DIR DESKTOP_PROGRAM
  touch: a 640 x 1136 page played by taps and drags;
  keys:  a phone's 360 x 640 CSS pixels at a pixel ratio of 3, by keys, with
         a share sheet to share the win through.
Screenshots of each screen land in OUTPUT_DIR."""

import asyncio
import json
import os
import shutil
import sys
import tempfile

import websockets

from devtools import Browser, Page
from page_test import centre, dump, find, first_frame, open_page, scene_with, serve, until
from same_as_desktop import differences, run_headless

TODAY = "2026-12-24"
SEED = 7
# The desktop's script starts its clock at launch, the page's inputs are timed
# in game time from its first frame seen a little later: the desktop gets each
# input this much later still, so that it never comes before the screen it is
# meant for.
HEADLESS_DELAY = 0.3
# Keys the page is given, and the names the desktop's script has for them.
KEYS = {"return": ("Enter", "Enter", 13), "right": ("ArrowRight", "ArrowRight", 39),
        "left": ("ArrowLeft", "ArrowLeft", 37), "up": ("ArrowUp", "ArrowUp", 38),
        "down": ("ArrowDown", "ArrowDown", 40)}


def find_with(node, key, value):
    """The first node on screen with the value: hidden ones (the play menu's
    own "Share") are passed over, with all they hold."""
    if not node["visible"]:
        return None
    if node.get(key) == value:
        return node
    for child in node["children"]:
        if (hit := find_with(child, key, value)) is not None:
            return hit
    return None


def text_of(tree, name):
    node = find(tree, name)
    return node.get("text") if node else None


class Journey:
    """Inputs given to the page, each written down with its time since the
    first frame, so that the desktop can be given the same."""

    def __init__(self, page, output, scale):
        self.page, self.output, self.scale = page, output, scale
        self.started = None
        self.script = []

    async def launch(self, url, width, height):
        await open_page(self.page, url, width, height, self.scale)
        await first_frame(self.page)
        self.started = await self.page.frames()

    async def at(self):
        return self.time_at(await self.page.frames())

    def time_at(self, frames):
        return f"{(frames - self.started) / 60 + HEADLESS_DELAY:.2f}"

    async def dump_and_time(self):
        """The scene graph and its game time, read in one go: a slow machine
        draws frames between two reads."""
        frames, tree = await self.page.evaluate(
            "[window.lumidriftTestFrames, lumidriftDump()]")
        return json.loads(tree), float(self.time_at(frames))

    async def tap(self, node):
        assert node is not None, "nothing to tap"
        x, y = centre(node)
        self.script.append(f"{await self.at()} tap {x:.2f} {y:.2f}")
        await self.page.tap(x / self.scale, y / self.scale)

    async def drag_across(self, node, start, end, flick=False):
        """A drag over 0.1 s of game time, or a flick within one frame; the
        desktop is given the drag either way, and must end up the same."""
        x, y, width, height = node["rect"]
        points = [(x + width * fx, y + height * fy) for fx, fy in (start, end)]
        (x0, y0), (x1, y1) = points
        self.script.append(f"{await self.at()} drag {x0:.2f} {y0:.2f} {x1:.2f} {y1:.2f} 0.1")
        css = [value / self.scale for value in (x0, y0, x1, y1)]
        await (self.page.flick(*css) if flick else self.page.drag(*css, seconds=0.1))

    async def key(self, name):
        self.script.append(f"{await self.at()} key {name}")
        await self.page.key(*KEYS[name])

    async def settle(self, name, seconds=1.0):
        """Waits for a node to be on screen, then for its screen to come to rest."""
        await scene_with(self.page, name, seconds=20)
        await self.page.wait_game_time(seconds)
        return await dump(self.page)

    async def screenshot(self, name):
        await self.page.screenshot(os.path.join(self.output, name))


async def solve_the_first_level_by_drags(journey):
    play = await journey.settle("layout_main", 2.0)
    assert text_of(play, "text_level") == "1", text_of(play, "text_level")
    await journey.screenshot("play.png")
    board = find(play, "layout_main")
    # A flick that begins and ends between two frames is still a swipe.
    await journey.drag_across(board, (0.2, 0.5), (0.8, 0.5), flick=True)
    await journey.page.wait_game_time(1.0)
    await journey.drag_across(board, (0.5, 0.8), (0.5, 0.2))


async def share_the_win(journey, downloads):
    """The win's picture goes out as a download of screenshot.png, since a
    headless browser has no share sheet; then the popup is back."""
    won = await dump(journey.page)
    await journey.tap(find_with(won, "title", "Share"))
    picture = os.path.join(downloads, "screenshot.png")
    for _ in range(100):
        if os.path.exists(picture) and os.path.getsize(picture) > 0:
            break
        await journey.page.wait_game_time(0.1)
    else:
        await journey.screenshot("share-failed.png")
        raise AssertionError("no screenshot.png downloaded:\n" + "\n".join(journey.page.console))
    with open(picture, "rb") as file:
        assert file.read(8) == b"\x89PNG\r\n\x1a\n", "the download is not a PNG"
    shared = await journey.page.evaluate("Module.lumidriftLastShare")
    assert shared["way"] == "download" and shared["text"] == "#lumidrift - can you solve it?", shared
    await until(journey.page, "lumidriftDump().includes('\"Next\"')", "the win popup back", 20)


async def by_touch(journey, downloads):
    title = await journey.settle("button_first", 1.5)
    await journey.screenshot("journey-title.png")
    await journey.tap(find_with(title, "title", "Yeah"))
    await until(journey.page, "!lumidriftDump().includes('\"Yeah\"')", "the bonus popup to close")
    await journey.page.wait_game_time(0.5)
    await journey.tap(find(title, "button_start"))
    categories = await journey.settle("button_about")
    await journey.screenshot("journey-categories.png")
    await journey.tap(find_with(categories, "title", "The Start  (1/25)"))
    levels = await journey.settle("button_more")
    await journey.screenshot("journey-levels.png")
    await journey.tap(find(levels, "button_level_1"))
    await solve_the_first_level_by_drags(journey)
    await until(journey.page, "lumidriftDump().includes('\"Next\"')", "the win popup", 20)
    await journey.page.wait_game_time(1.5)
    await journey.screenshot("journey-won.png")
    await share_the_win(journey, downloads)
    await journey.page.wait_game_time(1.5)
    await journey.tap(find_with(await dump(journey.page), "title", "Next"))


# A phone's share sheet, standing in for the one headless Chromium lacks: it
# keeps what it was handed.
SHARE_SHEET = """
window.lumidriftTestShares = [];
Object.defineProperty(Navigator.prototype, "canShare", {configurable: true,
  value: () => true});
Object.defineProperty(Navigator.prototype, "share", {configurable: true,
  value: (request) => {
    window.lumidriftTestShares.push({text: request.text, url: request.url,
      files: (request.files || []).map(file => [file.name, file.type, file.size])});
    return Promise.resolve();
  }});
"""


async def share_through_the_sheet(journey):
    """On a phone the win's picture goes to the share sheet, as a PNG named
    screenshot.png, with the text and the store link."""
    won = await dump(journey.page)
    await journey.tap(find_with(won, "title", "Share"))
    await until(journey.page, "window.lumidriftTestShares.length > 0", "the share sheet")
    shared = (await journey.page.evaluate("window.lumidriftTestShares"))[0]
    assert shared["text"] == "#lumidrift - can you solve it?", shared
    assert shared["url"].startswith("https://"), shared
    [(name, kind, size)] = shared["files"]
    assert (name, kind) == ("screenshot.png", "image/png") and size > 0, shared
    assert (await journey.page.evaluate("Module.lumidriftLastShare.way")) == "share sheet"
    await until(journey.page, "lumidriftDump().includes('\"Next\"')", "the win popup back", 20)
    await journey.page.wait_game_time(1.5)


async def by_keys(journey):
    # The first Enter answers the bonus popup, the second leaves the title.
    await journey.settle("button_first", 1.5)
    await journey.screenshot("phone-journey-title.png")
    for name in ("return", "return"):
        await journey.key(name)
        await journey.page.wait_game_time(0.5)
    await journey.settle("button_about")
    await journey.screenshot("phone-journey-categories.png")
    # Down and back up lands on the first whether the first press shows the
    # focus or moves it.
    for name in ("down", "up", "return"):
        await journey.key(name)
    await journey.settle("button_more")
    await journey.screenshot("phone-journey-levels.png")
    for name in ("right", "left", "return"):
        await journey.key(name)
    play = await journey.settle("layout_main", 2.0)
    assert text_of(play, "text_level") == "1", text_of(play, "text_level")
    await journey.screenshot("phone-journey-play.png")
    await journey.key("right")
    await journey.page.wait_game_time(1.0)
    await journey.key("up")
    await until(journey.page, "lumidriftDump().includes('\"Next\"')", "the win popup", 20)
    await journey.page.wait_game_time(1.5)
    await journey.screenshot("phone-journey-won.png")
    await share_through_the_sheet(journey)
    await journey.key("return")


async def at_the_second_level(journey, desktop, frame):
    tree = await journey.settle("layout_main", 2.5)
    assert text_of(tree, "text_level") == "2", text_of(tree, "text_level")
    assert text_of(tree, "text_undo") == "6", text_of(tree, "text_undo")
    await journey.screenshot(("phone-" if journey.scale != 1 else "") + "journey-next.png")
    tree, at = await journey.dump_and_time()
    expected = run_headless(desktop, journey.script, at,
                            ["--today", TODAY, "--seed", str(SEED), "--frame", frame])
    found = differences(expected, tree)
    assert not found, ("level 2 differs from the desktop's after the same inputs:\n"
                       + "\n".join(found) + "\n" + "\n".join(journey.script))


async def after_reload(journey, mode):
    """Progress and the day's bonus were kept: no bonus popup, and level 2 of
    "The Start" open."""
    await journey.page.call("Page.reload", ignoreCache=True)
    await journey.page.wait_game_time(0.5)
    await first_frame(journey.page)
    title = await journey.settle("button_start", 1.5)
    assert find_with(title, "title", "Yeah") is None, "the day's bonus was offered again"
    if mode == "touch":
        await journey.page.tap(*(v / journey.scale for v in centre(find(title, "button_start"))))
    else:
        await journey.page.key(*KEYS["return"])
    categories = await journey.settle("button_about")
    assert find_with(categories, "title", "The Start  (2/25)") is not None, \
        "the categories forgot level 1 was solved"


async def play(mode, address, output, desktop):
    width, height, scale, frame = (640, 1136, 1, "640x1136") if mode == "touch" \
        else (360, 640, 3, "1080x1920")
    browser = Browser(width, height)
    downloads = tempfile.mkdtemp(prefix="lumidrift-downloads-")
    try:
        async with websockets.connect(browser.page_socket(), max_size=None) as socket:
            page = Page(socket)
            await page.call("Runtime.enable")
            await page.count_frames()
            if mode == "keys":
                await page.call("Page.addScriptToEvaluateOnNewDocument", source=SHARE_SHEET)
            await page.call("Browser.setDownloadBehavior", behavior="allow",
                            downloadPath=downloads)
            journey = Journey(page, output, scale)
            await journey.launch(f"{address}?today={TODAY}&seed={SEED}", width, height)
            await (by_touch(journey, downloads) if mode == "touch" else by_keys(journey))
            await at_the_second_level(journey, desktop, frame)
            await after_reload(journey, mode)
            print(f"web journey by {mode}: level 1 solved, level 2 as on the desktop, "
                  "progress kept across a reload")
    finally:
        browser.close()
        shutil.rmtree(downloads, ignore_errors=True)


def main():
    mode, build, output, desktop = sys.argv[1:5]
    assert mode in ("touch", "keys"), mode
    os.makedirs(output, exist_ok=True)
    server = serve(build)
    try:
        address = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        asyncio.run(asyncio.wait_for(play(mode, address, output, desktop), timeout=200))
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
