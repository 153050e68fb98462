#!/usr/bin/env python3
"""Writes the ready prompt's minimap frames into movie.json, next to this
script: a first frame that shows no map (the overlay goes there before it
names the room's map, so a map the clip does not know leaves it blank), then
one frame per room map, labelled with the map's name in capitals, showing the
map's number within its player count and its short name, as the game room's
map cells do. Run again, it rebuilds the clip in place."""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "menu"))

from add_room_pages import room_maps  # noqa: E402

GOLD = "#E0B354"
TEXT = "#EDE6D2"


def text(name, value, box, size, colour, bold=False, **extra):
    node = {"name": name, "kind": "text", "box": box, "text": value, "size": size, "colour": colour,
            "align": "centre", "font": "$NormalFont"}
    if bold:
        node["bold"] = True
    node.update(extra)
    return node


def minimap(old):
    names = room_maps()
    frames = {level.upper(): index + 2 for index, level in enumerate(names)}
    box = next(c for c in old["children"] if c["name"] == "frame")
    children = [box | {"show": [2, len(names) + 1]}]
    for index, level in enumerate(names):
        shown = {"show": [index + 2, index + 2]}
        children.append(text("txtNumber", "$%02d" % (index % 12 + 1), [0, 12, 110, 38], 30, GOLD, True, **shown))
        children.append(text("txtName", "Level_%s_Short" % level, [6, 56, 98, 46], 14, TEXT, wrap=True, **shown))
    return {"name": "minimap", "kind": "clip", "x": old["x"], "y": old["y"], "frameCount": len(names) + 1,
            "autoPlay": False, "labels": frames,
            "actions": [{"frame": f, "stop": True} for f in range(1, len(names) + 2)],
            "children": children}


def main():
    path = os.path.join(HERE, "movie.json")
    with open(path, encoding="utf-8") as file:
        movie = json.load(file)
    indicator = next(c for c in movie["root"]["children"] if c["name"] == "indicator")
    panel = next(c for c in indicator["children"] if c["name"] == "indicatorPanel")
    at = [c["name"] for c in panel["children"]].index("minimap")
    panel["children"][at] = minimap(panel["children"][at])
    with open(path, "w", encoding="utf-8") as out:
        json.dump(movie, out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
