#!/usr/bin/env python3
"""Writes the scoreboards' frame and the online game room's member view into
movie.json, next to this script: "Scoreboards" with its board and filter
buttons, the two scroll arrows and ten score rows, and "GameRoomClientView",
the room as a member that joined sees it (title, countdown, turn time), both
after the frames already there. Run it after add_tutorial_pages.py; running it again gives the same file.
The pages' logic is C++ (game/frontend)."""

from add_room_pages import (DIM, EDGE, GOLD, PANEL, PANEL_BOTTOM, STRIP_Y, TEXT, option, rect, text)
from page_frames import extend_show, load_movie, on, page_frames, place_page_clips, save_movie

PAGES = ["Scoreboards", "GameRoomClientView"]

BOARDS = [("btnGlobal", "Label_Overall"), ("btn2Player", "Label_2Player"), ("btn3Player", "Label_3Player"),
          ("btn4Player", "Label_4Player")]
FILTERS = [("btnAll", "Label_All"), ("btnFriends", "Label_Friends")]

ROW_X, ROW_Y, ROW_W, ROW_H = 120, 196, 1040, 36
# Column boxes inside a row: rank, name, skill points, matches played.
COLUMNS = [("txtRank", "Label_Rank", 16, 110, "right"), ("txtOnlineID", "$", 160, 480, "left"),
           ("txtSkillpoints", "Label_SkillPoints", 660, 180, "right"), ("txtPlayed", "Label_Played", 860, 160, "right")]


def score_row(number):
    """A row clip with the frames the page sends it to; its four texts are
    set by the page and shown literally."""
    frames = {"NotHighlightedNotSelected": 1, "HighlightedNotSelected": 2}
    children = [rect("plain", [0, 0, ROW_W, ROW_H - 4], PANEL, PANEL_BOTTOM, EDGE, 6) | {"show": [1, 1]},
                rect("lit", [0, 0, ROW_W, ROW_H - 4], "#6B5422", "#3E2F12", GOLD, 6) | {"show": [2, 2]}]
    for name, _, x, w, align in COLUMNS:
        children.append(text(name, "", [x, 5, w, 24], 18, TEXT, align) | {"takesMouse": False})
    return {"name": "lblScoreLine%d" % number, "kind": "clip", "x": ROW_X, "y": ROW_Y + (number - 1) * ROW_H,
            "frameCount": 2, "autoPlay": False, "labels": frames,
            "actions": [{"frame": 1, "stop": True}, {"frame": 2, "stop": True}], "children": children}


def scoreboards():
    children = [text("txtHeading", "Button_Scoreboards", [80, 50, 1120, 44], 34, TEXT, bold=True)]
    for index, (name, label) in enumerate(BOARDS):
        children.append(option(name, 120 + index * 170, 106, 160, 44, label, 17))
    for index, (name, label) in enumerate(FILTERS):
        children.append(option(name, 840 + index * 160, 106, 150, 44, label, 17))
    for name, label, x, w, align in COLUMNS:
        if label != "$":
            children.append(text("lbl" + name[3:], label, [ROW_X + x, 166, w, 24], 16, DIM, align))
    children += [score_row(number) for number in range(1, 11)]
    children.append(option("ScrollUp", 1176, ROW_Y, 60, 160, "$▲", 22))
    children.append(option("ScrollDown", 1176, ROW_Y + 196, 60, 160, "$▼", 22))
    return children


def client_view():
    """The member's room: the seats and the map are the shared clips; the
    turn time is a text, as only the host changes it."""
    return [
        text("txtRoomTitle", "Label_GameRoom", [80, 60, 600, 50], 36, TEXT, bold=True),
        text("txtCountdown", "$", [680, 72, 540, 30], 20, GOLD, "right", True),
        text("txtTimeLabel", "Label_TurnTime", [80, STRIP_Y + 11, 150, 24], 18, DIM),
        text("txtTimeLimit", "", [232, STRIP_Y + 11, 440, 24], 18, TEXT),
    ]


def main():
    movie = load_movie()
    root = movie["root"]
    frame = page_frames(root, PAGES)
    pages = on(frame["Scoreboards"], scoreboards()) + on(frame["GameRoomClientView"], client_view())
    place_page_clips(root, frame, pages)
    # The backdrop and the info bar stand behind every page.
    for child in root["children"]:
        shown = child.get("show", [1, 1])
        # (The splash's own backdrop, on its frame alone, stays there.)
        if child["name"] in ("backdrop", "hexes", "frmInfoBar") and shown[0] == 2 and shown[1] > 2:
            extend_show(child, 2, frame["GameRoomClientView"])
    save_movie(movie)


if __name__ == "__main__":
    main()
