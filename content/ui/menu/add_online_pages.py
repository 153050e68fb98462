#!/usr/bin/env python3
"""Writes the online pages' frames into movie.json, next to this script:
"RoomBrowser" (the four filter buttons, the room counter and the popups that
set the filters) and "AcceptInvite" (the backdrop alone, under the large
dialog) after the frames already there. Run it after add_tutorial_pages.py;
running it again gives the same file. The pages' logic is C++
(game/frontend/online)."""

import copy

from add_room_pages import (DIM, EDGE, GOLD, PANEL, PANEL_BOTTOM, STATES, TEXT, looks, option, rect, text)
from page_frames import extend_show, load_movie, on, page_frames, place_page_clips, save_movie

PAGES = ["RoomBrowser", "AcceptInvite"]
POPUP_FRAMES = ["NoDialog", "GametypeDialog", "PlayerAmountDialog", "MapDialog", "CharacterDialog"]

# The filters: label key, button name and the text it starts with.
FILTERS = [("Label_FilterGameType", "btnGameType", "Button_Friendly"),
           ("Label_FilterPlayers", "btnPlayerAmount", "Button_AnyPlayerAmount"),
           ("Label_FilterMap", "btnMap", "Button_AnyMap"),
           ("Label_FilterFaction", "btnCharacter", "Button_AnyCharacter")]

FILTER_X, FILTER_Y, FILTER_W, FILTER_H, FILTER_STEP = 460, 150, 420, 56, 76


def filter_button(name, x, y, w, h, label):
    """A filter button: the frames NotSet, Set and Unavailable, with the
    "txt" text the page writes the filter's value into over every frame."""
    frames = {state: index + 1 for index, state in enumerate(STATES)}
    return {"name": name, "kind": "clip", "x": x, "y": y, "frameCount": len(STATES), "autoPlay": False,
            "labels": frames, "actions": [{"frame": f, "stop": True} for f in frames.values()],
            "children": [
                {"name": name, "kind": "button", "box": [0, 0, w, h], "corner": 6, "borderWidth": 2, "text": "",
                 "size": 20, "looks": looks("#1C2C40", "#3E5670"), "show": [1, 2]},
                rect("off", [0, 0, w, h], "#15191E", border="#2A2E33", corner=6) | {"show": [3, 3]},
                text("txt", label, [0, h / 2 - 13, w, 26], 20, TEXT, "centre", True) | {"takesMouse": False},
            ]}


def arrow_button(name, x, y, label):
    return {"name": name, "kind": "clip", "x": x, "y": y, "children": [
        {"name": name, "kind": "button", "box": [0, 0, 56, 48], "corner": 6, "borderWidth": 2, "text": label,
         "size": 22, "bold": True, "align": "centre", "looks": looks("#1C2C40", "#3E5670")}]}


def popup(name, frame, w, h, children):
    """A popup panel centred on the stage, shown on its frame of the popups
    clip."""
    x, y = (1280 - w) // 2, (720 - h) // 2 - 20
    return {"name": name, "kind": "clip", "x": x, "y": y, "show": [frame, frame],
            "children": [rect("panel", [0, 0, w, h], PANEL, PANEL_BOTTOM, GOLD, corner=12)] + children}


def choices(entries, w, top=24):
    """A row of option buttons across a popup."""
    gap = 12
    width = (w - 24 - gap * (len(entries) - 1)) // len(entries)
    return [option(name, 12 + index * (width + gap), top, width, 56, label, 18)
            for index, (name, label) in enumerate(entries)]


def popups(map_info):
    frames = {label: index + 1 for index, label in enumerate(POPUP_FRAMES)}
    shown = [frames["GametypeDialog"], frames["CharacterDialog"]]
    backdrop = {"name": "frmRoomBrowserPopups", "kind": "button", "box": [-1280, -720, 3840, 2160], "corner": 0,
                "borderWidth": 0, "text": "", "size": 1, "show": shown,
                "looks": {state: {"fill": "#000000A0", "border": "#00000000", "text": TEXT}
                          for state in ("up", "over", "down")}}
    grid = copy.deepcopy(map_info)
    grid.update(x=10, y=84)
    grid.pop("visible", None)
    grid.pop("show", None)
    any_map = option("btnAny", 10, 14, 500, 56, "Button_AnyMap", 18)
    character = {"name": "frmCharacter", "kind": "clip", "x": 0, "y": 0, "children": choices(
        [("character1", "Label_Empire"), ("character2", "Label_Freemen"), ("character3", "Label_Cartel"),
         ("character4", "Label_Pirates")], 720)}
    return {"name": "frmRoomBrowserPopups", "kind": "clip", "x": 0, "y": 0, "frameCount": len(frames),
            "autoPlay": False, "labels": frames, "actions": [{"frame": f, "stop": True} for f in frames.values()],
            "children": [
                backdrop,
                popup("popupGametype", frames["GametypeDialog"], 480, 104,
                      choices([("btnFriendly", "Button_Friendly"), ("btnRanked", "Button_Ranked")], 480)),
                popup("popupPlayerAmount", frames["PlayerAmountDialog"], 640, 104,
                      choices([("btnAny", "Button_AnyPlayerAmount"), ("btnTwo", "$2"), ("btnThree", "$3"),
                               ("btnFour", "$4")], 640)),
                popup("popupMap", frames["MapDialog"], 520, 514, [any_map, grid]),
                popup("popupCharacter", frames["CharacterDialog"], 720, 184,
                      [character, option("btnAny", 12, 104, 696, 56, "Button_AnyCharacter", 18)]),
            ]}


def room_browser(map_info):
    children = [
        text("txtHeading", "Button_JoinGame", [80, 60, 1120, 44], 34, TEXT, bold=True),
        rect("panel", [200, 126, 880, 470], PANEL, PANEL_BOTTOM, EDGE, corner=14),
    ]
    for index, (label, name, value) in enumerate(FILTERS):
        y = FILTER_Y + index * FILTER_STEP
        children.append(text("lbl" + name[3:], label, [230, y + 15, 220, 26], 20, DIM))
        children.append(filter_button(name, FILTER_X, y, FILTER_W, FILTER_H, value))
    counter_y = FILTER_Y + 4 * FILTER_STEP + 20
    children += [
        rect("rule", [230, counter_y - 12, 820, 2], EDGE, corner=0),
        text("lblRooms", "Label_Rooms", [230, counter_y + 11, 220, 26], 20, DIM),
        arrow_button("btnPreviousRoom", FILTER_X, counter_y, "$<"),
        text("txtRoomNumber", "$0 / 0", [FILTER_X + 66, counter_y + 11, FILTER_W - 132, 26], 22, GOLD, "centre",
             True),
        arrow_button("btnNextRoom", FILTER_X + FILTER_W - 56, counter_y, "$>"),
        text("lblMapInfo", "$", [230, counter_y + 60, 400, 24], 18, DIM) | {"visible": False},
        text("lblRoomInfo", "$", [650, counter_y + 60, 400, 24], 18, DIM) | {"visible": False},
        popups(map_info),
    ]
    return children


def main():
    movie = load_movie()
    root = movie["root"]
    frame = page_frames(root, PAGES)
    map_info = next(child for child in root["children"] if child["name"] == "frmMapInfo")
    place_page_clips(root, frame, on(frame["RoomBrowser"], room_browser(map_info)))
    # The backdrop stands behind both pages; the info bar serves the browser
    # only: the accept-invite page shows the large dialog alone.
    for child in root["children"]:
        if child["name"] in ("backdrop", "hexes") and child.get("show", [1, 1])[1] >= frame["RoomBrowser"] - 1:
            extend_show(child, 2, frame["AcceptInvite"])
        elif child["name"] == "frmInfoBar":
            extend_show(child, 2, frame["RoomBrowser"])
    save_movie(movie)


if __name__ == "__main__":
    main()
