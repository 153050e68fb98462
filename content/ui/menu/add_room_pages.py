#!/usr/bin/env python3
"""Writes the game room's and the post-game pages' frames into movie.json,
next to this script: "GameRoom", "PostGameFinished" and "PostGameInProgress"
after the frames of add_pages.py, the clips shown on them, and the buttons the
game room needs inside the shared map panel and player slots, with the map
panel a member sees on "GameRoomClientView" once that frame exists. Run it
after add_pages.py. Run again on a movie that already has these frames, it rebuilds
their clips where they stand and leaves the later scripts' frames alone, so a
change to these pages needs this script alone.
The pages' logic is C++ (game/frontend)."""

import json
import os

from page_frames import has_pages, load_movie, on, page_frames, place_page_clips, save_movie

HERE = os.path.dirname(os.path.abspath(__file__))

GOLD = "#E0B354"
TEXT = "#EDE6D2"
DIM = "#9FB0C0"
PANEL = "#0F1A28E6"
PANEL_BOTTOM = "#09111BF0"
EDGE = "#2E4258"

PAGES = ["GameRoom", "PostGameFinished", "PostGameInProgress"]
STATES = ["NotSet", "Set", "Unavailable"]


def text(name, value, box, size=18, colour=TEXT, align="left", bold=False):
    node = {"name": name, "kind": "text", "box": box, "text": value, "size": size, "colour": colour,
            "align": align, "font": "$NormalFont"}
    if bold:
        node["bold"] = True
    return node


def rect(name, box, fill, bottom=None, border=None, corner=8):
    node = {"name": name, "kind": "shape", "box": box, "fill": fill, "corner": corner}
    if bottom:
        node["fillBottom"] = bottom
    if border:
        node["border"] = border
        node["borderWidth"] = 2
    return node


def looks(up_fill, up_border):
    return {"up": {"fill": up_fill, "fillBottom": "#122032", "border": up_border, "text": TEXT},
            "over": {"fill": "#2E4A6B", "fillBottom": "#1D3350", "border": GOLD, "text": "#FFFFFF"},
            "down": {"fill": GOLD, "fillBottom": "#B3832E", "border": "#F3D58A", "text": "#1A1408"}}


def option(name, x, y, w, h, label, size=18):
    """A button clip with the frames NotSet, Set and Unavailable; the button
    inside carries the clip's name, so its events name it."""
    frames = {state: index + 1 for index, state in enumerate(STATES)}
    return {"name": name, "kind": "clip", "x": x, "y": y, "frameCount": len(STATES), "autoPlay": False,
            "labels": frames, "actions": [{"frame": f, "stop": True} for f in frames.values()],
            "children": [
                {"name": name, "kind": "button", "box": [0, 0, w, h], "corner": 6, "borderWidth": 2,
                 "text": label, "size": size, "bold": True, "align": "centre",
                 "looks": looks("#1C2C40", "#3E5670"), "show": [1, 1]},
                {"name": name, "kind": "button", "box": [0, 0, w, h], "corner": 6, "borderWidth": 2,
                 "text": label, "size": size, "bold": True, "align": "centre",
                 "looks": looks("#6B5422", GOLD), "show": [2, 2]},
                rect("off", [0, 0, w, h], "#15191E", border="#2A2E33", corner=6) | {"show": [3, 3]},
                text("txt", label, [0, h / 2 - 11, w, 22], size, "#4A5058", "centre") | {"show": [3, 3]},
            ]}


def plain_button(name, x, y, w, h, label, size=22):
    """A button clip with a "txt" text over it, as the results page names it."""
    return {"name": name, "kind": "clip", "x": x, "y": y, "children": [
        {"name": name, "kind": "button", "box": [0, 0, w, h], "corner": 8, "borderWidth": 2, "text": "",
         "size": size, "align": "centre", "looks": looks("#1C2C40", "#3E5670")},
        text("txt", label, [0, h / 2 - 14, w, 28], size, TEXT, "centre", True) | {"takesMouse": False},
    ]}


# The seats' menus start where the map panel does (the seats stand at 80).
MENU_X = 640


def slot_buttons(slot_clip, number):
    """The seat's own button under its texts, and the option buttons of its
    three menus."""
    children = slot_clip["children"]
    name = "playerSlot%d" % number
    if not any(c["name"] == name for c in children):
        children.insert(1, {"name": name, "kind": "button", "box": [0, 0, 600, 100], "corner": 10,
                            "borderWidth": 0, "text": "", "size": 1,
                            "looks": {"up": {"fill": "#00000000", "border": "#00000000", "text": TEXT},
                                      "over": {"fill": "#FFFFFF10", "border": GOLD, "text": TEXT},
                                      "down": {"fill": "#E0B35420", "border": GOLD, "text": TEXT}}})
    menus = {
        "setPlayerType": [("btnLocalPlayer", "Label_LocalPlayer"), ("btnCPUPlayer", "Label_CpuPlayer"),
                          ("btnOnlinePlayer", "Label_OnlinePlayer"), ("btnClearSlot", "Label_ClearSlot")],
        "setCPUPlayer": [("btnBeginner", "Button_Beginner"), ("btnSkilled", "Button_Skilled"),
                         ("btnExpert", "Button_Expert")],
        "selectCharacter": [("character1", "Label_Empire"), ("character2", "Label_Freemen"),
                            ("character3", "Label_Cartel"), ("character4", "Label_Pirates")],
    }
    for menu in children:
        if menu["name"] == "setOnlinePlayer":
            menu["x"] = MENU_X
        if menu["name"] not in menus:
            continue
        entries = menus[menu["name"]]
        width = 480 // len(entries)
        # Beside the seat, over the map panel and as wide as it.
        menu["x"] = MENU_X
        menu["children"] = [c for c in menu["children"] if c["name"] == "menu"]
        menu["children"][0]["box"] = [0, 0, 500, 100]
        for index, (option_name, label) in enumerate(entries):
            menu["children"].append(option(option_name, 10 + index * width, 25, width - 8, 50, label, 15))
        menu["visible"] = False


def room_maps():
    """The room maps' names in levels-table order (content/levels/rooms.txt):
    twelve for two players, twelve for three, twelve for four."""
    path = os.path.join(HERE, "..", "..", "levels", "rooms.txt")
    with open(path, encoding="utf-8") as file:
        names = [line.strip() for line in file if line.strip() and not line.startswith("#")]
    assert len(names) == 36, path
    return names


def map_cell_face(name, x, y, maps, selectable):
    """What a cell shows of its map, above its button: the cell's number and
    the short name of the map in it, one frame per player count, labelled
    with the map's name in capitals (the room sends the cell there). A locked
    cell covers the button with its own dim face."""
    frames = {level.upper(): index + 1 for index, level in enumerate(maps)}
    colour = TEXT if selectable else "#66707C"
    children = [] if selectable else [rect("locked", [0, 0, 106, 106], "#15191E", border="#2A2E33", corner=6)]
    children.append(text("txtNumber", "$" + name[-2:], [0, 14, 106, 24], 18, colour, "centre", True))
    children += [text("txtName", "Level_%s_Short" % level, [6, 48, 94, 48], 14, colour, "centre")
                 | {"wrap": True, "show": [f, f]} for f, level in enumerate(maps, 1)]
    node = {"name": name, "kind": "clip", "x": x, "y": y, "frameCount": len(maps), "autoPlay": False,
            "labels": frames, "actions": [{"frame": f, "stop": True} for f in frames.values()],
            "children": children, "show": [2, 4]}
    if not selectable:
        node["visible"] = False
    return node


def map_cells(map_info):
    """Buttons "map01" to "map33" over the twelve cells, in the grid's order,
    and over them each cell's face with its map's name; the cells show once
    the room has two seats or more."""
    children = map_info["children"]
    cells = []
    for cell in range(12):
        shown = next(c for c in children if c["name"] == "mapSelectable%02d" % (cell + 1))
        cells.append((shown["x"], shown["y"]))
    children[:] = [c for c in children if not (c["name"].startswith("map") and len(c["name"]) == 5)
                   and not c["name"].startswith("mapSelectable") and not c["name"].startswith("mapUnavailable")]
    names = room_maps()
    for cell, (x, y) in enumerate(cells):
        suffix = "%d%d" % (cell // 3, cell % 3 + 1)
        button = option("map" + suffix, x, y, 106, 106, "$", 18)
        for part in button["children"]:
            if part["kind"] == "text":
                part["text"] = "$"
        children.append(button | {"show": [2, 4]})
    for cell, (x, y) in enumerate(cells):
        maps = [names[cell], names[12 + cell], names[24 + cell]]
        children.append(map_cell_face("mapUnavailable%02d" % (cell + 1), x, y, maps, False))
        children.append(map_cell_face("mapSelectable%02d" % (cell + 1), x, y, maps, True))


def palette_main(faction):
    """A faction's "main" swatch of the board's palette as "#RRGGBB": a player
    shows in one colour on the board, in the HUD and on these pages."""
    with open(os.path.join(HERE, "..", "..", "world", "palette.json")) as f:
        red, green, blue = json.load(f)["colours"][faction]["main"]
    return "#%02X%02X%02X" % (red, green, blue)


# The factions' emblem colours on the result rows.
FACTION_COLOURS = {"Kangaroo": palette_main("kangaroo"), "Empire": palette_main("empire"),
                   "Pirates": palette_main("pirates"), "Kartel": palette_main("cartel")}


def result_rows(table, x, y):
    rows = []
    factions = ["Kangaroo", "Empire", "Pirates", "Kartel"]
    for row in range(4):
        display = {"name": "frmCharacterDisplay", "kind": "clip", "x": 10, "y": 10, "frameCount": 4,
                   "autoPlay": False,
                   "labels": {faction: f for f, faction in enumerate(factions, 1)},
                   "actions": [{"frame": f, "stop": True} for f in range(1, 5)],
                   "children": [rect("emblem", [0, 0, 60, 60], FACTION_COLOURS[faction], border=GOLD, corner=30)
                                | {"shape": "ellipse", "show": [f, f]}
                                for f, faction in enumerate(factions, 1)]}
        rows.append({"name": "frmCharacter%d" % (row + 1), "kind": "clip", "x": 0, "y": row * 96,
                     "frameCount": 2, "autoPlay": False, "labels": {"NotHighlighted": 1, "Highlighted": 2},
                     "actions": [{"frame": 1, "stop": True}, {"frame": 2, "stop": True}],
                     "children": [
                         rect("panel", [0, 0, 880, 80], PANEL, PANEL_BOTTOM, EDGE, 10),
                         display,
                         text("txtPosition", "", [86, 24, 180, 32], 22, GOLD, bold=True),
                         text("txtPlayerID", "", [280, 12, 380, 30], 24, TEXT, bold=True),
                         text("txtPlayerTitle", "", [280, 46, 380, 24], 17, DIM),
                         text("txtSkillpoints", "", [670, 24, 190, 30], 20, TEXT, "right"),
                     ]})
    return {"name": table, "kind": "clip", "x": x, "y": y, "children": rows}


# The strip under the seats and the map panel.
def member_map(root):
    """The map panel as a member sees it ("frmMap", on the member's view
    only): the host chooses the map, so in place of the grid the panel shows
    the chosen map, its number and its name, one frame per map labelled with
    the map's name in capitals (the room sends the clip there)."""
    root["children"] = [c for c in root["children"] if c["name"] != "frmMap"]
    view = root.get("labels", {}).get("GameRoomClientView")
    if view is None:
        return
    names = room_maps()
    frames = {level.upper(): index + 1 for index, level in enumerate(names)}
    children = [rect("panel", [0, 0, 500, 420], "#0B1420E6", border=EDGE, corner=10),
                text("txtHeading", "Label_FilterMap", [20, 12, 460, 30], 20, GOLD, bold=True),
                rect("card", [130, 90, 240, 200], "#6B5422", "#3E2F12", GOLD, 10)]
    for index, level in enumerate(names):
        shown = {"show": [index + 1, index + 1]}
        children.append(text("txtNumber", "$%02d" % (index % 12 + 1), [130, 120, 240, 50], 44, TEXT, "centre",
                             True) | shown)
        children.append(text("txtName", "Level_%s" % level, [140, 200, 220, 70], 22, TEXT, "centre", True)
                        | shown | {"wrap": True})
    node = {"name": "frmMap", "kind": "clip", "x": 720, "y": 130, "frameCount": len(names), "autoPlay": False,
            "labels": frames, "actions": [{"frame": f, "stop": True} for f in frames.values()],
            "children": children, "show": [view, view]}
    at = [child["name"] for child in root["children"]].index("frmMapInfo") + 1
    root["children"][at:at] = [node]


STRIP_Y = 566


def game_room():
    """The title line (the match type's two buttons at its right, where a
    member sees the match type as text, and the countdown over the map panel)
    and, under the seats, the turn time; under the map panel the map's name."""
    return [
        text("txtRoomTitle", "Label_GameRoom", [80, 60, 600, 50], 36, TEXT, bold=True),
        text("txtCountdown", "$", [680, 72, 540, 30], 20, GOLD, "right", True),
        option("btnFriendly", 410, 66, 130, 40, "Button_Friendly", 15),
        option("btnRanked", 550, 66, 130, 40, "Button_Ranked", 15),
        text("txtTimeLabel", "Label_TurnTime", [80, STRIP_Y + 11, 150, 24], 18, DIM),
        option("btnTime60", 232, STRIP_Y, 130, 44, "$60 s"),
        option("btnTime90", 372, STRIP_Y, 130, 44, "$90 s"),
        option("btnTimeUnlimited", 512, STRIP_Y, 168, 44, "Label_TimeUnlimited"),
    ]


def shared_room_clips(root):
    """Places the shared clips only the room shows: the game type on the title
    line, the map's name under the map panel, and in each seat the player-type
    tag and the ready badge inside the seat's right edge, named in the
    interface's language."""
    for child in root["children"]:
        if child["name"] == "txtGameType":
            child.update(box=[380, 72, 300, 30], align="right", size=20)
        elif child["name"] == "txtMapName":
            child.update(box=[930, STRIP_Y + 7, 290, 30], align="right", size=22)
        elif child["name"] == "frmPlayerSlots":
            for slot in child["children"]:
                info = next(c for c in slot["children"] if c["name"] == "playerSlotInfo")
                for part in info["children"]:
                    if part["name"] in ("txtPlayerID", "txtPlayerTitle"):
                        part["box"][2] = 280
                    elif part["name"] == "frmPlayerType":
                        part.update(x=392, y=12)
                        tags = ["Label_LocalPlayer", "Label_CpuPlayer", "Label_OnlinePlayer", "Label_OnlinePlayer"]
                        for node in part["children"]:
                            node["box"][2] = 96
                            if node["kind"] == "text":
                                node["text"] = tags[node["show"][0] - 1]
                    elif part["name"] == "frmReady":
                        part.update(x=368, y=56)


def post_game_finished():
    return [
        text("txtResultsTitle", "Label_Results", [200, 60, 880, 50], 36, TEXT, bold=True),
        result_rows("frmPlayerResults", 200, 130),
        plain_button("btnPlayAgain", 200, 530, 420, 56, "Button_PlayAgain"),
        plain_button("btnReturn", 660, 530, 420, 56, "Button_ReturnToMenu"),
    ]


def post_game_in_progress():
    return [
        text("txtStandingsTitle", "Label_Standings", [200, 60, 880, 50], 36, TEXT, bold=True),
        result_rows("frmPlayerProgress", 200, 130),
        plain_button("btnKeepWatching", 200, 530, 420, 56, "Button_KeepWatching"),
        plain_button("btnReturn", 660, 530, 420, 56, "Button_ReturnToMenu"),
    ]


def main():
    movie = load_movie()
    root = movie["root"]
    again = has_pages(root, PAGES)
    if not again:
        # The room's own countdown line replaces the shared one.
        root["children"] = [c for c in root["children"] if c["name"] != "txtCountdown"]
    frame = page_frames(root, PAGES)
    for child in root["children"]:
        if child["name"] == "frmPlayerSlots":
            for number, slot in enumerate(child["children"], 1):
                slot_buttons(slot, number)
        if child["name"] == "frmMapInfo":
            map_cells(child)
    shared_room_clips(root)
    member_map(root)
    pages = (on(frame["GameRoom"], game_room()) + on(frame["PostGameFinished"], post_game_finished()) +
             on(frame["PostGameInProgress"], post_game_in_progress()))
    # The countdown line serves the room and the online results.
    for child in pages:
        if child["name"] == "txtCountdown":
            child["show"] = [frame["GameRoom"], frame["PostGameFinished"]]
    if not again:
        # The room and results pages name themselves where the shared title
        # stands; it shows on the pages before them only.
        assert max(frame.values()) == root["frameCount"] and len(frame) == root["frameCount"] - min(frame.values()) + 1
        title = next(child for child in root["children"] if child["name"] == "screenTitle")
        title["show"] = [1, min(frame.values()) - 1]
    place_page_clips(root, frame, pages)
    save_movie(movie)


if __name__ == "__main__":
    main()
