#!/usr/bin/env python3
"""Writes the sprite descriptions of the icon asset lists from the tables, so every item, material, talent and
ability has its own icon and the interface its frames, buttons and currency marks.

    tools/icongen/icongen.py           write data/Templates/<list>/Icons.json
    tools/icongen/icongen.py --check   exit 1 when a written file differs from what the tables give

Each file is one template whose children carry a SpriteAsset (shape, colours, a symbol of the game's symbol
library, level pips); the game paints them when it loads its asset lists. Standard library only.
"""

import argparse
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
DATA = HERE.parent.parent / "data"

# Colours by name (fill; the border and the gradient are derived).
PALETTE = {
    "red": "#E04848", "crimson": "#A8203A", "orange": "#F08A24", "amber": "#F2B33D", "gold": "#E8C040",
    "yellow": "#F2E04A", "lime": "#9CD640", "green": "#4CB85A", "emerald": "#1F9E78", "teal": "#22A6A6",
    "ice": "#7FD3F0", "sky": "#4AA8E8", "blue": "#3B6FD8", "navy": "#27408B", "violet": "#7A4FD6",
    "purple": "#9B3FB8", "magenta": "#D0409A", "pink": "#F07AA8", "brown": "#96643C", "steel": "#7D8CA0",
    "silver": "#B8C0C8", "slate": "#4A5566", "black": "#2A2430", "white": "#E8ECF0", "grey": "#8C8C8C",
}


def shade(hex_colour, factor):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(c * factor))) for c in (r, g, b))


def sprite(name, fill, glyph="", shape="circle", size=(96, 96), pips=0, rotation=0, glyph_colour="#FFFFFF",
           scale=0.6, slice_border=None, corner=None, outline=True):
    colour = PALETTE.get(fill, fill)
    description = {"type": "SpriteAsset", "size": list(size), "shape": shape, "fill": colour,
                   "fill2": shade(colour, 0.7), "border": shade(colour, 0.45), "borderWidth": 4}
    if corner is not None:
        description["cornerRadius"] = corner
    if slice_border:
        description["sliceBorder"] = list(slice_border)
    if glyph:
        description.update({"glyph": glyph, "glyphColor": PALETTE.get(glyph_colour, glyph_colour),
                            "glyphScale": scale})
        if rotation:
            description["glyphRotation"] = rotation
        if not outline:
            description["glyphOutline"] = "#00000000"
    if pips:
        description["pips"] = pips
    return {"name": name, "components": [description]}


def symbol(name, colour, glyph, rotation=0, scale=0.8, size=(96, 96)):
    """A bare coloured symbol with a dark outline (no background): currency marks, item art."""
    return sprite(name, "#00000000", glyph, shape="none", size=size, rotation=rotation,
                  glyph_colour=PALETTE.get(colour, colour), scale=scale)


# ---- tables ----

def read_table(name):
    path = DATA / "DataCSV" / f"{name}.txt"
    return [line.split("|") for line in path.read_text(encoding="utf-8").split("\n") if line]


# ---- the lists ----

ITEM_TYPE_GLYPHS = {1: "armor", 2: "ring", 3: "glove", 4: "boots"}
WEAPON_GLYPHS = {1: "bow", 2: "axe", 3: "dagger", 4: "shuriken"}
LOOK_COLOURS = ["steel", "crimson", "emerald", "gold", "violet"]
MATERIAL_GLYPHS = {1: ("sword", "steel"), 2: ("armor", "brown"), 3: ("ring", "gold"), 4: ("glove", "crimson"),
                   5: ("boots", "emerald"), 6: ("hero", "violet")}


def item_looks():
    """(look, type) of every item look, in table order."""
    looks = {}
    for row in read_table("ItemConfig"):
        looks.setdefault(int(row[0]), int(row[3]))
    return list(looks.items())


def item_art(look, item_type):
    if item_type == 0:
        return WEAPON_GLYPHS.get(look, "sword"), "silver"
    return ITEM_TYPE_GLYPHS.get(item_type, "gem"), LOOK_COLOURS[(look % 100 - 1) % len(LOOK_COLOURS)]


def equip_icons():
    icons = []
    for look, item_type in item_looks():
        glyph, colour = item_art(look, item_type)
        icons.append(symbol(f"ItemIcon_{look}", colour, glyph))
    for row in read_table("MaterialConfig"):
        material = int(row[0])
        glyph, colour = MATERIAL_GLYPHS.get(material, ("gem", "grey"))
        icons.append(sprite(f"MaterialIcon_{material}", colour, glyph, shape="hexagon", scale=0.5))
    return icons


def drop_icons():
    """Small world-space pickups: the item art on a light disc, materials on their hexagon."""
    icons = []
    for look, item_type in item_looks():
        glyph, colour = item_art(look, item_type)
        icons.append(sprite(f"ItemDrop_{look}", "white", glyph, size=(64, 64), glyph_colour=colour, scale=0.62))
    for row in read_table("MaterialConfig"):
        material = int(row[0])
        glyph, colour = MATERIAL_GLYPHS.get(material, ("gem", "grey"))
        icons.append(sprite(f"MaterialDrop_{material}", colour, glyph, shape="hexagon", size=(64, 64), scale=0.5))
    return icons


TALENT_ART = {  # by the stat a talent raises
    1: ("sword", "red"), 15: ("heart", "crimson"), 17: ("potion", "pink"), 24: ("shield", "steel"),
    42: ("star", "gold"), 25: ("armor", "brown"), 19: ("up", "green"), 43: ("coin", "amber"),
    40: ("hero", "violet"), 41: ("gear", "teal"),
}


def talent_icons():
    icons = []
    for row in read_table("TalentConfig"):
        talent, stat = int(row[0]), int(row[4])
        glyph, colour = TALENT_ART.get(stat, ("star", "grey"))
        icons.append(sprite(f"TalentIconUI_{talent}", colour, glyph, shape="rounded", corner=0.22))
    return icons


# class name without its level digit -> (symbol, colour, background, symbol rotation)
ABILITY_ART = {
    "AtkBoostMajor": ("sword", "red", "octagon", 0), "AtkBoostMinor": ("sword", "orange", "circle", 0),
    "AtsBoostMajor": ("wing", "amber", "octagon", 0), "AtsBoostMinor": ("wing", "yellow", "circle", 0),
    "CritMaster": ("star", "magenta", "octagon", 0), "CritMasterMinor": ("star", "pink", "circle", 0),
    "FrontArrow": ("up", "teal", "circle", 0), "DiagonalArrows": ("multishot", "teal", "circle", 0),
    "SideArrows": ("double", "teal", "circle", 90), "RearArrow": ("up", "teal", "circle", 180),
    "WeaponReturnDmgIncreases": ("ricochet", "slate", "circle", 180), "Multishot": ("double", "sky", "octagon", 0),
    "Bolt": ("bolt", "yellow", "circle", 0), "Freeze": ("snowflake", "ice", "circle", 0),
    "PoisonTouch": ("poison", "green", "circle", 0), "Blaze": ("flame", "orange", "circle", 0),
    "PiercingShot": ("pierce", "steel", "circle", 0), "Ricochet": ("ricochet", "purple", "circle", 0),
    "BouncyWall": ("bounce", "brown", "circle", 0), "Headshot": ("skull", "crimson", "circle", 0),
    "KillMonsterLessHp": ("skull", "black", "hexagon", 0), "DodgeMaster": ("wing", "white", "hexagon", 0),
    "HpBoost": ("heart", "red", "circle", 0), "Heal": ("potion", "pink", "circle", 0),
    "Smart": ("book", "blue", "circle", 0), "StrongHeart": ("heart", "crimson", "hexagon", 0),
    "Fury": ("bolt", "red", "shield", 0), "Rage": ("flame", "crimson", "shield", 0),
    "Grace": ("potion", "gold", "shield", 0), "Agility": ("wing", "green", "shield", 0),
    "DodgeIncreasesWhenLowerHp": ("wing", "sky", "diamond", 0),
    "ProjectileDmgReducedWhenLowerHp": ("shield", "teal", "diamond", 0),
    "BumpingDmgReducedWhenLowerHp": ("armor", "brown", "diamond", 0),
    "ExtraLife": ("hero", "gold", "star", 0), "InvincibleAfterRevive": ("sun", "gold", "diamond", 0),
    "InvincibilityStar": ("star", "gold", "star", 0), "ThroughTheWall": ("eye", "violet", "circle", 0),
    "WaterWalker": ("drop", "sky", "circle", 0),
    "AxePassive": ("axe", "silver", "octagon", 0), "BowPassive": ("bow", "silver", "octagon", 0),
    "DarggerPassive": ("dagger", "silver", "octagon", 0), "ShurikenPassive": ("shuriken", "silver", "octagon", 0),
    "HolyTouch": ("sun", "white", "circle", 0), "DeathNova": ("bomb", "black", "circle", 0),
    "Bloodthirst": ("drop", "crimson", "hexagon", 0),
    "BoltCircle": ("orbit", "yellow", "circle", 0), "FireCircle": ("orbit", "orange", "circle", 0),
    "IceCircle": ("orbit", "ice", "circle", 0), "PoisonCircle": ("orbit", "green", "circle", 0),
    "ShieldGuard": ("shield", "gold", "circle", 0),
    "FlameDmgNearbyEnemies": ("flame", "red", "hexagon", 0),
    "LightningDmgNearestEnemies": ("bolt", "violet", "hexagon", 0),
    "PoisonAllEnemiesInRoom": ("poison", "emerald", "hexagon", 0),
    "FreezeEnemiesWhoHitYou": ("snowflake", "navy", "hexagon", 0),
    "AtsBoostAfterEnterRoom": ("play", "lime", "circle", 0),
    "RandomlyBurnEnemies": ("flame", "orange", "diamond", 0), "RandomlyFreezeEnemies": ("snowflake", "ice", "diamond", 0),
    "DealsRandomLightningDmg": ("bolt", "yellow", "diamond", 0),
    "SummonShadowClone": ("hero", "slate", "diamond", 0),
}


def ability_icons():
    icons = []
    for row in read_table("AbilityConfig"):
        class_name = row[4]
        base = class_name.rstrip("0123456789")
        level = class_name[len(base):]
        glyph, colour, shape, rotation = ABILITY_ART.get(base, ("star", "grey", "circle", 0))
        icons.append(sprite(class_name, colour, glyph, shape=shape, rotation=rotation,
                            pips=int(level) if level else 0, scale=0.56))
    return icons


def common_icons():
    icons = []
    # buttons (stretchable); 3 and 5 are the on and off looks of the settings toggles
    for number, colour in enumerate(["blue", "purple", "green", "orange", "grey", "red"], start=1):
        icons.append(sprite(f"ButtonUI_{number}", colour, shape="rounded", size=(192, 80), corner=0.4,
                            slice_border=(32, 32, 32, 32)))
    icons.append(sprite("IconUI_SoundOn", "green", "sound", scale=0.55))
    icons.append(sprite("IconUI_SoundOff", "grey", "mute", scale=0.55))
    # currencies and goods, as bare symbols beside their numbers
    for name, colour, glyph in [("Exp", "violet", "star"), ("Gem", "sky", "gem"), ("Coin", "gold", "coin"),
                                ("Energy", "lime", "energy"), ("SilverKey", "silver", "key"),
                                ("GoldenKey", "gold", "key"), ("RandMaterial", "brown", "gift"),
                                ("InGameCoin", "amber", "coin")]:
        icons.append(symbol(f"IconCurrencyUI_{name}", colour, glyph))
    # a random item or weapon of a quality: a chest or a sword in that quality's colour
    for row in read_table("EquipQualityConfig"):
        icons.append(symbol(f"IconCurrencyUI_RandEquip{int(row[0])}", row[4], "chest"))
        icons.append(symbol(f"IconCurrencyUI_RandWeapon{int(row[0])}", row[4], "sword"))
    # the locked portrait that ends the hero list
    icons.append(sprite("IconHeroUI_0", "slate", "hero", shape="rounded", size=(128, 128), corner=0.2, scale=0.7,
                        glyph_colour="#5A6070"))
    for row in read_table("HeroConfig"):
        icons.append(sprite(f"IconHeroUI_{int(row[0])}", "navy", "hero", shape="rounded", size=(128, 128),
                            corner=0.2, scale=0.7))
    for pack, colour in enumerate(["amber", "orange", "gold"], start=1):
        icons.append(sprite(f"IconUIPackCoin_{pack}", colour, "coin", shape="rounded", corner=0.25, pips=pack))
    # card frames by item quality (the table's colours), talent card quality and material cards
    for row in read_table("EquipQualityConfig"):
        icons.append(sprite(f"ItemCardUI_{int(row[0])}", row[4], shape="rounded", size=(128, 128), corner=0.16,
                            slice_border=(24, 24, 24, 24)))
    for quality, colour in enumerate(["brown", "silver", "gold"], start=1):
        icons.append(sprite(f"TalentCardUI_{quality}", colour, shape="rounded", size=(128, 160), corner=0.16,
                            slice_border=(24, 24, 24, 24)))
    icons.append(sprite("MaterialCardUI", "teal", shape="rounded", size=(128, 128), corner=0.16,
                        slice_border=(24, 24, 24, 24)))
    # marks of the progression screens: the video offer, locks, checks, the forge arrow, health and damage
    for name, colour, glyph in [("Video", "white", "video"), ("Lock", "silver", "lock"), ("Check", "lime", "check"),
                                ("Arrow", "gold", "arrow"), ("Health", "red", "heart"), ("Damage", "steel", "sword")]:
        icons.append(symbol(f"IconUI_{name}", colour, glyph))
    # empty equipment slots by item type
    for item_type, glyph in enumerate(["sword", "armor", "ring", "glove", "boots", "gem"]):
        icons.append(symbol(f"IconEquipSlotUI_{item_type}", "#5A6070", glyph, scale=0.65))
    return icons


LISTS = {
    "CommonUI": common_icons,
    "ItemDropIcon": drop_icons,
    "EquipIcon": equip_icons,
    "AbilityIcon": ability_icons,
    "TalentIcon": talent_icons,
}


def render(list_name):
    children = LISTS[list_name]()
    names = [child["name"] for child in children]
    duplicates = {name for name in names if names.count(name) > 1}
    if duplicates:
        raise SystemExit(f"{list_name}: sprites named twice: {sorted(duplicates)}")
    looks = [json.dumps(child["components"], sort_keys=True) for child in children]
    same = {names[i] for i in range(len(looks)) if looks.count(looks[i]) > 1}
    if same:
        raise SystemExit(f"{list_name}: sprites that look alike: {sorted(same)}")
    # one sprite a line, so a change to the tables shows as a change to the lines of its sprites
    lines = [json.dumps(child, ensure_ascii=False) for child in children]
    return '{"name": "Icons", "children": [\n' + ",\n".join(lines) + "\n]}\n"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    stale = []
    for list_name in LISTS:
        path = DATA / "Templates" / list_name / "Icons.json"
        text = render(list_name)
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(str(path.relative_to(DATA)))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        print(f"icon lists out of date with the tables: {', '.join(stale)} (run tools/icongen/icongen.py)",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
