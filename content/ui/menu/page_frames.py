"""What the menu-page scripts share: reading and writing movie.json, and the
root frames and clips of a script's own pages.

Each script owns some pages of the root timeline. Its first run gives them
labelled stopping frames after the frames already there and places their clips
before the shared screen title; a later run finds the frames, rebuilds the
clips where they stand and leaves every other frame alone, so running a script
again on its own output gives the same file.

A script writes movie.json next to it, or the file named by its one argument
(the test that runs each script twice does so on a copy)."""

import json
import os
import sys

MOVIE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "movie.json")


def movie_path():
    return sys.argv[1] if len(sys.argv) > 1 else MOVIE


def load_movie():
    with open(movie_path(), encoding="utf-8") as file:
        return json.load(file)


def save_movie(movie):
    with open(movie_path(), "w", encoding="utf-8") as file:
        json.dump(movie, file, indent=1, ensure_ascii=False)
        file.write("\n")


def on(frame, children):
    return [dict(child, show=[frame, frame]) for child in children]


def has_pages(root, pages):
    return all(label in root.get("labels", {}) for label in pages)


def page_frames(root, pages):
    """The frame of each page: the frames labelled so on a movie that has
    them all, else labelled stopping frames appended after the root's others
    (the pages' earlier labels dropped first)."""
    labels = dict(root.get("labels", {}))
    if all(label in labels for label in pages):
        return {label: labels[label] for label in pages}
    for label in pages:
        labels.pop(label, None)
    first = max(labels.values()) + 1
    frame = {label: first + index for index, label in enumerate(pages)}
    labels.update(frame)
    root["labels"] = labels
    root["frameCount"] = max(labels.values())
    stops = {action["frame"] for action in root.get("actions", []) if action.get("stop")}
    root["actions"] = sorted(root.get("actions", []) + [{"frame": f, "stop": True}
                                                        for f in frame.values() if f not in stops],
                             key=lambda action: action["frame"])
    return frame


def place_page_clips(root, frame, clips):
    """Places the pages' clips among the root's children: in place of the
    clips of the same names shown on those frames alone (an earlier run's),
    else before the shared screen title. Clips another script placed on these
    frames stay."""
    ours = set(frame.values())
    names = {clip["name"] for clip in clips}

    def earlier(child):
        shown = child.get("show")
        return child["name"] in names and bool(shown) and shown[0] in ours and shown[1] in ours

    at = next((index for index, child in enumerate(root["children"]) if earlier(child)), None)
    root["children"] = [child for child in root["children"] if not earlier(child)]
    if at is None:
        at = [child["name"] for child in root["children"]].index("screenTitle")
    root["children"][at:at] = clips
    return at


def extend_show(child, first, last):
    """Lets a clip shown from `first` show up to `last` at least; a later
    script's own frames further on stay covered."""
    child["show"] = [first, max(last, child.get("show", [first, first])[1])]
