#!/usr/bin/env python3
"""Writes the title, trophy, how-to-play and settings pages' frames into
movie.json, next to this script: "TitleProgress", "TrophyProgress",
"HowToPlay" and "Settings" after
the frames already there, and the clips shown on them. Run it after
add_room_pages.py; running it again gives the same file.
The pages' logic is C++ (game/frontend)."""

from add_room_pages import (DIM, EDGE, GOLD, PANEL, PANEL_BOTTOM, TEXT, looks, option, rect, text)
from page_frames import load_movie, on, page_frames, place_page_clips, save_movie

PAGES = ["TitleProgress", "TrophyProgress", "HowToPlay", "Settings"]

TITLES = ["General", "Colonel", "Major", "Captain", "Lieutenant", "Sergeant", "Corporal", "Private", "Champion",
          "Hero", "President", "Minister", "Tyrant", "Dictator", "Admiral", "Baron", "Chief", "Emperor", "Explorer",
          "Navigator", "Traveler", "Recruit", "Crusader", "Medalist", "Veteran"]

# The medal colours of the 13 trophies' icons, in id order.
TROPHY_COLOURS = ["#D9A441", "#4F8FD6", "#55B36B", "#C8563F", "#9C6ADE", "#48B8B0", "#D98A3B", "#6FAF3F",
                  "#3B7FBF", "#C94C7C", "#E0C050", "#8A9BB0", "#5AB0E8"]


def heading(label):
    return text("txtHeading", label, [80, 60, 1120, 44], 34, TEXT, bold=True)


def title_progress():
    children = [heading("Button_Titles"),
                rect("panel", [70, 118, 1140, 480], PANEL, PANEL_BOTTOM, EDGE, corner=14)]
    for index, name in enumerate(TITLES):
        column, row = index % 5, index // 5
        children.append(option("btn" + name, 92 + column * 222, 136 + row * 92, 208, 64, "Title_" + name, 20))
    return children


def trophy_icon(name, x, y):
    """Frames 1-13 picture the trophies as medals; frame 14 is the lock."""
    frames = []
    for index, colour in enumerate(TROPHY_COLOURS):
        frame = index + 1
        frames += [
            {"name": "medal", "kind": "shape", "shape": "ellipse", "box": [4, 4, 56, 56], "fill": colour,
             "fillBottom": "#2A2112", "border": "#F3D58A", "borderWidth": 3, "show": [frame, frame]},
            text("num", "$%d" % frame, [4, 19, 56, 26], 20, "#FFFFFF", "centre", True) | {"show": [frame, frame]},
        ]
    frames += [
        {"name": "lockBody", "kind": "shape", "box": [16, 28, 32, 26], "fill": "#3A4350", "corner": 4,
         "border": "#59636F", "borderWidth": 2, "show": [14, 14]},
        {"name": "lockRing", "kind": "shape", "shape": "ellipse", "box": [21, 10, 22, 28], "fill": "#00000000",
         "border": "#59636F", "borderWidth": 4, "show": [14, 14]},
    ]
    return {"name": name, "kind": "clip", "x": x, "y": y, "frameCount": 14, "autoPlay": False,
            "actions": [{"frame": f, "stop": True} for f in range(1, 15)], "children": frames}


def trophy_button(name, x, y, w, h):
    """A button clip with the frames NotSet, Set and Unavailable over one
    "txt" field the page writes the trophy's title into."""
    states = {"NotSet": 1, "Set": 2, "Unavailable": 3}
    return {"name": name, "kind": "clip", "x": x, "y": y, "frameCount": 3, "autoPlay": False,
            "labels": states, "actions": [{"frame": f, "stop": True} for f in states.values()],
            "children": [
                {"name": name, "kind": "button", "box": [0, 0, w, h], "corner": 8, "borderWidth": 2, "text": "",
                 "looks": looks("#1C2C40", "#3E5670"), "show": [1, 1]},
                {"name": name, "kind": "button", "box": [0, 0, w, h], "corner": 8, "borderWidth": 2, "text": "",
                 "looks": looks("#4A3A18", GOLD), "show": [2, 2]},
                {"name": name, "kind": "button", "box": [0, 0, w, h], "corner": 8, "borderWidth": 2, "text": "",
                 "looks": looks("#15191E", "#2A2E33"), "show": [3, 3]},
                text("txt", "$", [10, 8, w - 20, h - 16], 17, TEXT, "centre", True, ) | {"wrap": True,
                                                                                       "takesMouse": False},
            ]}


def trophy_progress():
    children = [heading("Button_Trophies"),
                rect("panel", [70, 112, 1140, 500], PANEL, PANEL_BOTTOM, EDGE, corner=14)]
    for index in range(13):
        column, row = index % 4, index // 4
        x, y = 86 + column * 282, 124 + row * 120
        children.append(trophy_icon("iconAchievement%02d" % index, x, y + 10))
        children.append(trophy_button("btnAchievement%02d" % index, x + 70, y + 4, 196, 76))
    return children


GENERAL = [("btnOverview", "Overview"), ("btnControls", "Controls"), ("btnVictoryConditions", "VictoryConditions"),
           ("btnBuildingCapturing", "BuildingCapturing"), ("btnSupport", "Support"),
           ("btnChainReaction", "ChainReaction"), ("btnBonus", "Bonus")]
TILE_ACTIONS = [("btnHarvester", "Harvester"), ("btnPowerHarvest", "PowerHarvest"), ("btnCannon", "Cannon"),
                ("btnAmmo", "Ammo"), ("btnBarrack", "Barrack"), ("btnUnit", "Unit"), ("btnAirship", "Airship")]


def topic_group(name, topics):
    children = [option(button, 0, index * 62, 300, 52, "Button_How" + picture, 19)
                for index, (button, picture) in enumerate(topics)]
    return {"name": name, "kind": "clip", "x": 80, "y": 124, "visible": False, "children": children}


def picture(label, index):
    """A plain emblem per topic: a tile-like hexagon of its own colour."""
    colour = TROPHY_COLOURS[index % len(TROPHY_COLOURS)]
    return [
        {"name": "tile", "kind": "shape", "shape": "ellipse", "box": [320, 20, 120, 120], "fill": colour,
         "fillBottom": "#10141A", "border": GOLD, "borderWidth": 3},
        text("caption", "Button_How" + label, [20, 150, 760, 34], 26, GOLD, "centre", True),
    ]


def images():
    topics = GENERAL + TILE_ACTIONS
    # Opaque: the top level's line under the group buttons stays behind it.
    children = [rect("panel", [0, 0, 780, 476], "#0F1A28", "#09111B", GOLD, corner=14)]
    for index, (_, label) in enumerate(topics):
        children += [dict(child, show=[index + 1, index + 1]) for child in picture(label, index)]
    children.append(text("txtHowToPlay", "$", [30, 196, 720, 260], 20, TEXT) | {"wrap": True})
    return {"name": "frmImages", "kind": "clip", "x": 410, "y": 124, "visible": False,
            "frameCount": len(topics), "autoPlay": False,
            "labels": {label: index + 1 for index, (_, label) in enumerate(topics)},
            "actions": [{"frame": f, "stop": True} for f in range(1, len(topics) + 1)], "children": children}


def how_to_play():
    return [
        heading("Button_HowToPlay"),
        option("btnGeneral", 290, 250, 320, 90, "Button_GeneralInfo", 24),
        option("btnTileActions", 670, 250, 320, 90, "Button_TileActions", 24),
        text("txtAbout", "Label_HowToPlayAbout", [240, 380, 800, 40], 20, DIM, "centre"),
        topic_group("frmGeneral", GENERAL),
        topic_group("frmTileActions", TILE_ACTIONS),
        images(),
    ]


def step_button(name, x, y, label):
    """A small "-" / "+" or "<" / ">" button that acts on press."""
    return {"name": name, "kind": "clip", "x": x, "y": y, "children": [
        {"name": name, "kind": "button", "box": [0, 0, 40, 36], "corner": 6, "borderWidth": 2, "text": label,
         "size": 20, "bold": True, "align": "centre", "looks": looks("#1C2C40", "#3E5670")}]}


def setting_row(label, minus, plus, field, y, signs=("$-", "$+")):
    """A row: its label, the two step buttons and the value between them."""
    return [
        text("lbl" + field, label, [0, y + 6, 250, 26], 19, TEXT),
        step_button(minus, 250, y, signs[0]),
        text(field, "$", [296, y + 6, 150, 26], 19, GOLD, "centre", True),
        step_button(plus, 452, y, signs[1]),
    ]


def settings():
    volumes = [("Label_SoundVolume", "btnSoundVolumeMin", "btnSoundVolumePlus", "txtSoundVolume"),
               ("Label_MusicVolume", "btnMusicVolumeMin", "btnMusicVolumePlus", "txtMusicVolume"),
               ("Label_VoiceVolume", "btnVoiceVolumeMin", "btnVoiceVolumePlus", "txtVoiceVolume"),
               ("Label_AmbientVolume", "btnAmbientVolumeMin", "btnAmbientVolumePlus", "txtAmbientVolume")]
    options = [("Label_Resolution", "btnResolutionPrevious", "btnResolutionNext", "txtResolution"),
               ("Label_VerticalSync", "btnVerticalSyncPrevious", "btnVerticalSyncNext", "txtVerticalSync"),
               None,
               ("Label_Shadows", "btnShadowsPrevious", "btnShadowsNext", "txtShadows"),
               ("Label_Particles", "btnParticlesPrevious", "btnlParticlesNext", "txtParticles"),
               ("Label_Lighting", "btnLightingPrevious", "btnLightingNext", "txtLighting"),
               ("Label_PostEffects", "btnPostEffectsPrevious", "btnPostEffectsNext", "txtPostEffects")]
    audio = [rect("audioPanel", [70, 112, 540, 290], PANEL, PANEL_BOTTOM, EDGE, corner=14),
             text("txtAudio", "Label_Audio", [94, 124, 480, 30], 22, GOLD, bold=True)]
    for index, row in enumerate(volumes):
        audio += [dict(child, x=child.get("x", 0) + 94) if child["kind"] == "clip"
                  else dict(child, box=[child["box"][0] + 94] + child["box"][1:])
                  for child in setting_row(*row, 170 + index * 54)]
    graphics = [rect("graphicsPanel", [640, 112, 570, 490], PANEL, PANEL_BOTTOM, EDGE, corner=14),
                text("txtGraphics", "Label_Graphics", [664, 124, 520, 30], 22, GOLD, bold=True)]
    for index, row in enumerate(options):
        y = 170 + index * 58
        if row is None:
            # The row the page hides where the device cannot multisample.
            children = setting_row("Label_AntiAliasing", "btnAntiAliasingPrevious", "btnAntiAliasingNext",
                                   "txtAntiAliasing", 0, ("$<", "$>"))
            graphics.append({"name": "antiAliasingOption", "kind": "clip", "x": 664, "y": y,
                             "children": children})
            continue
        graphics += [dict(child, x=child.get("x", 0) + 664, y=child.get("y", 0) + y) if child["kind"] == "clip"
                     else dict(child, box=[child["box"][0] + 664, child["box"][1] + y] + child["box"][2:])
                     for child in setting_row(*row, 0, ("$<", "$>"))]
    return [heading("Button_Settings")] + audio + graphics


def main():
    movie = load_movie()
    root = movie["root"]
    frame = page_frames(root, PAGES)
    pages = (on(frame["TitleProgress"], title_progress()) + on(frame["TrophyProgress"], trophy_progress()) +
             on(frame["HowToPlay"], how_to_play()) + on(frame["Settings"], settings()))
    place_page_clips(root, frame, pages)
    save_movie(movie)


if __name__ == "__main__":
    main()
