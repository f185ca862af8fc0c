"""The desktop's headless run of the same inputs, for comparing scene graphs."""

import json
import os
import subprocess
import tempfile


# How long after its dump the desktop is looked at again, to see what never
# comes to rest.
SECOND_LOOK = 0.37


def headless_dump(program, taps, dump_at, options):
    """Runs the desktop program headless with a tap at each (seconds, x, y)
    and gives its dumps at dump_at seconds and a little later."""
    return run_headless(program, [f"{seconds} tap {x} {y}" for seconds, x, y in taps], dump_at,
                        options)


def run_headless(program, script_lines, dump_at, options):
    """Runs the desktop program headless on the script's lines, in a fresh
    data folder, and gives its dumps at dump_at seconds and a little later."""
    with tempfile.TemporaryDirectory(prefix="lumidrift-headless-") as folder:
        script = os.path.join(folder, "script.txt")
        dumps = [os.path.join(folder, name) for name in ("first.json", "second.json")]
        later = dump_at + SECOND_LOOK
        with open(script, "w") as lines:
            for line in script_lines:
                lines.write(line + "\n")
            lines.write(f"{dump_at} dump {dumps[0]}\n{later} dump {dumps[1]}\n{later} quit\n")
        subprocess.run([program, "--headless", "--script", script, "--data-dir",
                        os.path.join(folder, "data"), *options],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        trees = []
        for dump in dumps:
            with open(dump) as tree:
                trees.append(json.load(tree))
        return trees


def flatten(node, path="", out=None):
    out = [] if out is None else out
    out.append((path + "/" + node["kind"] + ":" + (node.get("name") or ""), node))
    for index, child in enumerate(node["children"]):
        flatten(child, f"{path}/{index}", out)
    return out


def differences(desktop, web):
    """What differs between the desktop's two dumps and the page's at rest:
    the nodes, their texts and visibility exactly; boxes by their sizes (8 px
    or 5 %, the more, since FreeType and stb_truetype measure glyphs a little
    apart and kern only mostly alike) and their centres (2 px, and half what
    the sizes differ by, since a text grows from its anchor), in pixels of a
    640-wide frame. What
    moved between the desktop's two dumps (the rolling balls, the target's
    pulse) never comes to rest, and two clocks never catch it at the same
    place: its box is not compared."""
    found = []
    first, second = desktop
    ours, later, theirs = flatten(first), flatten(second), flatten(web)
    if [path for path, _ in ours] != [path for path, _ in theirs]:
        return ["the scene graphs have other nodes"]
    scale = first["rect"][2] / 640
    for (path, a), (_, again), (_, b) in zip(ours, later, theirs):
        if a.get("text") != b.get("text") or a["visible"] != b["visible"]:
            found.append(f"{path}: {a.get('text')!r} {a['visible']} / {b.get('text')!r} {b['visible']}")
            continue
        if a["rect"] != again["rect"]:
            continue
        (ax, ay, aw, ah), (bx, by, bw, bh) = a["rect"], b["rect"]
        centres_apart = max(abs(ax + aw / 2 - bx - bw / 2), abs(ay + ah / 2 - by - bh / 2))
        sizes_apart = max(abs(aw - bw), abs(ah - bh))
        sizes_close = all(abs(p - q) <= max(8 * scale, 0.05 * p) for p, q in ((aw, bw), (ah, bh)))
        if centres_apart > 2 * scale + sizes_apart / 2 or not sizes_close:
            found.append(f"{path}: {a['rect']} / {b['rect']}")
    return found
