#!/usr/bin/env python3
"""Writes the front-end pages' frames into movie.json, next to this script.

The menu movie's shared clips (screen title, info bar, map panel, player
slots, dialogs) are authored in movie.json itself; this script owns the root
timeline's page frames and the clips shown on them: the title screen, the main
menu, my progress, the pause menu, the credits and the empty page. It also
keeps the info bar's five prompts inside "frmInfoBar", where the pages reach
them. Run it after changing a page and commit both files; running it again
gives the same file.
The pages' logic is C++ (game/frontend)."""

from page_frames import load_movie, save_movie

GOLD = "#E0B354"
TEXT = "#EDE6D2"
DIM = "#9FB0C0"
PANEL = "#0F1A28E6"
PANEL_BOTTOM = "#09111BF0"
EDGE = "#2E4258"

# The root timeline: one labelled frame per page, in this order.
PAGES = ["Empty", "Splash", "MainMenu", "MyProgress", "Pause", "Credits"]
FRAME = {label: index + 1 for index, label in enumerate(PAGES)}

PROMPTS = ["Circle", "Cross", "Square", "Triangle", "Start"]
INFO_BAR_Y = 624

HIGHLIGHT_FRAMES = ["NotSetNotHighlighted", "NotSetHighlighted", "SetNotHighlighted", "SetHighlighted",
                    "UnavailableNotHighlighted", "UnavailableHighlighted", "UnavailableNotSelectable"]


def text(name, value, box, size=18, colour=TEXT, align="left", bold=False, font="$NormalFont", **extra):
    node = {"name": name, "kind": "text", "box": box, "text": value, "size": size, "colour": colour,
            "align": align, "font": font}
    if bold:
        node["bold"] = True
    node.update(extra)
    return node


def rect(name, box, fill, bottom=None, border=None, corner=8, width=2, **extra):
    node = {"name": name, "kind": "shape", "box": box, "fill": fill, "corner": corner}
    if bottom:
        node["fillBottom"] = bottom
    if border:
        node["border"] = border
        node["borderWidth"] = width
    node.update(extra)
    return node


def glow(name, box, colour, alpha=1.0):
    return {"name": name, "kind": "image", "box": box, "alpha": alpha,
            "image": {"width": 128, "height": 128, "top": colour, "bottom": colour[:7] + "00", "radial": True}}


def menu_button(name, x, y, w, h, label, size=22):
    """A button clip with the seven highlight frames the pages reset; the
    button inside carries the clip's name, so its events name it."""
    return {"name": name, "kind": "clip", "x": x, "y": y, "frameCount": len(HIGHLIGHT_FRAMES),
            "autoPlay": False,
            "labels": {frame: index + 1 for index, frame in enumerate(HIGHLIGHT_FRAMES)},
            "actions": [{"frame": index + 1, "stop": True} for index in range(len(HIGHLIGHT_FRAMES))],
            "children": [
                {"name": name, "kind": "button", "box": [0, 0, w, h], "corner": 8, "borderWidth": 2,
                 "text": label, "size": size, "bold": True, "align": "centre",
                 "looks": {"up": {"fill": "#1C2C40", "fillBottom": "#122032", "border": "#3E5670",
                                  "text": TEXT},
                           "over": {"fill": "#2E4A6B", "fillBottom": "#1D3350", "border": GOLD,
                                    "text": "#FFFFFF"},
                           "down": {"fill": GOLD, "fillBottom": "#B3832E", "border": "#F3D58A",
                                    "text": "#1A1408"}}},
            ]}


def page(label, children):
    """The page's clips, each placed on the root timeline's frame of the page:
    the pages reach their buttons and texts by root paths."""
    return [dict(child, show=[FRAME[label], FRAME[label]]) for child in children]


def splash():
    # Drawn over every shared clip: the title screen shows nothing else.
    return page("Splash", [
        rect("backdrop", [-1280, -720, 3840, 2160], "#0B1624", "#020407", corner=0, takesMouse=False),
        glow("glow", [140, -60, 1000, 700], "#E0B35438"),
        glow("ember", [390, 420, 500, 300], "#C8423A30"),
        rect("ruleTop", [340, 196, 600, 3], GOLD, corner=1),
        text("txtName", "$VANTORR", [140, 212, 1000, 130], 120, "#F4EBD3", "centre", True, "$TitleFont"),
        rect("ruleBottom", [340, 352, 600, 3], GOLD, corner=1),
        text("txtTagline", "Label_SplashTagline", [140, 368, 1000, 40], 26, DIM, "centre"),
        # Fades out and back in, over and over.
        {"name": "prompt", "kind": "clip", "frameCount": 60, "autoPlay": True,
         "children": [
             dict(text("txt", "Label_PressAnyKey", [140, 540, 1000, 40], 26, GOLD, "centre", True),
                  show=[1, 30], alpha=1, tween={"alpha": 0.3}),
             dict(text("txt", "Label_PressAnyKey", [140, 540, 1000, 40], 26, GOLD, "centre", True),
                  show=[31, 60], alpha=0.3, tween={"alpha": 1}),
         ]},
        text("txtCopyright", "$\u00a9 2026 The Vantorr project", [140, 668, 1000, 24], 15, "#5C6B7A", "centre"),
    ])


MAIN_BUTTONS = [
    ("btnSinglePlayer", "Button_Campaign"),
    ("btnCreateGame", "Button_CreateGame"),
    ("btnJoinGame", "Button_JoinGame"),
    ("btnTutorial", "Button_Tutorial"),
    ("btnMyProgress", "Button_MyProgress"),
    ("btnHowToPlay", "Button_HowToPlay"),
    ("btnSettings", "Button_Settings"),
    ("btnCredits", "Button_Credits"),
    ("btnExitGame", "Button_ExitGame"),
]


def main_menu():
    children = [rect("column", [64, 116, 472, 494], PANEL, PANEL_BOTTOM, EDGE, corner=14)]
    for index, (name, label) in enumerate(MAIN_BUTTONS):
        children.append(menu_button(name, 80, 132 + index * 52, 440, 44, label))
    children += [
        rect("card", [640, 132, 576, 170], PANEL, PANEL_BOTTOM, GOLD, corner=14),
        glow("cardGlow", [600, 80, 660, 280], "#E0B3541C"),
        text("txtCommander", "Label_Commander", [672, 148, 512, 26], 18, DIM),
        text("txtPlayerID", "$", [672, 176, 512, 56], 44, "#FFFFFF", bold=True, font="$TitleFont"),
        rect("nameRule", [672, 238, 120, 3], GOLD, corner=1),
        text("txtTitle", "$", [672, 250, 512, 36], 26, GOLD, bold=True),
        glow("emblemGlow", [700, 300, 460, 320], "#3C7DD930"),
        {"name": "emblem", "kind": "shape", "shape": "ellipse", "box": [850, 360, 160, 160], "fill": "#00000000",
         "border": "#E0B35466", "borderWidth": 3},
        {"name": "emblemCore", "kind": "shape", "shape": "ellipse", "box": [890, 400, 80, 80], "fill": "#E0B35440",
         "border": GOLD, "borderWidth": 2},
    ]
    return page("MainMenu", children)


def my_progress():
    rows = [("btnTitleProgress", "Button_Titles", "Label_TitlesAbout"),
            ("btnTrophyProgress", "Button_Trophies", "Label_TrophiesAbout"),
            ("btnScoreboards", "Button_Scoreboards", "Label_ScoreboardsAbout")]
    children = [text("txtHeading", "Button_MyProgress", [80, 120, 1120, 44], 34, TEXT, bold=True,
                     font="$TitleFont")]
    for index, (name, label, about) in enumerate(rows):
        y = 190 + index * 130
        children += [
            rect("row%d" % index, [80, y, 1120, 110], PANEL, PANEL_BOTTOM, EDGE, corner=14),
            menu_button(name, 100, y + 27, 380, 56, label, 24),
            text("txtAbout%d" % index, about, [510, y + 36, 670, 40], 20, DIM),
        ]
    return page("MyProgress", children)


PAUSE_BUTTONS = [
    ("btnReturn", "Button_Return"),
    ("btnMyProgress", "Button_MyProgress"),
    ("btnHowToPlay", "Button_HowToPlay"),
    ("btnSettings", "Button_Settings"),
    ("btnLeave", "Button_LeaveMatch"),
]


def pause():
    children = [
        rect("shade", [-1280, -720, 3840, 2160], "#00000099", corner=0),
        glow("glow", [340, 80, 600, 560], "#E0B35424"),
        rect("panel", [440, 130, 400, 440], "#122032F0", "#0A121DF5", GOLD, corner=16),
        text("txtHeading", "Label_Paused", [440, 150, 400, 50], 38, TEXT, "centre", True, "$TitleFont"),
        rect("rule", [560, 204, 160, 3], GOLD, corner=1),
    ]
    for index, (name, label) in enumerate(PAUSE_BUTTONS):
        children.append(menu_button(name, 480, 232 + index * 64, 320, 50, label))
    return page("Pause", children)


CREDITS = [
    ("Label_CreditsMadeBy", ["$The Vantorr project"]),
    ("Label_CreditsDesign", ["$Game design, programming, art recipes and sound recipes",
                             "$by the Vantorr project's contributors"]),
    ("Label_CreditsLibraries", ["$SDL2 \u00b7 OpenGL through libepoxy and Mesa \u00b7 Bullet Physics",
                                "$OpenAL Soft \u00b7 libsndfile \u00b7 FreeType \u00b7 FFmpeg (libavformat, libavcodec)",
                                "$libjpeg \u00b7 zlib \u00b7 RapidXML \u00b7 nlohmann/json",
                                "$GoogleTest \u00b7 Google Benchmark \u00b7 CMake \u00b7 Ninja"]),
    ("Label_CreditsThanks", ["$Everyone who played, tested and reported"]),
]


def credits():
    children = [
        glow("glow", [240, 60, 800, 600], "#E0B3541C"),
        rect("panel", [200, 116, 880, 492], PANEL, PANEL_BOTTOM, EDGE, corner=16),
        text("txtName", "$VANTORR", [200, 130, 880, 64], 56, "#F4EBD3", "centre", True, "$TitleFont"),
        rect("rule", [540, 198, 200, 3], GOLD, corner=1),
    ]
    y = 216
    for index, (heading, lines) in enumerate(CREDITS):
        children.append(text("txtHeading%d" % index, heading, [220, y, 840, 28], 20, GOLD, "centre", True))
        y += 30
        for line_index, line in enumerate(lines):
            children.append(text("txtLine%d_%d" % (index, line_index), line, [220, y, 840, 26], 19, TEXT,
                                 "centre"))
            y += 26
        y += 14
    return page("Credits", children)


def is_page_clip(child):
    """A root child placed on exactly one of the frames this script makes."""
    show = child.get("show")
    return show is not None and show[0] == show[1] and show[0] in FRAME.values() and show[0] != FRAME["Empty"]


def prompts_inside_info_bar(root):
    """Moves root-level prompt clips and their text fields into frmInfoBar,
    keeping where they are drawn."""
    info_bar = next(child for child in root["children"] if child["name"] == "frmInfoBar")
    moved = []
    for child in list(root["children"]):
        if child["name"] in ["btn" + p for p in PROMPTS] + ["txt" + p for p in PROMPTS]:
            root["children"].remove(child)
            moved.append(child)
    for child in moved:
        if "y" in child:
            child["y"] -= INFO_BAR_Y
        if "box" in child:
            child["box"][1] -= INFO_BAR_Y
        info_bar["children"].append(child)


# The key on each prompt's cap, as the menu binds it (game/ui/InfoBarKeys.cpp;
# Escape is each page's back action). Triangle has no key: its prompt is
# its word alone.
PROMPT_KEYS = {"Circle": "Esc", "Cross": "Enter", "Square": "Space", "Triangle": None, "Start": "F1"}
PROMPT_W, PROMPT_H, CAP_W = 224, 30, 56


def prompt(name, x, y, word):
    """One info-bar prompt: the key cap and the word beside it, both inside
    the prompt's button, so a click on either is a click on the prompt. The
    button draws only when the pointer is on it; the cap draws over it."""
    key = PROMPT_KEYS[name]
    available = {"show": [1, 1]}
    word_x = CAP_W + 8 if key else 6
    children = [
        {"name": "btn" + name, "kind": "button", "box": [0, 0, PROMPT_W, PROMPT_H], "corner": 6, "borderWidth": 2,
         "text": "$", "size": 14, "align": "centre",
         "looks": {"up": {"fill": "#00000000", "border": "#00000000", "text": "#00000000"},
                   "over": {"fill": "#2B446399", "fillBottom": "#1E314999", "border": GOLD, "text": "#00000000"},
                   "down": {"fill": "#E0B35466", "fillBottom": "#B3832E66", "border": "#F3D58A",
                            "text": "#00000000"}}} | available,
    ]
    if key:
        children += [
            rect("cap", [0, 0, CAP_W, PROMPT_H], "#1C2C40", "#14202F", "#5A7390", corner=6) | available,
            text("txtKey", "$" + key, [0, 5, CAP_W, 20], 14, TEXT, "centre", True) | available,
            rect("off", [0, 0, CAP_W, PROMPT_H], "#202328", corner=6) | {"show": [2, 2]},
        ]
    children.append(text("txt", word, [word_x, 2, PROMPT_W - word_x, 28], 18, TEXT))
    return {"name": "btn" + name, "kind": "clip", "x": x, "y": y, "frameCount": 2, "autoPlay": False,
            "labels": {"Available": 1, "Unavailable": 2},
            "actions": [{"frame": 1, "stop": True}, {"frame": 2, "stop": True}], "children": children}


def rebuild_prompts(root):
    """Rebuilds the five prompts of frmInfoBar where they stand, keeping each
    one's place and word."""
    info_bar = next(child for child in root["children"] if child["name"] == "frmInfoBar")
    for index, child in enumerate(info_bar["children"]):
        name = child["name"][3:]
        if child["kind"] == "clip" and child["name"].startswith("btn") and name in PROMPT_KEYS:
            word = next(part["text"] for part in child["children"] if part["name"] == "txt")
            info_bar["children"][index] = prompt(name, child["x"], child["y"], word)


def main():
    movie = load_movie()
    root = movie["root"]
    prompts_inside_info_bar(root)
    rebuild_prompts(root)
    root["children"] = [child for child in root["children"] if not is_page_clip(child)]
    root["frameCount"] = max(root.get("frameCount", 1), len(PAGES))
    labels = dict(root.get("labels", {}))
    labels.update(FRAME)
    root["labels"] = labels
    stops = {action["frame"] for action in root.get("actions", []) if action.get("stop")}
    root["actions"] = root.get("actions", []) + [{"frame": frame, "stop": True}
                                                 for frame in FRAME.values() if frame not in stops]
    root["actions"].sort(key=lambda action: action["frame"])
    # The pages draw over the backdrop and under the shared clips; the title
    # screen covers everything but the dialog.
    names = [child["name"] for child in root["children"]]
    at = names.index("hexes") + 1
    root["children"][at:at] = main_menu() + my_progress() + credits() + pause()
    dialog = [child["name"] for child in root["children"]].index("frmLargeCustomDialog")
    root["children"][dialog:dialog] = splash()
    save_movie(movie)


if __name__ == "__main__":
    main()
