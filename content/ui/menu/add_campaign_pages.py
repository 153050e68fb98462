#!/usr/bin/env python3
"""Writes the campaign map's and the campaign story's frames into movie.json,
next to this script: "Campaign" and "CampaignStory" after the frames already
there, and the clips shown on them. Run it after add_help_pages.py; running
it again gives the same file. The pages' logic is C++ (game/frontend)."""

import os
import re

from add_room_pages import (DIM, EDGE, GOLD, PANEL, PANEL_BOTTOM, TEXT, looks, option, plain_button, rect, text)
from page_frames import load_movie, on, page_frames, place_page_clips, save_movie

HERE = os.path.dirname(os.path.abspath(__file__))
CAMPAIGN = os.path.join(HERE, "..", "..", "levels", "campaign.txt")

PAGES = ["Campaign", "CampaignStory"]

# Each campaign's word in the map's frame names and its faction's colour.
CAMPAIGNS = [("freemen", "#D89A3A"), ("pirates", "#3C6CC4"), ("cartel", "#3C8C5A"), ("empire", "#C43C3C")]
# The six maps of a campaign along a winding road (centres, stage units).
ROAD = [(190, 470), (370, 300), (560, 450), (750, 280), (930, 440), (1090, 270)]
MAP_W, MAP_H = 168, 56


def campaign_levels():
    """The level names of the campaign table, in order."""
    levels = []
    with open(CAMPAIGN, encoding="utf-8") as file:
        for line in file:
            line = line.split("#", 1)[0].strip()
            if line:
                levels.append(line.split()[0])
    return levels


def segment(name, a, b, colour, width, shown):
    """A straight road piece from a to b drawn as a row of dots."""
    (x0, y0), (x1, y1) = a, b
    steps = 9
    dots = []
    for i in range(1, steps):
        x = x0 + (x1 - x0) * i / steps
        y = y0 + (y1 - y0) * i / steps
        dots.append({"name": name, "kind": "shape", "shape": "ellipse",
                     "box": [round(x - width / 2), round(y - width / 2), width, width], "fill": colour,
                     "show": shown})
    return dots


def map_clip(number, level, x, y, campaign):
    """Map button "mapN" with its level's short name, and the tooltip under
    it (frames Unlocked and Locked) that the page writes the points into."""
    first, last = campaign * 6 + 1, campaign * 6 + 6
    tooltip = {"name": "tooltip", "kind": "clip", "x": 14, "y": MAP_H + 6, "frameCount": 2, "autoPlay": False,
               "labels": {"Unlocked": 1, "Locked": 2}, "actions": [{"frame": 1, "stop": True},
                                                                   {"frame": 2, "stop": True}],
               "children": [
                   rect("face", [0, 0, MAP_W - 28, 30], "#1A2A1C", border=GOLD, corner=8) | {"show": [1, 1]},
                   rect("face", [0, 0, MAP_W - 28, 30], "#1A1D22", border="#59636F", corner=8)
                   | {"show": [2, 2]},
                   {"name": "lockBody", "kind": "shape", "box": [10, 12, 14, 12], "fill": "#8A939E", "corner": 2,
                    "show": [2, 2]},
                   {"name": "lockRing", "kind": "shape", "shape": "ellipse", "box": [12, 4, 10, 14],
                    "fill": "#00000000", "border": "#8A939E", "borderWidth": 2, "show": [2, 2]},
                   text("txt", "$", [28, 4, MAP_W - 64, 22], 17, GOLD, "centre", True) | {"takesMouse": False},
               ]}
    name = "map%d" % number
    return {"name": name, "kind": "clip", "x": x - MAP_W // 2, "y": y - MAP_H // 2, "show": [first, last],
            "children": [
                {"name": name, "kind": "button", "box": [0, 0, MAP_W, MAP_H], "corner": 12, "borderWidth": 2,
                 "text": "Level_%s_Short" % level, "size": 18, "bold": True, "align": "centre",
                 "looks": looks("#1C2C40", "#3E5670")},
                tooltip,
            ]}


def maps_clip():
    levels = campaign_levels()
    frames, children = {}, []
    for campaign, (word, colour) in enumerate(CAMPAIGNS):
        first, last = campaign * 6 + 1, campaign * 6 + 6
        for step in range(1, 7):
            frames[word + str(step)] = campaign * 6 + step
        children.append(rect("land", [70, 112, 1140, 500], colour + "33", "#09111BF0", colour, corner=18)
                         | {"show": [first, last]})
        children.append(text("txtCampaign", "Label_" + word.capitalize(), [96, 124, 700, 34], 26, colour,
                             bold=True) | {"show": [first, last]})
        # The road: dim all along, gold up to the map of the progress step.
        for index in range(5):
            children += segment("road", ROAD[index], ROAD[index + 1], "#3E5670", 10, [first, last])
            children += segment("roadDone", ROAD[index], ROAD[index + 1], GOLD, 10,
                                [campaign * 6 + index + 2, last])
    # Highlights the movie can pulse over a map; the page hides them.
    for index in range(25):
        campaign = min(index // 6, 3)
        x, y = ROAD[index % 6] if index < 24 else ROAD[5]
        children.append({"name": "hlt%d" % index, "kind": "image",
                         "box": [x - 130, y - 80, 260, 160],
                         "image": {"width": 64, "height": 32, "top": GOLD + "70", "bottom": GOLD + "00",
                                   "radial": True},
                         "show": [campaign * 6 + 1, campaign * 6 + 6]})
    for level in range(24):
        campaign = level // 6
        x, y = ROAD[level % 6]
        children.append(map_clip(level + 1, levels[level], x, y, campaign))
    children += [
        text("txtEmoLabel", "Label_TotalEmoPoints", [820, 126, 300, 30], 20, DIM, "right"),
        text("currentEmoPoints", "$", [1124, 122, 70, 34], 26, GOLD, "right", True),
    ]
    return {"name": "maps", "kind": "clip", "x": 0, "y": 0, "frameCount": 24, "autoPlay": False,
            "labels": frames, "actions": [{"frame": f, "stop": True} for f in range(1, 25)],
            "children": children}


def campaign():
    return [
        text("txtHeading", "Button_Campaign", [80, 60, 1120, 44], 34, TEXT, bold=True),
        maps_clip(),
        option("btnPrevious", 80, 566, 200, 44, "Button_PreviousCampaign", 18),
        option("btnNext", 1000, 566, 200, 44, "Button_NextCampaign", 18),
    ]


# The eight story pictures, in the frame names as stored.
STORIES = [("FreemenIntro", "#D89A3A"), ("FreemenOuttro", "#D89A3A"), ("PirateIntro", "#3C6CC4"),
           ("PirateOuttro", "#3C6CC4"), ("CartelIntro", "#3C8C5A"), ("CartelOuttro", "#3C8C5A"),
           ("EmpireIntro", "#C43C3C"), ("EmpireOuttro", "#C43C3C")]


def story_popup():
    children = [rect("panel", [0, 0, 1000, 470], "#101B2A", "#09111B", GOLD, corner=16)]
    for index, (_, colour) in enumerate(STORIES):
        frame = index + 1
        outro = index % 2 == 1
        children += [
            {"name": "banner", "kind": "image", "box": [20, 20, 240, 430],
             "image": {"width": 32, "height": 64, "top": colour + "FF", "bottom": "#0A121DFF"},
             "show": [frame, frame]},
            {"name": "emblem", "kind": "shape", "shape": "ellipse", "box": [70, 90, 140, 140], "fill": colour,
             "fillBottom": "#10141A", "border": GOLD if outro else "#EDE6D2", "borderWidth": 4,
             "show": [frame, frame]},
        ]
    children += [
        text("txtTitle", "$", [290, 24, 680, 40], 28, GOLD, bold=True),
        rect("rule", [290, 70, 200, 3], GOLD, corner=0),
        text("txtStory", "$", [290, 90, 680, 290], 21, TEXT) | {"wrap": True},
        plain_button("btnContinue", 740, 398, 230, 50, "Button_Continue", 22),
    ]
    return {"name": "storyPopup", "kind": "clip", "x": 140, "y": 110, "frameCount": len(STORIES),
            "autoPlay": False, "labels": {label: index + 1 for index, (label, _) in enumerate(STORIES)},
            "actions": [{"frame": f, "stop": True} for f in range(1, len(STORIES) + 1)],
            "children": children}


def campaign_results():
    rows = [("Label_EmoPointsBefore", "txtBefore"), ("Label_EmoPointsNow", "txtNow"),
            ("Label_TotalEmoPoints", "txtTotal")]
    children = []
    for index, (label, field) in enumerate(rows):
        y = index * 64
        children += [text("lbl" + field, label, [0, y, 380, 34], 24, TEXT),
                     text(field, "$", [390, y, 260, 34], 26, GOLD, "left", True)]
    return {"name": "campaignResults", "kind": "clip", "x": 430, "y": 210, "visible": False,
            "children": children}


def campaign_story():
    return [story_popup(), campaign_results()]


def main():
    movie = load_movie()
    root = movie["root"]
    frame = page_frames(root, PAGES)
    pages = on(frame["Campaign"], campaign()) + on(frame["CampaignStory"], campaign_story())
    place_page_clips(root, frame, pages)
    save_movie(movie)


if __name__ == "__main__":
    main()
