#!/usr/bin/env python3
"""Writes the tutorial menu's frame into movie.json, next to this script:
"Tutorial" after the frames already there, with its ten lesson buttons, and
the "Empty" frame left bare, as the popups over a match need it. Run
it after add_campaign_pages.py; running it again gives the same file. The
page's logic is C++ (game/frontend)."""

from add_room_pages import EDGE, GOLD, PANEL, PANEL_BOTTOM, TEXT, option, rect, text
from page_frames import extend_show, load_movie, on, page_frames, place_page_clips, save_movie

PAGES = ["Tutorial"]

# The lessons in the menu's order: button name and the key of its caption.
LESSONS = [("btnIntroduction", "Button_TutorialIntro"), ("btnMoveWalker", "Button_TutorialMoveWalker"),
           ("btnBuildHarvester", "Button_TutorialBuildHarvester"), ("btnSelfDestruct", "Button_TutorialSelfDestruct"),
           ("btnBuildArmory", "Button_TutorialBuildArmory"), ("btnBuildWalker", "Button_TutorialBuildWalker"),
           ("btnFireCannon", "Button_TutorialFireCannon"), ("btnBuildCannon", "Button_TutorialBuildCannon"),
           ("btnBuildAmmo", "Button_TutorialBuildAmmo"), ("btnBuildCarrier", "Button_TutorialBuildCarrier")]

BUTTON_W, BUTTON_H = 470, 64


# A locked lesson's face: dim whatever the pointer does.
LOCKED = {"fill": "#15191E", "border": "#2A2E33", "text": "#4A5058"}


def lesson_button(index, name, label):
    """A lesson in two columns of five, read down the left column first,
    with its number in a badge that stays when the lesson is locked. A locked
    lesson is still a button, so that its help line shows and its click
    reaches the page, which ignores it."""
    column, row = index // 5, index % 5
    x, y = 150 + column * 510, 150 + row * 86
    node = option(name, x, y, BUTTON_W, BUTTON_H, label, 20)
    node["children"] = [child for child in node["children"] if child["show"] != [3, 3]] + [
        {"name": name, "kind": "button", "box": [0, 0, BUTTON_W, BUTTON_H], "corner": 6, "borderWidth": 2,
         "text": label, "size": 20, "align": "centre", "looks": {"up": LOCKED, "over": LOCKED, "down": LOCKED},
         "show": [3, 3]},
    ]
    node["children"] += [
        {"name": "badge", "kind": "shape", "shape": "ellipse", "box": [12, 12, 40, 40], "fill": "#0A121D",
         "border": GOLD, "borderWidth": 2, "takesMouse": False},
        text("num", "$%d" % (index + 1), [12, 20, 40, 24], 18, GOLD, "centre", True) | {"takesMouse": False},
    ]
    return node


def tutorial():
    children = [
        text("txtHeading", "Button_Tutorial", [80, 60, 1120, 44], 34, TEXT, bold=True),
        rect("panel", [120, 126, 1040, 456], PANEL, PANEL_BOTTOM, EDGE, corner=14),
    ]
    children += [lesson_button(index, name, label) for index, (name, label) in enumerate(LESSONS)]
    return children


def main():
    movie = load_movie()
    root = movie["root"]
    frame = page_frames(root, PAGES)
    place_page_clips(root, frame, on(frame["Tutorial"], tutorial()))
    # The empty frame draws nothing: the tutorial's popups show over the
    # match through it, from the HUD movie underneath.
    for child in root["children"]:
        if child["name"] in ("backdrop", "hexes", "frmInfoBar") and child.get("show", [1, 1])[0] <= 1:
            extend_show(child, 2, frame["Tutorial"])
        elif child["name"] == "screenTitle" and child.get("show", [1, 1])[0] <= 1:
            child["show"] = [2, child["show"][1]]
    save_movie(movie)


if __name__ == "__main__":
    main()
