#!/usr/bin/env python3
"""Writes the chapter picker's previews: the skeleton data/Skeletons/ChapterWorld.json, one skin per chapter in the
colours of that chapter's rooms (the palette of run_templates.py) and a grey one for the coming-soon page, and the
templates data/Templates/WorldUIPrefab/WorldUI_{N}.json and WorldUI_ComingSoon.json, shown by the chapter picker,
the new-chapter screen and the battle page (each fills its holder). A preview is a floating room
in the chapter's floor and wall colours with a crystal above it; its last child is the lock overlay that the picker
shows over chapters not yet open. Run from anywhere; ctest `chapter_previews_built` fails when the committed output
differs from what this script writes (--check)."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_templates import CHAPTERS, hexcolor, palette, write_outputs  # noqa: E402

import colorsys  # noqa: E402


def shade(hex_colour, factor):
    r, g, b = (int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return hexcolor((r * factor, g * factor, b * factor))


def accent(chapter):
    hue = ((chapter - 1) * 0.382 + 0.12) % 1.0
    return hexcolor(colorsys.hls_to_rgb(hue, 0.62, 0.75))


def poly(points, colour, bottom=None):
    a = {"type": "polygon", "points": points, "color": colour}
    if bottom:
        a["colorBottom"] = bottom
    return a


def skin(floor, trim, wall, top, gem):
    """Every coloured attachment of one preview."""
    return {
        "cliffLeft": {"cliffLeft": poly([[-200, 0], [0, -100], [0, -190], [-200, -90]], shade(wall, 0.85),
                                        shade(wall, 0.55))},
        "cliffRight": {"cliffRight": poly([[0, -100], [200, 0], [200, -90], [0, -190]], shade(wall, 0.65),
                                          shade(wall, 0.40))},
        "floor": {"floor": poly([[-200, 0], [0, -100], [200, 0], [0, 100]], floor)},
        "tileNear": {"tileNear": poly([[-100, -50], [0, -100], [100, -50], [0, 0]], trim)},
        "tileFar": {"tileFar": poly([[-100, 50], [0, 0], [100, 50], [0, 100]], trim)},
        "wallLeft": {"wallLeft": poly([[-200, 0], [-200, 56], [0, 156], [0, 100]], wall, shade(wall, 0.8))},
        "wallRight": {"wallRight": poly([[0, 100], [0, 156], [200, 56], [200, 0]], top, shade(top, 0.8))},
        "gate": {"gate": {"type": "rect", "x": 0, "y": 122, "width": 34, "height": 46, "corner": 12,
                          "color": "#141826"}},
        "crown": {"crown": {"type": "ellipse", "x": -120, "y": 58, "width": 74, "height": 84,
                            "color": shade(trim, 0.75), "colorBottom": shade(trim, 0.5)}},
        "gem": {"gem": poly([[0, -34], [24, 0], [0, 34], [-24, 0]], gem, shade(gem, 0.6))},
    }


def skeleton():
    skins = {"default": {
        "shadow": {"shadow": {"type": "ellipse", "x": 0, "y": -250, "width": 300, "height": 46, "color": "#00000048"}},
        "trunk": {"trunk": {"type": "rect", "x": -120, "y": 22, "width": 14, "height": 40, "corner": 4,
                            "color": "#6B4A2E"}},
        "glow": {"glow": {"type": "ellipse", "x": 0, "y": 0, "width": 96, "height": 96, "color": "#FFFFFF30"}},
    }}
    for chapter in range(1, CHAPTERS + 1):
        floor, trim, wall, top = palette(chapter)
        skins["Chapter%d" % chapter] = skin(floor, trim, wall, top, accent(chapter))
    skins["ComingSoon"] = skin("#8A90A0", "#7A8090", "#4A5060", "#5A6070", "#B8C0D0")
    slots = [("shadow", "root"), ("cliffLeft", "island"), ("cliffRight", "island"), ("floor", "island"),
             ("tileNear", "island"), ("tileFar", "island"), ("wallLeft", "island"), ("wallRight", "island"),
             ("gate", "island"), ("trunk", "island"), ("crown", "island"), ("glow", "crystal"), ("gem", "crystal")]
    return {
        "bones": [{"name": "root"}, {"name": "island", "parent": "root", "y": -40},
                  {"name": "crystal", "parent": "island", "x": 60, "y": 220}],
        "slots": [{"name": name, "bone": bone, "attachment": name} for name, bone in slots],
        "skins": skins,
        "animations": {"Idle": {"duration": 3.0, "bones": {
            "island": {"y": [[0, 0], [1.5, 12], [3.0, 0]]},
            "crystal": {"y": [[0, 0], [1.5, 18], [3.0, 0]], "rotate": [[0, -6], [1.5, 6], [3.0, -6]]},
        }}},
    }


def rect(anchor_min, anchor_max, size, position=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "sizeDelta": list(size), "anchoredPosition": list(position)}


def preview(name, skin_name, lock):
    children = [{
        "name": "World", "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5), (520, 560), (0, 40)),
        "components": [{"type": "SkeletonGraphic", "skeletonDataAsset": "Skeletons/ChapterWorld",
                        "initialSkinName": skin_name, "startingAnimation": "Idle", "startingLoop": True}],
    }]
    if lock:
        # the lock overlay: the last child, shown over a chapter that is not open yet
        children.append({
            "name": "Lock", "layer": "UI", "active": False, "transform": rect((0.5, 0.5), (0.5, 0.5), (150, 150), (0, 60)),
            "components": [{"type": "Image", "color": "#0C1020C0", "cornerRadius": 75, "raycastTarget": False}],
            "children": [{
                "name": "Icon", "layer": "UI", "transform": rect((0, 0), (1, 1), (-30, -30)),
                "components": [{"type": "Image", "sprite": "IconTaskbarUI_Lock", "preserveAspect": True,
                                "raycastTarget": False}],
            }],
        })
    return {"name": name, "layer": "UI", "transform": rect((0, 0), (1, 1), (0, 0)), "components": [],
            "children": children}


def outputs():
    files = {os.path.join("Skeletons", "ChapterWorld.json"): skeleton()}
    for chapter in range(1, CHAPTERS + 1):
        files[os.path.join("Templates", "WorldUIPrefab", "WorldUI_%d.json" % chapter)] = preview(
            "WorldUI_%d" % chapter, "Chapter%d" % chapter, True)
    files[os.path.join("Templates", "WorldUIPrefab", "WorldUI_ComingSoon.json")] = preview(
        "WorldUI_ComingSoon", "ComingSoon", False)
    return {path: json.dumps(doc, indent=1) + "\n" for path, doc in files.items()}


def main():
    return write_outputs(outputs(), "chapter_previews.py")


if __name__ == "__main__":
    sys.exit(main())
