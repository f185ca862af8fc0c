"""The first gesture and the back key, in headless Chromium. No sound is
played, and no AudioContext made, before the player's first gesture; the
context is made inside it and that gesture's sounds play: a tap's release
on the bonus popup, and a finger put down on the title, which goes on at
once and is heard as it lifts. Esc on the categories goes back to the title
and the page plays on, where the desktop would quit.

first_gesture_test.py BUILD_WEB_DIR OUTPUT_DIR; screenshots land in OUTPUT_DIR."""

import asyncio
import os
import sys

from devtools import opened_page
from page_test import centre, dump, find, first_frame, open_page, scene_with, serve, until

WIDTH, HEIGHT = 640, 1136
ADDRESS_QUERY = "?today=2026-01-05"

# Every AudioContext made, with whether a gesture was under way, and every
# sound started, by its buffer.
AUDIO_WATCH = """
window.lumidriftTestAudio = {contexts: [], played: []};
(() => {
  const watch = window.lumidriftTestAudio;
  const Made = window.AudioContext;
  window.AudioContext = class extends Made {
    constructor(...options) {
      super(...options);
      watch.contexts.push({inGesture: navigator.userActivation.isActive});
    }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...times) {
    watch.played.push(this.buffer);
    return start.apply(this, times);
  };
})();
"""

# The files of the sounds started, named from the page's decoded buffers.
PLAYED = """
(async () => {
  const names = new Map();
  for (const [file, buffer] of Module.lumidriftAudio.buffers) names.set(await buffer, file);
  return {played: lumidriftTestAudio.played.map(buffer => (names.get(buffer) || "?").replace(/^\/res\//, "")),
          contexts: lumidriftTestAudio.contexts,
          running: lumidriftTestAudio.contexts.length > 0
                   && Module.lumidriftAudio.context.state == "running"};
})()
"""


async def audio(page):
    return await page.evaluate(PLAYED)


async def played_at_least(page, count, what):
    await until(page, f"lumidriftTestAudio.played.length >= {count}", what, seconds=10)
    return await audio(page)


async def silent_until_a_gesture(page):
    """The title asks for its start sound at launch: before any gesture it
    is dropped, and Web Audio is not even asked for a context."""
    await page.wait_game_time(1.5)
    heard = await audio(page)
    assert heard["contexts"] == [] and heard["played"] == [], heard


async def a_release_is_heard(page):
    """The first gesture is a tap on the day's bonus popup: its button's
    sound, asked for on release, plays in the context that tap made."""
    await silent_until_a_gesture(page)
    await page.tap(*centre(find(await dump(page), "button_first")))
    heard = await played_at_least(page, 1, "the popup's tap sound")
    assert heard["played"] == ["audio/tap.mp3"], heard
    assert heard["contexts"] == [{"inGesture": True}] and heard["running"], heard


async def esc_on_the_categories_goes_back_to_the_title(page, output):
    """Where the desktop quits, the page goes back to the title, which
    plays its sound now that sound is allowed and goes on as before."""
    await until(page, "!lumidriftDump().includes('button_first')", "the popup to close")
    await page.wait_game_time(0.5)
    await page.tap(*centre(find(await dump(page), "button_start")))
    await scene_with(page, "button_about", seconds=15)
    await page.wait_game_time(1.0)
    before = len((await audio(page))["played"])
    await page.key("Escape", "Escape", 27)
    await until(page, "(tree => tree.includes('button_start') && !tree.includes('button_about'))"
                "(lumidriftDump())", "the title instead of the categories", seconds=15)
    heard = await played_at_least(page, before + 1, "the title's sound")
    assert heard["played"][before:] == ["audio/start.mp3"], heard
    await page.wait_game_time(1.0)
    await page.screenshot(os.path.join(output, "escape-to-title.png"))
    await page.tap(*centre(find(await dump(page), "button_start")))
    await scene_with(page, "button_about", seconds=15)


async def a_finger_down_is_heard_as_it_lifts(page, address):
    """The same day again: no popup, so a finger on the title goes on at
    once. Its sounds wait for the finger to lift, which makes the context;
    an Esc before it makes none."""
    await open_page(page, address, WIDTH, HEIGHT, 1)
    await first_frame(page)
    tree = await scene_with(page, "button_start")
    assert find(tree, "button_first") is None, "the day's bonus was offered twice"
    # Esc is no gesture that may start sound, and does nothing on the title.
    await page.key("Escape", "Escape", 27)
    await silent_until_a_gesture(page)
    # Off the play button, which acts on release as buttons do.
    x, y = centre(find(tree, "text_tap"))
    await page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    await scene_with(page, "button_about", seconds=15)
    held = await audio(page)
    assert held["contexts"] == [] and held["played"] == [], held
    await page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    heard = await played_at_least(page, 2, "the held sounds")
    # Both at once as it lifts, each as soon as it is decoded.
    assert sorted(heard["played"]) == ["audio/move.mp3", "audio/tap.mp3"], heard
    assert heard["contexts"] == [{"inGesture": True}] and heard["running"], heard


async def check_gestures(address, output):
    async with opened_page(WIDTH, HEIGHT) as page:
        await page.call("Page.addScriptToEvaluateOnNewDocument", source=AUDIO_WATCH)
        await open_page(page, address, WIDTH, HEIGHT, 1)
        await first_frame(page)
        await scene_with(page, "button_first")
        await a_release_is_heard(page)
        await esc_on_the_categories_goes_back_to_the_title(page, output)
        await a_finger_down_is_heard_as_it_lifts(page, address)
        assert not page.problems, "\n".join(page.problems)
        print("web first gesture test: silence before it, its sounds, Esc on the "
              "categories checked")


def main():
    build, output = sys.argv[1], sys.argv[2]
    os.makedirs(output, exist_ok=True)
    server = serve(build)
    address = f"http://127.0.0.1:{server.server_address[1]}/index.html{ADDRESS_QUERY}"
    try:
        asyncio.run(asyncio.wait_for(check_gestures(address, output), timeout=180))
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
