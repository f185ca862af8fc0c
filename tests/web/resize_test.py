"""Resizes the page's window under the game in headless Chromium: a desktop
browser's 640 x 1136 window becomes a tablet's 768 x 1024, then a phone's
360 x 640 at a pixel ratio of 3, then 2. The canvas's backing store follows
its CSS box times the pixel ratio; the screen on stage keeps its layout,
shown whole between bars, and taps still land on it; the next screen is laid
out for the new frame, as a page opened at that size lays it out.

resize_test.py BUILD_WEB_DIR OUTPUT_DIR; screenshots land in OUTPUT_DIR."""

import asyncio
import os
import sys

import websockets

from devtools import Browser, Page
from page_test import centre, dump, find, first_frame, open_page, scene_with, serve, until
from same_as_desktop import LATER_LOOKS, differences

WIDTH, HEIGHT = 640, 1136
QUERY = "?today=2026-01-05&seed=7"
# The design spaces in points: 640 wide, the frame's aspect in whole points.
TABLET_DESIGN = (640, 854)  # 768 x 1024
PHONE_DESIGN = (640, 1138)  # 1080 x 1920


async def resize(page, width, height, scale):
    await page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                    deviceScaleFactor=scale, mobile=True)
    backing = [round(width * scale), round(height * scale)]
    await until(page, f"(c => c.width == {backing[0]} && c.height == {backing[1]})"
                "(document.getElementById('canvas'))", f"a {backing} canvas")
    # The frame after the canvas changed has been drawn for it.
    await page.wait_game_time(0.3)


async def check_sharp(page):
    """The backing store is the CSS box times the pixel ratio."""
    width, height, css_width, css_height, ratio = await page.evaluate(
        "(c => { const box = c.getBoundingClientRect();"
        " return [c.width, c.height, box.width, box.height, devicePixelRatio]; })"
        "(document.getElementById('canvas'))")
    assert (width, height) == (round(css_width * ratio), round(css_height * ratio)), \
        (width, height, css_width, css_height, ratio)
    return width, height


def check_fitted(tree, frame, design):
    """The scene is shown whole in the frame, as large as it fits, centred."""
    x, y, width, height = tree["rect"]
    scale = min(frame[0] / design[0], frame[1] / design[1])
    assert abs(width - design[0] * scale) < 1 and abs(height - design[1] * scale) < 1, tree["rect"]
    assert abs(x * 2 + width - frame[0]) < 1 and abs(y * 2 + height - frame[1]) < 1, tree["rect"]


def check_fills(tree, frame):
    """Laid out for the frame: the full design width across, the frame's height
    to within a point."""
    x, y, width, height = tree["rect"]
    assert abs(x) < 0.01 and abs(width - frame[0]) < 0.01, tree["rect"]
    assert abs(y * 2 + height - frame[1]) < 0.01 and 0 <= height - frame[1] < 4, tree["rect"]


async def tap_node(page, tree, name, ratio):
    x, y = centre(find(tree, name))
    await page.tap(x / ratio, y / ratio)


async def categories_at(page, address, width, height, scale):
    """The categories as a page opened at this size shows them, looked at
    again a few times, so that what never rests can be told apart. The page keeps its
    progress: the day's bonus was taken on the first visit."""
    await open_page(page, address + QUERY, width, height, scale)
    await first_frame(page)
    await scene_with(page, "button_start")
    await page.wait_game_time(1.5)
    tree = await dump(page)
    assert find(tree, "button_first") is None, "the day's bonus was offered twice"
    await tap_node(page, tree, "button_start", scale)
    await scene_with(page, "button_about", seconds=15)
    await page.wait_game_time(1.0)
    looks = [await dump(page)]
    waited = 0.0
    for offset in LATER_LOOKS:
        await page.wait_game_time(offset - waited)
        waited = offset
        looks.append(await dump(page))
    return looks


async def title_through_resizes(page, address, output):
    await open_page(page, address + QUERY, WIDTH, HEIGHT, 1)
    await first_frame(page)
    await scene_with(page, "button_first")
    await page.wait_game_time(1.5)
    assert await check_sharp(page) == (WIDTH, HEIGHT)

    # The title with its bonus popup open stays on stage, fitted into the tablet.
    await resize(page, 768, 1024, 1)
    assert await check_sharp(page) == (768, 1024)
    tree = await dump(page)
    check_fitted(tree, (768, 1024), (640, 1136))
    await page.screenshot(os.path.join(output, "resized-title-768x1024.png"))
    await tap_node(page, tree, "button_first", 1)
    await until(page, "!lumidriftDump().includes('button_first')", "the popup to close")
    await page.wait_game_time(0.5)

    # The categories come after the change: laid out for the tablet.
    await tap_node(page, await dump(page), "button_start", 1)
    await scene_with(page, "button_about", seconds=15)
    await page.wait_game_time(1.0)
    categories = await dump(page)
    check_fills(categories, (768, 1024))
    await page.screenshot(os.path.join(output, "resized-categories-768x1024.png"))

    # The phone: the tablet's categories fitted, then levels made for the phone.
    await resize(page, 360, 640, 3)
    assert await check_sharp(page) == (1080, 1920)
    tree = await dump(page)
    check_fitted(tree, (1080, 1920), TABLET_DESIGN)
    await page.screenshot(os.path.join(output, "resized-categories-1080x1920.png"))
    await tap_node(page, tree, "button_category_1", 3)
    await scene_with(page, "button_level_1", seconds=15)
    await page.wait_game_time(1.0)
    check_fills(await dump(page), (1080, 1920))
    await page.screenshot(os.path.join(output, "resized-levels-1080x1920.png"))

    # A zoom changes the pixel ratio alone.
    await resize(page, 360, 640, 2)
    assert await check_sharp(page) == (720, 1280)
    check_fitted(await dump(page), (720, 1280), PHONE_DESIGN)
    return categories


async def check_page(address, output):
    browser = Browser(WIDTH, HEIGHT)
    try:
        async with websockets.connect(browser.page_socket(), max_size=None) as socket:
            page = Page(socket)
            await page.count_frames()
            resized = await title_through_resizes(page, address, output)
            fresh = await categories_at(page, address, 768, 1024, 1)
            found = differences(fresh, resized)
            assert not found, "the categories made after the change differ from a tablet's:\n" \
                + "\n".join(found)
            print("web resize test: tablet, phone and zoom followed; taps land; "
                  "new screens laid out for the new frame")
    finally:
        browser.close()


def main():
    build, output = sys.argv[1], sys.argv[2]
    os.makedirs(output, exist_ok=True)
    server = serve(build)
    try:
        address = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        asyncio.run(asyncio.wait_for(check_page(address, output), timeout=180))
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
