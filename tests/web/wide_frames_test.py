"""Pages wider than a tablet's 3:4 in headless Chromium: a desktop browser's
1280 x 720, 1024 x 768, a square 1000 x 1000 and a phone turned to 640 x 360
CSS pixels at a pixel ratio of 3. Each lays the game out as a portrait frame
of its height, centred between bars of the clear colour: on a fresh load the
title, the categories, "The Push" and its first level show every button
inside that frame, answer taps aimed through the same fit, ignore taps in the
bars, and match the desktop's headless portrait run of the same inputs. A
phone turned on the categories and back keeps the screen on show whole and
lays the next one out for the frame it is in.

wide_frames_test.py BUILD_WEB_DIR OUTPUT_DIR DESKTOP_PROGRAM; screenshots land
in OUTPUT_DIR."""

import asyncio
import base64
import json
import os
import struct
import sys
import zlib

import websockets

from devtools import Browser, Page
from journey_test import HEADLESS_DELAY
from page_test import dump, find, first_frame, open_page, scene_with, serve, until
from resize_test import check_fills, check_fitted, resize
from same_as_desktop import differences, run_headless

QUERY = "?today=2026-01-05&seed=7"
DESKTOP_OPTIONS = ["--today", "2026-01-05", "--seed", "7"]
DESIGN = (640, 1136)
CLEAR_COLOUR = (230, 235, 224)
# CSS pixels and pixel ratio.
WIDE_PAGES = [(1280, 720, 1), (1024, 768, 1), (1000, 1000, 1), (640, 360, 3)]
# The upright phone's design space (1080 x 1920 pixels), in points.
PHONE_DESIGN = (640, 1138)


class PortraitFit:
    """Design points to canvas pixels on a surface wider than 3:4: the design
    as tall as the canvas, centred."""

    def __init__(self, width, height):
        self.scale = height / DESIGN[1]
        self.left = (width - DESIGN[0] * self.scale) / 2
        self.frame = (self.left, 0, DESIGN[0] * self.scale, height)

    def pixel(self, point):
        return self.left + point[0] * self.scale, point[1] * self.scale

    def bars(self, height):
        """The middles of the two bars."""
        return [(self.left / 2, height / 2), (self.left * 1.5 + self.frame[2], height / 2)]


def in_scene_points(tree):
    """The dump with every rect in its scene's points: the root's rect is the
    scene, 640 points across, its top-left corner the origin."""
    x0, y0, width, _ = tree["rect"]
    scale = DESIGN[0] / width

    def convert(node):
        x, y, w, h = node["rect"]
        converted = dict(node, rect=[(x - x0) * scale, (y - y0) * scale, w * scale, h * scale])
        converted["children"] = [convert(child) for child in node["children"]]
        return converted
    return convert(tree)


def middle_points(tree, name):
    """A node's middle in its scene's points, where a finger taps it."""
    node = find(in_scene_points(tree), name)
    assert node is not None, f"no {name} on screen"
    x, y, width, height = node["rect"]
    return round(x + width / 2, 1), round(y + height / 2, 1)


def shown_buttons(node, shown=True):
    shown = shown and node["visible"]
    if not shown:
        return []
    found = [node] if node["kind"] == "Button" else []
    for child in node["children"]:
        found += shown_buttons(child, shown)
    return found


def check_buttons_inside(tree, frame, what):
    left, top, width, height = frame
    for button in shown_buttons(tree):
        x, y, w, h = button["rect"]
        assert x >= left - 0.5 and y >= top - 0.5 and x + w <= left + width + 0.5 \
            and y + h <= top + height + 0.5, f"{what}: {button['name']} at {button['rect']}" \
            f" is not inside the frame {frame}"


def check_portrait_frame(tree, fit):
    x, y, width, height = tree["rect"]
    for found, wanted in zip((x, y, width, height), fit.frame):
        assert abs(found - wanted) < 0.5, (tree["rect"], fit.frame)


def png_pixels(data):
    """The RGB(A) rows of an 8-bit PNG, unfiltered."""
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    assert depth == 8 and colour in (2, 6), (depth, colour)
    channels = 3 if colour == 2 else 4
    chunks, at = b"", 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            chunks += data[at + 8:at + 8 + length]
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(chunks), width * channels, [], None
    for row in range(height):
        kind = raw[row * (stride + 1)]
        line = bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        above = previous or bytearray(stride)
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = above[i], above[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                      else corner)) & 255
        rows.append(line)
        previous = line
    return [[tuple(row[i:i + 3]) for i in range(0, stride, channels)] for row in rows]


async def colour_at(page, x, y):
    """The colour the page shows at a CSS pixel."""
    shot = await page.call("Page.captureScreenshot", format="png",
                           clip={"x": x, "y": y, "width": 1, "height": 1, "scale": 1})
    return png_pixels(base64.b64decode(shot["data"]))[0][0]


class WidePage:
    """The page at one size, with every tap written down for the desktop's
    portrait run: at the same design point and the same game time since the
    first frame."""

    def __init__(self, page, width, height, ratio, output, program):
        self.page, self.ratio, self.output, self.program = page, ratio, output, program
        self.css = (width, height)
        self.canvas = (width * ratio, height * ratio)
        self.fit = PortraitFit(*self.canvas)
        self.name = f"{width}x{height}x{ratio}"
        self.started = None
        self.script = []

    async def launch(self, address, upright=False):
        """Opened at its size, or as the same phone held upright."""
        width, height = self.css
        await open_page(self.page, address + QUERY, *((height, width) if upright else self.css),
                        self.ratio)
        await first_frame(self.page)
        self.started = await self.page.frames()

    def time_at(self, frames):
        return (frames - self.started) / 60 + HEADLESS_DELAY

    async def tap_named(self, tree, name, fit=None):
        """At the node's middle; on a screen laid out before a turn, through
        that screen's own fit, given as the scene's rect."""
        point = middle_points(tree, name)
        at = self.time_at(await self.page.frames())
        self.script.append(f"{at:.2f} tap {point[0]} {point[1]}")
        if fit is None:
            x, y = self.fit.pixel(point)
        else:
            left, top, width, _ = fit
            x, y = left + point[0] * width / DESIGN[0], top + point[1] * width / DESIGN[0]
        await self.page.tap(x / self.ratio, y / self.ratio)

    async def check_screen(self, tree, what):
        check_portrait_frame(tree, self.fit)
        check_buttons_inside(tree, self.fit.frame, f"{what} at {self.name}")
        await self.page.screenshot(os.path.join(self.output, f"wide-{what}-{self.name}.png"))

    async def check_bars(self):
        """The bars show the clear colour and take no taps."""
        for x, y in self.fit.bars(self.canvas[1]):
            colour = await colour_at(self.page, x / self.ratio, y / self.ratio)
            assert colour == CLEAR_COLOUR, f"{self.name}: the bar at {x}, {y} shows {colour}"
            await self.page.tap(x / self.ratio, y / self.ratio)
        await self.page.wait_game_time(0.5)
        assert find(await dump(self.page), "button_start") is not None, \
            f"{self.name}: a tap in the bars left the title"

    async def settled(self, name, seconds=1.0):
        await scene_with(self.page, name, seconds=15)
        await self.page.wait_game_time(seconds)
        return await dump(self.page)

    async def compare(self, what):
        """The scene graph now against the desktop's at the same game time."""
        frames, tree = await self.page.evaluate("[window.lumidriftTestFrames, lumidriftDump()]")
        tree = json.loads(tree)
        desktop = run_headless(self.program, self.script, self.time_at(frames), DESKTOP_OPTIONS)
        found = differences([in_scene_points(look) for look in desktop], in_scene_points(tree))
        assert not found, f"{what} at {self.name} differs from the desktop's portrait run:\n" \
            + "\n".join(found)
        return tree

    async def play_through(self, address):
        await self.launch(address)
        title = await self.settled("button_first", 1.5)
        await self.check_screen(title, "title")
        await self.tap_named(title, "button_first")
        await until(self.page, "!lumidriftDump().includes('button_first')", "the popup to close")
        await self.page.wait_game_time(0.5)
        await self.check_bars()
        await self.tap_named(await dump(self.page), "button_start")
        await self.settled("button_about")
        categories = await self.compare("the categories")
        await self.check_screen(categories, "categories")
        await self.tap_named(categories, "button_category_2")
        await self.settled("button_level_1")
        levels = await self.compare("The Push's levels")
        await self.check_screen(levels, "levels")
        # The back button answers; the way in again leads to the first level.
        await self.tap_named(levels, "button_more")
        await self.tap_named(await self.settled("button_about"), "button_category_2")
        await self.tap_named(await self.settled("button_level_1"), "button_level_1")
        await self.settled("button_menu", 2.5)
        play = await self.compare("the play screen")
        await self.check_screen(play, "play")


async def turned_phone(page, address, output, program):
    """Upright on the categories, turned on its side: the categories stay
    whole between bars and answer; The Push's levels come as the portrait
    frame of the turned phone's height. Upright again: the levels stay
    whole, and the categories after them fill the phone."""
    wide = WidePage(page, 640, 360, 3, output, program)
    await wide.launch(address, upright=True)
    title = await wide.settled("button_first", 1.5)
    await wide.tap_named(title, "button_first", fit=title["rect"])
    await until(page, "!lumidriftDump().includes('button_first')", "the popup to close")
    await page.wait_game_time(0.5)
    title = await dump(page)
    await wide.tap_named(title, "button_start", fit=title["rect"])
    await wide.settled("button_about")

    await resize(page, 640, 360, 3)
    categories = await dump(page)
    check_fitted(categories, wide.canvas, PHONE_DESIGN)
    check_buttons_inside(categories, categories["rect"], "the turned categories")
    await page.screenshot(os.path.join(output, "wide-turned-categories.png"))
    await wide.tap_named(categories, "button_category_2", fit=categories["rect"])
    await wide.settled("button_level_1")
    levels = await wide.compare("The Push's levels after the turn")
    await wide.check_screen(levels, "turned-levels")

    await resize(page, 360, 640, 3)
    levels = await dump(page)
    check_fitted(levels, (1080, 1920), DESIGN)
    check_buttons_inside(levels, levels["rect"], "the levels turned back")
    await wide.tap_named(levels, "button_more", fit=levels["rect"])
    check_fills(await wide.settled("button_about"), (1080, 1920))
    await page.screenshot(os.path.join(output, "wide-turned-back-categories.png"))


async def in_a_fresh_browser(check):
    """A browser of its own, so that the page starts with no saved progress,
    as the desktop's run does."""
    browser = Browser(*DESIGN)
    try:
        async with websockets.connect(browser.page_socket(), max_size=None) as socket:
            page = Page(socket)
            await page.count_frames()
            await page.call("Emulation.setFocusEmulationEnabled", enabled=True)
            await check(page)
    finally:
        browser.close()


async def check_pages(address, output, program):
    for width, height, ratio in WIDE_PAGES:
        await in_a_fresh_browser(lambda page, w=width, h=height, r=ratio: WidePage(
            page, w, h, r, output, program).play_through(address))
    await in_a_fresh_browser(lambda page: turned_phone(page, address, output, program))
    print("web wide frames test: 1280x720, 1024x768, 1000x1000 and a turned phone laid out "
          "portrait between bars; taps land, bars take none")


def main():
    build, output, program = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(output, exist_ok=True)
    server = serve(build)
    try:
        address = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        asyncio.run(asyncio.wait_for(check_pages(address, output, program), timeout=540))
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
