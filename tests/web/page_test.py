"""Plays the start of the game in headless Chromium: the page's first frame,
its scene graph through lumidriftDump(), the title and the categories.

page_test.py BUILD_WEB_DIR OUTPUT_DIR; screenshots land in OUTPUT_DIR."""

import asyncio
import functools
import http.server
import json
import os
import sys
import threading

import websockets

from devtools import Browser, Page

WIDTH, HEIGHT = 640, 1136


def serve(folder):
    class QuietHandler(http.server.SimpleHTTPRequestHandler):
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
    for _ in range(int(seconds * 10)):
        value = await page.evaluate(expression)
        if value:
            return value
        await asyncio.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


async def dump(page):
    return json.loads(await page.evaluate("lumidriftDump()"))


async def scene_with(page, name, seconds=10):
    for _ in range(int(seconds * 10)):
        tree = await dump(page)
        if find(tree, name) is not None:
            return tree
        await asyncio.sleep(0.1)
    raise AssertionError(f"no {name} on screen")


async def journey(url, output):
    browser = Browser(WIDTH, HEIGHT)
    try:
        async with websockets.connect(browser.page_socket(), max_size=None) as socket:
            page = Page(socket)
            await page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                            deviceScaleFactor=1, mobile=True)
            await page.call("Emulation.setTouchEmulationEnabled", enabled=True)
            await page.call("Page.navigate", url=url)
            await until(page, "typeof Module === 'object' && Module.calledRun === true "
                        "&& lumidriftDump().includes('\"kind\"')", "the first frame")
            tree = await scene_with(page, "button_first")
            assert tree["rect"] == [0.0, 0.0, WIDTH, HEIGHT], tree["rect"]
            assert "Lumidrift" in texts(tree), texts(tree)
            # The bonus popup scales in from the centre: its button is tapped where it rests.
            await asyncio.sleep(1.5)
            tree = await dump(page)
            await page.screenshot(os.path.join(output, "title.png"))
            await page.tap(*centre(find(tree, "button_first")))
            await until(page, "!lumidriftDump().includes('button_first')", "the popup to close")
            await asyncio.sleep(0.5)
            await page.tap(*centre(find(tree, "button_start")))
            categories = await scene_with(page, "button_about", seconds=15)
            await asyncio.sleep(1.0)
            await page.screenshot(os.path.join(output, "categories.png"))
            print("web page test: title and categories reached;",
                  len(texts(categories)), "texts on the categories")
    finally:
        browser.close()


def main():
    build, output = sys.argv[1], sys.argv[2]
    os.makedirs(output, exist_ok=True)
    server = serve(build)
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html?today=2026-01-05&seed=7"
        asyncio.run(asyncio.wait_for(journey(url, output), timeout=180))
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
