"""The desktop's headless run of the same inputs, for comparing scene graphs."""

import json
import os
import subprocess
import tempfile


# How long after its dump the desktop is looked at again, to see what never
# comes to rest. A single second look is not enough: a turning icon's box
# grows and shrinks symmetrically, so two looks can catch it at mirrored
# angles with the same box. No mirror fits three offsets apart like these.
LATER_LOOKS = (0.13, 0.37, 0.61)


def headless_dump(program, taps, dump_at, options):
    """Runs the desktop program headless with a tap at each (seconds, x, y)
    and gives its dumps at dump_at seconds and at each later look."""
    return run_headless(program, [f"{seconds} tap {x} {y}" for seconds, x, y in taps], dump_at,
                        options)


def run_headless(program, script_lines, dump_at, options):
    """Runs the desktop program headless on the script's lines, in a fresh
    data folder, and gives its dumps at dump_at seconds and at each later look."""
    with tempfile.TemporaryDirectory(prefix="lumidrift-headless-") as folder:
        script = os.path.join(folder, "script.txt")
        times = [dump_at] + [dump_at + offset for offset in LATER_LOOKS]
        dumps = [os.path.join(folder, f"look-{index}.json") for index in range(len(times))]
        with open(script, "w") as lines:
            for line in script_lines:
                lines.write(line + "\n")
            for at, dump in zip(times, dumps):
                lines.write(f"{at:.2f} dump {dump}\n")
            lines.write(f"{times[-1]:.2f} quit\n")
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
    """What differs between the desktop's looks and the page's at rest:
    the nodes, their texts and visibility exactly; boxes by their sizes (8 px
    or 5 %, the more, since FreeType and stb_truetype measure glyphs a little
    apart and kern only mostly alike) and their centres (2 px, and half what
    the sizes differ by, since a text grows from its anchor), in pixels of a
    640-wide frame. What
    moved between the desktop's looks (the rolling balls, the dot's pulse,
    the turning icons) never comes to rest, and two clocks never catch it at
    the same place: its box is not compared."""
    found = []
    first, *later = desktop
    ours, theirs = flatten(first), flatten(web)
    looks = [{path: node["rect"] for path, node in flatten(tree)} for tree in later]
    if [path for path, _ in ours] != [path for path, _ in theirs]:
        return ["the scene graphs have other nodes"]
    scale = first["rect"][2] / 640
    for (path, a), (_, b) in zip(ours, theirs):
        if a.get("text") != b.get("text") or a["visible"] != b["visible"]:
            found.append(f"{path}: {a.get('text')!r} {a['visible']} / {b.get('text')!r} {b['visible']}")
            continue
        if any(look.get(path) != a["rect"] for look in looks):
            continue
        (ax, ay, aw, ah), (bx, by, bw, bh) = a["rect"], b["rect"]
        centres_apart = max(abs(ax + aw / 2 - bx - bw / 2), abs(ay + ah / 2 - by - bh / 2))
        sizes_apart = max(abs(aw - bw), abs(ah - bh))
        sizes_close = all(abs(p - q) <= max(8 * scale, 0.05 * p) for p, q in ((aw, bw), (ah, bh)))
        if centres_apart > 2 * scale + sizes_apart / 2 or not sizes_close:
            found.append(f"{path}: {a['rect']} / {b['rect']}")
    return found
