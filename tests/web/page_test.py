"""Plays the start of the game in headless Chromium: the page's first frame,
its scene graph through lumidriftDump(), the title and the categories, a
hidden page standing still, the about panel's rating and sharing, a phone's
frame, a browser that keeps no data, and a bad option shown on the page.

page_test.py BUILD_WEB_DIR OUTPUT_DIR [DESKTOP_PROGRAM]; screenshots land in
OUTPUT_DIR. Given the desktop program, the categories' scene graph is compared
with its headless run of the same taps."""

import asyncio
import functools
import http.server
import json
import os
import sys
import threading

import websockets

from devtools import Browser, Page
from same_as_desktop import differences, headless_dump

WIDTH, HEIGHT = 640, 1136
DESKTOP_OPTIONS = ["--today", "2026-01-05", "--seed", "7"]


def serve(folder, refused=()):
    """Serves the folder; the files named in `refused` answer 404."""

    class QuietHandler(http.server.SimpleHTTPRequestHandler):
        def do_GET(self):
            if os.path.basename(self.path.split("?")[0]) in refused:
                self.send_error(404, "Not Found")
            else:
                super().do_GET()

        def log_message(self, *args):
            pass

    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def texts(node):
    found = [node["text"]] if "text" in node else []
    for child in node["children"]:
        found += texts(child)
    return found


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node["children"]:
        if (hit := find(child, name)) is not None:
            return hit
    return None


def centre(node):
    x, y, width, height = node["rect"]
    return x + width / 2, y + height / 2


async def until(page, expression, what, seconds=60):
    """Looks every 0.1 s of game time, for `seconds` of it at most."""
    for _ in range(int(seconds * 10)):
        value = await page.evaluate(expression)
        if value:
            return value
        await page.wait_game_time(0.1)
    raise AssertionError(f"timed out waiting for {what}")


async def dump(page):
    return json.loads(await page.evaluate("lumidriftDump()"))


async def scene_with(page, name, seconds=10):
    for _ in range(int(seconds * 10)):
        tree = await dump(page)
        if find(tree, name) is not None:
            return tree
        await page.wait_game_time(0.1)
    raise AssertionError(f"no {name} on screen")


async def open_page(page, url, width, height, scale):
    await page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                    deviceScaleFactor=scale, mobile=True)
    await page.call("Emulation.setTouchEmulationEnabled", enabled=True)
    await page.call("Page.navigate", url=url)


async def first_frame(page):
    await until(page, "typeof Module === 'object' && Module.calledRun === true "
                "&& lumidriftDump().includes('\"kind\"')", "the first frame")


async def title_to_categories(page, url, output, desktop=None):
    await open_page(page, url, WIDTH, HEIGHT, 1)
    await first_frame(page)
    tree = await scene_with(page, "button_first")
    assert tree["rect"] == [0.0, 0.0, WIDTH, HEIGHT], tree["rect"]
    assert "Lumidrift" in texts(tree), texts(tree)
    # The bonus popup scales in from the centre: its button is tapped where it rests.
    await page.wait_game_time(1.5)
    tree = await dump(page)
    await page.screenshot(os.path.join(output, "title.png"))
    taps = [centre(find(tree, "button_first")), centre(find(tree, "button_start"))]
    await page.tap(*taps[0])
    await until(page, "!lumidriftDump().includes('button_first')", "the popup to close")
    await page.wait_game_time(0.5)
    await page.tap(*taps[1])
    await scene_with(page, "button_about", seconds=15)
    await page.wait_game_time(1.0)
    await page.screenshot(os.path.join(output, "categories.png"))
    # The taps' sounds were read from the page's files and decoded by Web Audio.
    sounds = await page.evaluate(
        "(async () => { const audio = Module.lumidriftAudio;"
        " if (!audio || audio.context.state != 'running') return null;"
        " const decoded = [];"
        " for (const [file, buffer] of audio.buffers) decoded.push([file, (await buffer) != null]);"
        " return decoded; })()")
    assert sounds and all(ok for _, ok in sounds), sounds
    if desktop:
        # The same taps, given time to settle, on the desktop's headless back end.
        expected = headless_dump(desktop, [(2.0, *taps[0]), (4.0, *taps[1])], 7.0, DESKTOP_OPTIONS)
        found = differences(expected, await dump(page))
        assert not found, "the categories differ from the desktop's:\n" + "\n".join(found)


def pulse(tree):
    """The about button's box: it pulses for as long as the categories run."""
    return find(tree, "button_about")["rect"]


def showing(hidden):
    """The page's script that hides its tab, or shows it again."""
    return (f'Object.defineProperty(document, "hidden", {{configurable: true, get: () => {hidden}}});'
            f'Object.defineProperty(document, "visibilityState", {{configurable: true,'
            f' get: () => {hidden} ? "hidden" : "visible"}});'
            'document.dispatchEvent(new Event("visibilitychange"));')


async def hidden_page_stands_still(page):
    """A page in a hidden tab is the game in the background: nothing moves
    until it is shown again."""
    await page.evaluate(showing(hidden="true"))
    await page.wait_game_time(0.3)
    still = pulse(await dump(page))
    await page.wait_game_time(0.5)
    assert pulse(await dump(page)) == still, "the about button pulsed on in a hidden page"
    await page.evaluate(showing(hidden="false"))
    # The pulse scales down and up alike, so one look some time on may find
    # the same box again; two looks 0.1 s apart cannot both.
    await page.wait_game_time(0.4)
    first = pulse(await dump(page))
    await page.wait_game_time(0.1)
    assert (first, pulse(await dump(page))) != (still, still), \
        "the about button stood still once shown again"


# The text of the notice on show in the game's scene, or ''.
NOTICE = ("(function text(node) { if (node.name === 'text_notice') return node.text;"
          " for (const child of node.children || []) { const found = text(child);"
          " if (found) return found; } return ''; })(JSON.parse(lumidriftDump()))")


async def notice(page, words, what):
    """Waits for the scene's notice to say the words, and gives its text."""
    return await until(page, f"{NOTICE}.includes({json.dumps(words)}) && {NOTICE}", what)


async def about_panel_says_what_a_browser_lacks(page, origin, output):
    """Rating has no app store to go to, and a share without a picture puts
    the text and link on the clipboard: the page says both to the player."""
    await page.call("Browser.grantPermissions", origin=origin,
                    permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    await page.call("Emulation.setFocusEmulationEnabled", enabled=True)
    await page.tap(*centre(find(await dump(page), "button_about")))
    await page.wait_game_time(1.0)
    await page.tap(*centre(find(await dump(page), "button_rate")))
    await notice(page, "app store", "the rating notice")
    await page.wait_game_time(0.3)
    await page.screenshot(os.path.join(output, "about-notice.png"))
    await page.tap(*centre(find(await dump(page), "button_share")))
    await notice(page, "copied", "the clipboard notice")
    await page.wait_game_time(0.3)
    await page.screenshot(os.path.join(output, "clipboard-notice.png"))
    copied = await page.evaluate("navigator.clipboard.readText()")
    assert copied.startswith("#lumidrift - can you solve it? https://"), copied


async def phone_frame(page, url, output):
    """A phone's 360 x 640 CSS pixels at a pixel ratio of 3 give a frame of
    1080 x 1920: the game lays out for that frame, and taps land in it. Enter
    then goes on from the title, as on the desktop."""
    await open_page(page, url, 360, 640, 3)
    await first_frame(page)
    tree = await scene_with(page, "button_first")
    # The design height is whole points, so the scene may reach a fraction past the frame.
    x, y, width, height = tree["rect"]
    assert width == 1080 and abs(y) < 1 and abs(height - 1920) < 1, tree["rect"]
    await page.wait_game_time(1.5)
    tree = await dump(page)
    await page.screenshot(os.path.join(output, "phone-title.png"))
    x, y = centre(find(tree, "button_first"))
    await page.tap(x / 3, y / 3)
    await until(page, "!lumidriftDump().includes('button_first')", "the popup to close")
    await page.wait_game_time(0.5)
    await page.key("Enter", "Enter", 13)
    await scene_with(page, "button_about", seconds=15)


async def without_storage(page, url, output):
    """A browser that keeps nothing for the page (IndexedDB turned off) still
    plays, and tells the player on the title that their progress will not
    last; the notice goes with the title."""
    await page.call("Page.enable")
    script = await page.call("Page.addScriptToEvaluateOnNewDocument", source=(
        "Object.defineProperty(window, 'indexedDB', {configurable: true, get: () => undefined});"))
    try:
        await open_page(page, url, WIDTH, HEIGHT, 1)
        await first_frame(page)
        await notice(page, "progress lasts only", "the storage notice")
        shown = await page.frames()
        await scene_with(page, "button_first")
        # Tapped where the bonus popup rests once scaled in.
        await page.wait_game_time(1.5)
        tree = await dump(page)
        await page.screenshot(os.path.join(output, "storage-notice.png"))
        await page.tap(*centre(find(tree, "button_first")))
        await until(page, "!lumidriftDump().includes('button_first')", "the popup to close")
        assert "progress lasts only" in await page.evaluate(NOTICE), "the notice left early"
        await page.tap(*centre(find(tree, "button_start")))
        await scene_with(page, "button_about", seconds=15)
        # Once the fade has ended: during it the title is drawn too.
        await page.wait_game_time(0.6)
        assert await page.evaluate(NOTICE) == "", "the title's notice stayed over the categories"
        # Before it would have faded by itself (4 s), or the check proves nothing.
        assert await page.frames() - shown < 4 * 60, "the categories came too late to tell"
    finally:
        await page.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script["identifier"])


async def bad_option(page, url):
    await open_page(page, url, WIDTH, HEIGHT, 1)
    # Until the new page has loaded, the element may be missing.
    message = await until(page, "(document.getElementById('error') || {hidden: true}).hidden "
                          "? '' : document.getElementById('error').textContent", "the error")
    assert message.startswith("lumidrift: ") and "\n" not in message, message
    assert "2026-02-30" in message, message


async def check_page(address, output, desktop):
    browser = Browser(WIDTH, HEIGHT)
    try:
        async with websockets.connect(browser.page_socket(), max_size=None) as socket:
            page = Page(socket)
            await page.count_frames()
            await title_to_categories(page, f"{address}?today=2026-01-05&seed=7", output, desktop)
            await hidden_page_stands_still(page)
            await about_panel_says_what_a_browser_lacks(page, address.rsplit("/", 1)[0], output)
            await phone_frame(page, f"{address}?today=2026-01-06", output)
            await without_storage(page, f"{address}?today=2026-01-07", output)
            await bad_option(page, f"{address}?today=2026-02-30")
            print("web page test: title, categories, phone frame and a bad option checked")
    finally:
        browser.close()


def main():
    build, output = sys.argv[1], sys.argv[2]
    desktop = sys.argv[3] if len(sys.argv) > 3 else None
    os.makedirs(output, exist_ok=True)
    server = serve(build)
    try:
        address = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        asyncio.run(asyncio.wait_for(check_page(address, output, desktop), timeout=180))
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
