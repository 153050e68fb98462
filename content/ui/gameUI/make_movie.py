#!/usr/bin/env python3
"""Writes movie.json, the in-game HUD movie, next to this script.

The HUD repeats the same small pieces many times (a figure per board
position, four player panels, ten action items), so the description is
generated; run this after changing the layout and commit both files.
The functions the game invokes on the movie are C++ (game/ui/HudMovieFunctions.cpp)."""

import json
import os

STAGE_W, STAGE_H = 1280, 720
TILE_SLOTS = 121
PANEL_BG = "#101820E6"
PANEL_EDGE = "#3A4A5C"
GOLD = "#E0B354"
TEXT = "#EDE6D2"
DIM = "#9FB0C0"



def palette_mains():
    """The factions' colours (kangaroo, empire, pirates, cartel) as "#RRGGBB":
    the "main" swatches of the board's palette, as game/ui/FactionColours.cpp
    has them."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "world", "palette.json")
    with open(path) as f:
        colours = json.load(f)["colours"]
    return ["#%02X%02X%02X" % tuple(colours[name]["main"]) for name in ("kangaroo", "empire", "pirates", "cartel")]


FACTIONS = palette_mains()


def text(name, value, box, size=16, colour=TEXT, align="left", bold=False, font="$NormalFont", wrap=False, **extra):
    node = {"name": name, "kind": "text", "text": value, "box": box, "size": size, "colour": colour,
            "align": align, "font": font}
    if bold:
        node["bold"] = True
    if wrap:
        node["wrap"] = True
    node.update(extra)
    return node


def rect(name, box, fill, border=None, corner=6, width=2, **extra):
    node = {"name": name, "kind": "shape", "box": box, "fill": fill, "corner": corner}
    if border:
        node["border"] = border
        node["borderWidth"] = width
    node.update(extra)
    return node


def button(name, box, label="", up="#2B3A4C", over="#3D5470", down="#1C2733", size=16):
    return {"name": name, "kind": "button", "box": box, "text": label, "size": size, "bold": True,
            "align": "centre",
            "looks": {"up": {"fill": up, "fillBottom": "#16202B", "border": PANEL_EDGE, "text": TEXT},
                      "over": {"fill": over, "fillBottom": "#22303F", "border": GOLD, "text": "#FFFFFF"},
                      "down": {"fill": down, "fillBottom": down, "border": GOLD, "text": GOLD}}}


def captioned_button(name, box, label, size=16):
    """A button clip with a "txt" text over its face, for buttons whose
    caption the game sets; the button inside carries the clip's name, so its
    commands name it."""
    x, y, w, h = box
    return {"name": name, "children": [
        button(name, box, "", size=size),
        text("txt", label, [x, y + (h - size * 1.3) / 2, w, size * 1.4], size, TEXT, "centre", True,
             takesMouse=False),
    ]}


def state_button(name, box, label="", size=16):
    """A button clip with the frames Set, NotSet and Unavailable; the button
    inside carries the clip's name, so its commands name it."""
    x, y, w, h = box
    return {"name": name, "kind": "clip", "frameCount": 3,
            "labels": {"Set": 1, "NotSet": 2, "Unavailable": 3},
            "actions": [{"frame": 1, "stop": True}],
            "children": [
                dict(button(name, box, label, up="#4A6A38", over="#5E8748", size=size), show=[1, 1]),
                dict(button(name, box, label, size=size), show=[2, 2]),
                dict(rect("disabled", box, "#1A1F26", "#2A3038"), show=[3, 3]),
                dict(text("txt", label, [x, y + (h - size * 1.3) / 2, w, size * 1.4], size, "#5A6470", "centre",
                          True), show=[3, 3]),
            ]}


def tile_slot(index):
    return {"name": "t%d" % index, "visible": False, "children": [
        {"name": "soldiers", "visible": False, "children": [
            rect("bg", [-30, -15, 60, 30], "#0B1118D9", "#6FCF6F", corner=8, width=2),
            text("txt", "$0", [-30, -14, 60, 28], 22, TEXT, "centre", True, "$TileInfoFont"),
        ]},
        {"name": "cannon", "visible": False, "children": [
            rect("bg", [-24, -12, 48, 24], "#2A1E0CD9", GOLD, corner=12, width=2),
            text("txt", "$0", [-24, -11, 48, 22], 17, GOLD, "centre", True, "$TileInfoFont"),
        ]},
        {"name": "harvest", "visible": False, "frameCount": 30,
         "actions": [{"frame": 1, "stop": True}, {"frame": 30, "stop": True}],
         "children": [
             dict(text("txt", "$+", [-40, -16, 80, 32], 24, GOLD, "centre", True, "$TileInfoFont"),
                  show=[1, 30], y=0, alpha=1, tween={"y": -40, "alpha": 0}),
         ]},
    ]}


def player_panel(index):
    return {"name": "PlayerPanelInstance%d" % index, "visible": False, "x": 12, "y": 12 + index * 74,
            "children": [
                rect("bg", [0, 0, 250, 66], PANEL_BG, PANEL_EDGE, corner=8),
                rect("stripe", [0, 0, 8, 66], FACTIONS[index], corner=4),
                rect("current", [0, 0, 250, 66], "#00000000", GOLD, corner=8, width=3, visible=False),
                text("txtName", "$", [16, 4, 190, 24], 18, TEXT, bold=True),
                text("txtTitle", "$", [16, 26, 190, 18], 13, DIM),
                text("txtMoney", "$0", [16, 44, 110, 20], 16, GOLD, bold=True),
                text("txtTaxis", "$0/0", [130, 44, 110, 20], 16, DIM, "right"),
                text("txtLocal", "Label_HudYou", [190, 4, 54, 20], 13, GOLD, "right", visible=False),
                dict(button("PlayerPanelInstance%d" % index, [212, 26, 32, 20], "$...", size=12), visible=False),
            ]}


# The tutorial's lesson pages, in the frame names the lessons show them by.
LESSON_PAGES = ["WelcomeToVantorr", "HigherGrounds", "TheUltimateGoal", "HighPacedTurnBased", "WalkInThePark",
                "TimeForAction", "FirstSteps", "ConqueringTheWorld", "ALeapOfFaith", "MoneyVersusLand",
                "HarvestingTheLand", "UndermineTheEnemy", "TacticalSacrifice", "MoreIsMore", "Reinforcements",
                "FireCannon", "BuildCannon", "BuildAmmo", "BuildCarrier", "Completed1"]

ITEMS = ["btnSelfDestruct", "btnHarvester", "btnAmmo", "btnCannon", "btnWalker", "btnBarracks", "btnTaxi",
         "btnMove", "btnShoot"]
ITEM_LABELS = ["Label_HudHarvest", "Label_HudHarvester", "Label_HudShells", "Label_HudCannon",
               "Label_HudSoldiers", "Label_HudBarracks", "Label_HudTaxi", "Label_HudMove", "Label_HudFire"]


def action_item(index):
    x = index * 84
    children = [
        rect("page", [x - 3, -3, 82, 62], "#00000000", GOLD, corner=8, width=3, visible=False),
        dict(button(ITEMS[index], [x, 0, 76, 56], ITEM_LABELS[index], size=13)),
        rect("inactive", [x, 0, 76, 56], "#0A0E13B3", "#2A3038", corner=6, visible=False),
    ]
    return {"name": "item%d" % index, "children": children}


def popup(name, box, children, visible=False):
    x, y, w, h = box
    return {"name": name, "visible": visible, "x": x, "y": y,
            "children": [rect("bg", [0, 0, w, h], "#0D141CF2", GOLD, corner=12, width=2)] + children}


def movie():
    tiles = {"name": "tiles", "children": [tile_slot(i) for i in range(TILE_SLOTS)]}
    panels = {"name": "playerPanels", "children": [player_panel(i) for i in range(4)]}
    timer = {"name": "turnTimer", "x": 1268, "y": 12, "children": [
        rect("bg", [-176, 0, 176, 84], PANEL_BG, PANEL_EDGE, corner=8),
        {"name": "disc", "kind": "shape", "shape": "ellipse", "box": [-74, 6, 64, 64], "fill": FACTIONS[0],
         "border": TEXT, "borderWidth": 2},
        text("txtTime", "$--", [-74, 24, 64, 30], 24, "#FFFFFF", "centre", True),
        text("txtIncomeLabel", "Label_HudIncome", [-170, 10, 92, 18], 13, DIM),
        text("txtIncome", "$+0", [-170, 30, 92, 30], 24, GOLD, bold=True),
    ]}
    general = {"name": "generalMenu", "x": 1268, "y": 708, "children": [
        state_button("btnEndTurn", [-176, -60, 176, 60], "Label_HudEndTurn", 20),
    ]}
    frame = {"name": "actionFrame", "x": 640 - (9 * 84 - 8) / 2, "y": 640, "visible": False, "children": [
        rect("bg", [-12, -40, 9 * 84 + 16, 112], PANEL_BG, PANEL_EDGE, corner=10),
        # Why the item under the pointer cannot be bought, and its price: side
        # by side on one line, in boxes that never meet.
        text("txtReason", "", [0, -36, 9 * 84 - 8 - 232, 26], 16, "#F08070", "centre", True),
        dict(text("txtPrice", "", [9 * 84 - 8 - 220, -36, 220, 26], 16, GOLD, "right", True), visible=False),
        rect("highlight", [-4, -4, 84, 64], "#E0B35433", GOLD, corner=8, width=2, visible=False),
    ] + [action_item(i) for i in range(9)]}
    # The indicators share their tile with its soldier or cannon figure (a
    # badge reaching 15 above its anchor): each stands wholly above its own
    # anchor, the move marker pointing down at the tile, so the figure reads.
    move = {"name": "moveIndicator", "visible": False, "children": [
        rect("bg", [-58, -62, 116, 36], "#101820F0", GOLD, corner=18, width=2),
        text("txtUnits", "$0", [-24, -59, 48, 30], 22, "#FFFFFF", "centre", True, "$TileInfoFont"),
        {"name": "arrowType", "kind": "shape", "shape": "ellipse", "box": [-6, -30, 12, 12], "fill": GOLD},
        state_button("btnMoveAmountDecrease", [-56, -60, 30, 32], "$-", 20),
        state_button("btnMoveAmountIncrease", [26, -60, 30, 32], "$+", 20),
    ]}
    walker = {"name": "buildWalkerIndicator", "visible": False, "children": [
        rect("bg", [-30, -52, 60, 32], "#1C3320F0", "#6FCF6F", corner=16, width=2),
        text("txtAmount", "$+0", [-30, -50, 60, 28], 20, "#FFFFFF", "centre", True, "$TileInfoFont"),
    ]}
    ammo = {"name": "buildAmmoIndicator", "visible": False, "children": [
        rect("bg", [-30, -52, 60, 32], "#33280CF0", GOLD, corner=16, width=2),
        text("txtAmount", "$+0", [-30, -50, 60, 28], 20, "#FFFFFF", "centre", True, "$TileInfoFont"),
    ]}
    height = {"name": "tileHeightIndicator", "x": 12, "y": 708, "visible": False, "children": [
        rect("bg", [0, -34, 160, 34], PANEL_BG, PANEL_EDGE, corner=8),
        text("txt", "Label_HudTileHeight", [10, -30, 140, 26], 15, DIM),
    ]}
    end_turn = popup("endTurnDialog", [440, 250, 400, 150], [
        text("txt", "Label_HudEndTurnQuestion", [20, 20, 360, 60], 20, TEXT, "centre", wrap=True),
        button("btnEndTurnConfirm", [40, 92, 150, 40], "Label_HudYes"),
        button("btnEndTurnCancel", [210, 92, 150, 40], "Label_HudNo"),
    ])
    error = popup("errorDialog", [400, 40, 480, 90], [
        text("txtErrorMessage", "", [20, 16, 440, 60], 18, TEXT, "centre", wrap=True),
    ])
    elimination = popup("eliminationPopup", [390, 200, 500, 230], [
        rect("stripe", [0, 0, 500, 10], FACTIONS[0], corner=5),
        text("txtElimination", "Label_Eliminated", [20, 24, 460, 40], 30, "#F08070", "centre", True, "$TitleFont"),
        text("txtName", "$", [20, 74, 460, 30], 22, TEXT, "centre", True),
        text("txtTitle", "$", [20, 104, 460, 22], 15, DIM, "centre"),
        text("txtBonus", "$", [20, 140, 460, 60], 17, GOLD, "centre", wrap=True),
    ])
    victory = popup("victoryPopup", [390, 200, 500, 200], [
        rect("stripe", [0, 0, 500, 10], FACTIONS[0], corner=5),
        text("txtVictory", "Label_HudVictory", [20, 24, 460, 50], 36, GOLD, "centre", True, "$TitleFont"),
        text("txtName", "$", [20, 90, 460, 30], 24, TEXT, "centre", True),
        text("txtTitle", "$", [20, 124, 460, 22], 15, DIM, "centre"),
    ])
    tutorial_panel = {"name": "tutorialPanel", "x": 1268, "y": 108, "visible": False, "frameCount": 12,
                      "labels": {"Start": 1},
                      "actions": [{"frame": 12, "stop": True}],
                      "children": [{"name": "contents", "children": [
                          rect("bg", [-300, 0, 300, 196], PANEL_BG, GOLD, corner=10),
                          text("txtTask", "", [-288, 8, 276, 72], 17, TEXT, bold=True, wrap=True),
                          {"name": "howToPanel", "children": [
                              rect("divider", [-288, 84, 276, 2], PANEL_EDGE, corner=1),
                              rect("box", [-292, 90, 284, 100], "#FFFFFF0A", corner=6),
                          ]},
                          text("txtHowToTitle", "", [-284, 92, 268, 22], 15, GOLD, bold=True),
                          text("txtHowToSteps", "", [-284, 116, 268, 70], 14, DIM, wrap=True),
                      ], "show": [1, 12], "alpha": 0, "tween": {"alpha": 1}}]}
    tutorial_buttons = {"name": "tutorialButtons", "visible": False, "children": [
        button("btnInfo", [1268 - 300, 312, 146, 36], "Label_HudLessonInfo", size=15),
        button("btnReset", [1268 - 146, 312, 146, 36], "Label_HudRestartLesson", size=15),
        {"name": "taskResult", "x": 640, "y": 170, "visible": False, "frameCount": 40,
         "labels": {"Start": 1, "Repeat": 21},
         "actions": [{"frame": 20, "stop": True}, {"frame": 40, "stop": True}],
         "children": [
             dict({"name": "contents", "children": [
                 rect("bg", [-160, -22, 320, 44], "#1C3320F0", "#6FCF6F", corner=22, width=2),
                 text("txt", "", [-150, -15, 300, 30], 20, "#FFFFFF", "centre", True),
             ]}, show=[1, 20], scale=0.6, alpha=0, tween={"scale": 1, "alpha": 1}),
             dict({"name": "contents", "children": [
                 rect("bg", [-160, -22, 320, 44], "#1C3320F0", "#6FCF6F", corner=22, width=2),
                 text("txt", "", [-150, -15, 300, 30], 20, "#FFFFFF", "centre", True),
             ]}, show=[21, 40], scale=1.2, tween={"scale": 1}),
         ]},
    ]}
    completed = {"name": "tutorialCompleted", "x": 640, "y": 300, "visible": False, "frameCount": 30,
                 "labels": {"Start": 1}, "actions": [{"frame": 30, "stop": True}],
                 "children": [dict({"name": "contents", "children": [
                     rect("bg", [-230, -40, 460, 80], "#1C3320F0", "#6FCF6F", corner=12, width=3),
                     text("txt", "Label_HudTaskCompleted", [-220, -22, 440, 44], 30, "#FFFFFF", "centre", True,
                          "$TitleFont"),
                 ]}, show=[1, 30], scale=0.5, alpha=0, tween={"scale": 1, "alpha": 1})]}
    info = {"name": "tutorialInfoPopup", "x": 640, "y": 330, "visible": False, "frameCount": len(LESSON_PAGES),
            "labels": {page: frame for frame, page in enumerate(LESSON_PAGES, 1)},
            "actions": [{"frame": frame, "stop": True} for frame in range(1, len(LESSON_PAGES) + 1)],
            "children": [
                rect("bg", [-300, -180, 600, 360], "#0D141CF2", GOLD, corner=12, width=2),
                rect("rule", [-272, -112, 220, 3], GOLD, corner=1),
            ] + [dict(node, show=[frame, frame]) for frame, page in enumerate(LESSON_PAGES, 1) for node in (
                text("txtTitle", "Title_Tutorial" + page, [-272, -160, 544, 40], 28, GOLD, bold=True,
                     font="$TitleFont"),
                text("txt", "Label_Tutorial%sText" % page, [-272, -96, 544, 200], 19, TEXT, wrap=True),
            )] + [button("btnContinue", [-90, 122, 180, 40], "Button_Continue", size=18)]}
    error_popup = {"name": "tutorialErrorPopup", "x": 640, "y": 330, "visible": False, "frameCount": 2,
                   "labels": {"Fail": 1, "Warning": 2}, "actions": [{"frame": 1, "stop": True}],
                   "children": [
                       dict(rect("bg", [-260, -100, 520, 200], "#2A0F0FF2", "#E05A4F", corner=12, width=3),
                            show=[1, 1]),
                       dict(rect("bg", [-260, -100, 520, 200], "#2A220CF2", GOLD, corner=12, width=3),
                            show=[2, 2]),
                       text("txt", "", [-240, -84, 480, 120], 19, TEXT, "centre", wrap=True),
                       captioned_button("btnCenter", [-90, 46, 180, 40], "Label_FailPopupButtonText"),
                   ]}
    pause = {"name": "pauseOverlay", "visible": False, "children": [
        rect("dim", [-1280, -720, 3840, 2160], "#0000008C", corner=0),
    ]}
    arrow = {"name": "arrow", "visible": False, "frameCount": 2, "labels": {"Tile": 1, "Menu": 2},
             "actions": [{"frame": 1, "stop": True}],
             "children": [{"name": "pointer", "frameCount": 30, "autoPlay": True, "children": [
                 dict({"name": "tip", "kind": "shape", "shape": "ellipse", "box": [-14, -14, 28, 28], "fill": GOLD,
                       "border": "#FFFFFF", "borderWidth": 3}, y=-60, tween={"y": -40}),
                 dict(rect("shaft", [-5, -110, 10, 56], GOLD, corner=4), y=-10, tween={"y": 10}),
             ]}]}
    framerate = text("framerate", "", [560, 4, 160, 20], 13, DIM, "centre", visible=False)
    # Drawn in this order: the pause dims the board and panels, not the popups.
    root_children = [tiles, move, walker, ammo, panels, timer, general, frame, height, pause, tutorial_panel,
                     tutorial_buttons, completed, info, error_popup, end_turn, error, elimination, victory,
                     arrow, framerate]
    return {
        "stage": {"width": STAGE_W, "height": STAGE_H, "frameRate": 30, "background": "#000000"},
        "root": {"frameCount": 1, "actions": [{"frame": 1, "stop": True}], "children": root_children},
    }


if __name__ == "__main__":
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "movie.json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(movie(), out, separators=(",", ":"), ensure_ascii=False)
        out.write("\n")
