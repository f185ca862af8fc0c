"""The desktop's headless run of the same inputs, for comparing scene graphs."""

import json
import os
import subprocess
import tempfile


def headless_dump(program, taps, dump_at, options):
    """Runs the desktop program headless with a tap at each (seconds, x, y)
    and gives its dump at dump_at seconds."""
    with tempfile.TemporaryDirectory(prefix="lumidrift-headless-") as folder:
        script = os.path.join(folder, "taps.txt")
        dump = os.path.join(folder, "tree.json")
        with open(script, "w") as lines:
            for seconds, x, y in taps:
                lines.write(f"{seconds} tap {x} {y}\n")
            lines.write(f"{dump_at} dump {dump}\n{dump_at} quit\n")
        subprocess.run([program, "--headless", "--script", script, "--data-dir",
                        os.path.join(folder, "data"), *options],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        with open(dump) as tree:
            return json.load(tree)


def flatten(node, path="", out=None):
    out = [] if out is None else out
    out.append((path + "/" + node["kind"] + ":" + (node.get("name") or ""), node))
    for index, child in enumerate(node["children"]):
        flatten(child, f"{path}/{index}", out)
    return out


def differences(desktop, web):
    """What differs between two dumps at rest: the nodes, their texts and
    visibility exactly; boxes by their centres (2 px) and sizes (8 px or 5 %,
    the more), since stb_truetype and FreeType measure a script font a few
    pixels apart and the about button pulses. The balls roll for ever, and
    two runs on two clocks never catch them at the same place: their boxes
    are not compared."""
    found = []
    ours, theirs = flatten(desktop), flatten(web)
    if [path for path, _ in ours] != [path for path, _ in theirs]:
        return ["the scene graphs have other nodes"]
    for (path, a), (_, b) in zip(ours, theirs):
        if a.get("text") != b.get("text") or a["visible"] != b["visible"]:
            found.append(f"{path}: {a.get('text')!r} {a['visible']} / {b.get('text')!r} {b['visible']}")
            continue
        if (a.get("name") or "").startswith("ball"):
            continue
        (ax, ay, aw, ah), (bx, by, bw, bh) = a["rect"], b["rect"]
        centres_apart = max(abs(ax + aw / 2 - bx - bw / 2), abs(ay + ah / 2 - by - bh / 2))
        sizes_close = all(abs(p - q) <= max(8, 0.05 * p) for p, q in ((aw, bw), (ah, bh)))
        if centres_apart > 2 or not sizes_close:
            found.append(f"{path}: {a['rect']} / {b['rect']}")
    return found
