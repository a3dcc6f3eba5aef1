#!/usr/bin/env python3
"""Writes the templates of the volley, summoning and splitting bosses (MonsterPrefab), their animators
(Animators/Boss*), the creeps they summon (105, 106, 201) and the spider queen's web (ElementPrefab/BossWeb). Run
from the repository root; the output is committed, and ctest `boss_templates_built` fails when it differs from what this script writes. The run's generator
(run_templates.py) leaves these templates to this one.

A boss reads as one at a glance: about twice a monster's size, crowned (or helmed) and armoured at the shoulders,
in the colours of the chapter whose boss hall it holds, with what its fight is about in its hands: a club, fists,
a staff, guns, spider legs."""

import colorsys
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import monster_templates as mt  # noqa: E402  (the animator clip helpers)
import run_templates as rt  # noqa: E402  (the shared shape helpers and palette)

GOLD = "#F2C94C"
GOLD_DARK = "#B8892A"
STEEL = "#B9C0CC"

# id: (class, chapter of its boss hall, size, look, attack states its graph plays, rest seconds, extra fields)
BOSSES = {
    8: ("Monster_8", 2, 1.7, "ogre", ["Melee", "Range"], 1.4, {}),
    9: ("Monster_9", 3, 1.75, "stone", ["Range"], 1.5, {}),
    18: ("Monster_18", 4, 1.7, "brawler", ["Range", "PowerJab"], 1.3, {}),
    19: ("Monster_19", 6, 1.7, "arcanist", ["Range"], 1.5, {}),
    17: ("Monster_17", 7, 1.75, "captain", ["Melee", "Range", "CastSpell"], 1.3, {}),
    27: ("Monster_27", 9, 1.65, "gunslinger", ["Range"], 1.2, {}),
    7: ("Monster_7", 1, 1.6, "bouncer", [], 1.0, {"spawnMonsterOnDeath": True,
                                                  "creepTemplates": ["MonsterPrefab/112"]}),
    10: ("Monster_10", 5, 1.8, "brood", ["Range"], 1.4, {"creepTemplate": "MonsterPrefab/105"}),
    11: ("Monster_11", 8, 1.75, "shaman", ["MeleeLeft", "MeleeRight", "CastSpell"], 1.3,
         {"creepTemplate": "MonsterPrefab/106"}),
    28: ("Monster_28", 10, 1.8, "spider", ["Range", "CastSpell"], 1.3,
         {"webTemplate": "ElementPrefab/BossWeb", "creepTemplate": "MonsterPrefab/201"}),
    21: ("Monster_21", 11, 1.75, "pyro", ["MeleeLeft", "MeleeRight", "CastSpell"], 1.3,
         {"creepTemplate": "MonsterPrefab/106"}),
}

# The creeps the bosses summon: small chasers of their summoner's colours (the species of Monster_112).
# id: (kind of the regular monsters' looks, body colour, dark colour, size)
CREEPS = {
    105: ("beetle", "#B36BD6", "#5E2C7A", 0.65),
    106: ("slime", "#FF8A3D", "#9A3F12", 0.6),
    201: ("beetle", "#5A5A6E", "#23232E", 0.6),
}

# Every template id this script writes (the run's generator writes the others).
TEMPLATE_IDS = set(BOSSES) | set(CREEPS)


def colours(chapter):
    """Body, dark and glow colours from the chapter's wall hue, so the boss belongs to its hall but stands out of
    its floor."""
    hue = (((chapter - 1) * 0.382) + 0.55) % 1.0
    body = colorsys.hls_to_rgb(hue, 0.50, 0.55)
    dark = colorsys.hls_to_rgb(hue, 0.28, 0.45)
    glow = colorsys.hls_to_rgb((hue + 0.5) % 1.0, 0.62, 0.75)
    return [rt.hexcolor(c) for c in (body, dark, glow)]


def crown(s, y, helm=False):
    """A gold band with five points (a helm with a crest instead)."""
    p = rt.part
    if helm:
        return [p("Helm", "Sphere", STEEL, (0, y, 0), (0.5 * s, 0.3 * s, 0.5 * s)),
                p("Crest", "Box", GOLD, (0, y + 0.15 * s, 0), (0.06 * s, 0.2 * s, 0.45 * s))]
    parts = [p("CrownBand", "Cylinder", GOLD, (0, y, 0), (0.36 * s, 0.06 * s, 0.36 * s))]
    for i, (x, z) in enumerate(((0, 0.17), (0.16, 0.05), (-0.16, 0.05), (0.1, -0.14), (-0.1, -0.14))):
        parts.append(p("CrownPoint%d" % i, "Cone", GOLD, (x * s, y + 0.1 * s, z * s), (0.07 * s, 0.12 * s, 0.07 * s)))
    parts.append(p("CrownJewel", "Sphere", "#D23C5A", (0, y + 0.02 * s, 0.18 * s), [0.06 * s] * 3))
    return parts


def looks(look, body, dark, glow, s):
    """The model's parts: a body, eyes, shoulder plates, a crown and what its look carries."""
    p = rt.part
    y = 0.34 * s
    parts = [p("Torso", "Sphere", body, (0, y, 0), (0.72 * s, 0.62 * s, 0.66 * s)),
             p("Belly", "Sphere", dark, (0, y - 0.1 * s, 0.1 * s), (0.5 * s, 0.36 * s, 0.46 * s))]
    for side, name in ((-1, "Left"), (1, "Right")):
        parts.append(p("Eye" + name, "Sphere", "#FFFFFF", (side * 0.12 * s, y + 0.12 * s, 0.27 * s), [0.13 * s] * 3))
        parts.append(p("Pupil" + name, "Sphere", "#1B1B24", (side * 0.12 * s, y + 0.12 * s, 0.32 * s),
                       [0.065 * s] * 3))
        parts.append(p("Brow" + name, "Box", dark, (side * 0.12 * s, y + 0.2 * s, 0.3 * s),
                       (0.14 * s, 0.03 * s, 0.03 * s), rotation=(0, 0, -side * 15)))
        parts.append(p("Pauldron" + name, "Sphere", STEEL, (side * 0.36 * s, y + 0.12 * s, 0),
                       (0.26 * s, 0.16 * s, 0.26 * s)))
        parts.append(p("Spike" + name, "Cone", GOLD_DARK, (side * 0.42 * s, y + 0.22 * s, 0),
                       (0.06 * s, 0.12 * s, 0.06 * s), rotation=(0, 0, -side * 30)))
    parts += crown(s, y + 0.33 * s, helm=look in ("stone",))
    if look == "ogre":
        for side, name in ((-1, "Left"), (1, "Right")):
            parts.append(p("Tusk" + name, "Cone", "#F0E6D0", (side * 0.08 * s, y - 0.02 * s, 0.31 * s),
                           (0.04 * s, 0.08 * s, 0.04 * s)))
        parts.append(p("Club", "Cylinder", "#6B4A2E", (0.45 * s, y, 0.18 * s), (0.1 * s, 0.32 * s, 0.1 * s),
                       rotation=(55, 0, 0)))
        parts.append(p("ClubHead", "Sphere", "#4A3320", (0.45 * s, y + 0.18 * s, 0.42 * s), [0.18 * s] * 3))
    if look == "stone":
        # square-cut armour plates over a rock body
        parts.append(p("Breastplate", "Box", STEEL, (0, y, 0.24 * s), (0.5 * s, 0.4 * s, 0.12 * s)))
        for side, name in ((-1, "Left"), (1, "Right")):
            parts.append(p("Boulder" + name, "Box", dark, (side * 0.42 * s, y - 0.12 * s, 0.1 * s),
                           (0.22 * s, 0.22 * s, 0.22 * s), rotation=(15, side * 20, 10)))
    if look == "brawler":
        # big gloves held up for the jab
        for side, name in ((-1, "Left"), (1, "Right")):
            parts.append(p("Glove" + name, "Sphere", "#C8323C", (side * 0.3 * s, y + 0.02 * s, 0.36 * s),
                           [0.24 * s] * 3))
            parts.append(p("Cuff" + name, "Cylinder", "#F2F2F2", (side * 0.3 * s, y + 0.02 * s, 0.22 * s),
                           (0.16 * s, 0.04 * s, 0.16 * s), rotation=(90, 0, 0)))
    if look == "arcanist":
        # a robe flaring to the floor and a staff with an orb
        parts.append(p("Robe", "Cone", dark, (0, 0.22 * s, 0), (0.8 * s, 0.45 * s, 0.8 * s)))
        parts.append(p("Staff", "Cylinder", "#6B4A2E", (0.42 * s, y + 0.05 * s, 0.15 * s),
                       (0.05 * s, 0.5 * s, 0.05 * s)))
        parts.append(p("Orb", "Sphere", glow, (0.42 * s, y + 0.58 * s, 0.15 * s), [0.16 * s] * 3, shader="Unlit"))
    if look == "captain":
        # a coat with gold buttons and a cannon arm
        for i in range(3):
            parts.append(p("Button%d" % i, "Sphere", GOLD, (0, y + (0.08 - 0.1 * i) * s, 0.33 * s), [0.05 * s] * 3))
        parts.append(p("Cannon", "Cylinder", "#3A3A44", (0.4 * s, y, 0.3 * s), (0.16 * s, 0.28 * s, 0.16 * s),
                       rotation=(90, 0, 0)))
        parts.append(p("Muzzle", "Cylinder", GOLD_DARK, (0.4 * s, y, 0.58 * s), (0.19 * s, 0.04 * s, 0.19 * s),
                       rotation=(90, 0, 0)))
    if look == "gunslinger":
        # a wide-brimmed hat under the crown and a gun in each hand
        parts.append(p("Brim", "Cylinder", "#5A3A22", (0, y + 0.28 * s, 0), (0.7 * s, 0.03 * s, 0.7 * s)))
        for side, name in ((-1, "Left"), (1, "Right")):
            parts.append(p("Gun" + name, "Box", "#2E2E36", (side * 0.38 * s, y - 0.04 * s, 0.3 * s),
                           (0.08 * s, 0.1 * s, 0.3 * s)))
    if look == "bouncer":
        # a round jelly with a jelly sheen
        parts[0] = p("Torso", "Sphere", body, (0, 0.3 * s, 0), (0.8 * s, 0.6 * s, 0.8 * s))
        parts.append(p("Sheen", "Sphere", "#FFFFFF", (-0.16 * s, 0.5 * s, 0.18 * s), (0.14 * s, 0.08 * s, 0.1 * s),
                       shader="Unlit"))
    if look == "brood":
        # egg sacs on its back
        for i, (x, z) in enumerate(((-0.2, -0.3), (0.2, -0.3), (0, -0.42))):
            parts.append(p("Egg%d" % i, "Sphere", "#E8D8A8", (x * s, y + 0.1 * s, z * s), [0.2 * s] * 3))
    if look in ("shaman", "pyro"):
        # a mask and a burning staff
        parts.append(p("Mask", "Box", "#E8E0C8", (0, y + 0.1 * s, 0.3 * s), (0.34 * s, 0.24 * s, 0.04 * s)))
        parts.append(p("Staff", "Cylinder", "#5A3A22", (-0.42 * s, y + 0.05 * s, 0.15 * s),
                       (0.05 * s, 0.5 * s, 0.05 * s)))
        flame = "#FF6A1A" if look == "pyro" else "#FFB040"
        parts.append(p("Flame", "Sphere", flame, (-0.42 * s, y + 0.58 * s, 0.15 * s), [0.18 * s] * 3,
                       shader="Unlit"))
        if look == "pyro":
            for i in range(3):
                parts.append(p("Ember%d" % i, "Sphere", "#FFD45A", ((i - 1) * 0.22 * s, y + 0.62 * s, -0.1 * s),
                               [0.08 * s] * 3, shader="Unlit"))
    if look == "spider":
        # eight legs and a marked abdomen
        parts.append(p("Abdomen", "Sphere", dark, (0, y, -0.42 * s), (0.6 * s, 0.5 * s, 0.6 * s)))
        parts.append(p("Mark", "Sphere", "#D23C3C", (0, y + 0.22 * s, -0.45 * s), (0.16 * s, 0.05 * s, 0.2 * s)))
        for side, name in ((-1, "Left"), (1, "Right")):
            for i in range(4):
                parts.append(p("Leg%s%d" % (name, i), "Cylinder", dark,
                               (side * 0.45 * s, 0.18 * s, (0.2 - 0.15 * i) * s), (0.05 * s, 0.3 * s, 0.05 * s),
                               rotation=(0, (i - 1.5) * 20, -side * 60)))
    # the glow in its chest: the colour of its shots
    parts.append(p("Heart", "Sphere", glow, (0, y, 0.3 * s), [0.1 * s] * 3, shader="Unlit"))
    return parts


def animator(attacks):
    """Idle bob, a heavy stomping run, a flinch, a slow sinking death, and each attack with its hit frame."""
    body = "Body"
    k = mt.keys
    clips = [
        mt.clip("Idle", 1.4, [{"path": body, "property": "scale", "y": k((0, 1), (0.7, 0.94), (1.4, 1))}], loop=True),
        mt.clip("Run", 0.7, [{"path": body, "property": "position", "y": k((0, 0), (0.35, 0.12), (0.7, 0))},
                             {"path": body, "property": "rotation", "z": k((0, -4), (0.35, 4), (0.7, -4))}],
                loop=True),
        mt.clip("TakeDamage", 0.25, [{"path": body, "property": "scale", "x": k((0, 1.08), (0.25, 1))}]),
        mt.clip("Die", 1.0, [{"path": body, "property": "scale", "x": k((0, 1), (1.0, 0.05)),
                              "y": k((0, 1), (0.3, 1.15), (1.0, 0.05)), "z": k((0, 1), (1.0, 0.05))},
                             {"path": body, "property": "rotation", "y": k((0, 0), (1.0, 180))}]),
    ]
    states = [{"name": "Idle", "clip": "Idle", "loop": True}, {"name": "Run", "clip": "Run", "loop": True},
              {"name": "TakeDamage", "clip": "TakeDamage"}, {"name": "Die", "clip": "Die"}]
    transitions = [{"from": "TakeDamage", "to": "Idle", "exitTime": 1.0, "duration": 0.05}]
    for attack in attacks:
        clips.append(ATTACK_CLIPS[attack](attack))
        states.append({"name": attack, "clip": attack, "behaviours": ["AttackBehaviour"]})
        transitions.append({"from": attack, "to": "Idle", "exitTime": 1.0, "duration": 0.08})
    return {"clips": clips,
            "layers": [{"name": "Base", "defaultState": "Idle", "states": states, "transitions": transitions}]}


def _swing(side):
    """A sideways swing of the whole body: wind up away, strike through (the hit frame), settle."""
    def make(name):
        k = mt.keys
        return mt.clip(name, 0.7, [{"path": "Body", "property": "rotation",
                                    "y": k((0, 0), (0.3, side * 35), (0.42, -side * 30), (0.7, 0))}],
                       events=[(0.42, "ExecuteEvent")])
    return make


def _clip_melee(name):
    k = mt.keys
    return mt.clip(name, 0.6, [{"path": "Body", "property": "position", "z": k((0, 0), (0.25, -0.15), (0.35, 0.3),
                                                                              (0.6, 0))},
                               {"path": "Body", "property": "rotation", "x": k((0, 0), (0.25, -10), (0.35, 15),
                                                                              (0.6, 0))}],
                   events=[(0.35, "ExecuteEvent")])


def _clip_range(name):
    k = mt.keys
    return mt.clip(name, 0.7, [{"path": "Body", "property": "scale", "y": k((0, 1), (0.35, 0.85), (0.45, 1.1),
                                                                           (0.7, 1)),
                                "z": k((0, 1), (0.4, 1.2), (0.7, 1))}],
                   events=[(0.45, "ExecuteEvent")])


def _clip_jab(name):
    k = mt.keys
    return mt.clip(name, 0.6, [{"path": "Body", "property": "position", "z": k((0, 0), (0.2, 0.25), (0.3, 0),
                                                                              (0.4, 0.25), (0.6, 0))}],
                   events=[(0.2, "ExecuteEvent")])


def _clip_cast(name):
    k = mt.keys
    return mt.clip(name, 0.9, [{"path": "Body", "property": "position", "y": k((0, 0), (0.45, 0.35), (0.9, 0))},
                               {"path": "Body", "property": "rotation", "y": k((0, 0), (0.45, 180), (0.9, 360))}],
                   events=[(0.45, "ExecuteEvent")])


ATTACK_CLIPS = {"Melee": _clip_melee, "Range": _clip_range, "PowerJab": _clip_jab, "CastSpell": _clip_cast,
                "MeleeLeft": _swing(-1), "MeleeRight": _swing(1)}


def boss(mid, cls, chapter, s, look, attacks, wait, extra):
    body, dark, glow = colours(chapter)
    radius = 0.3 * s
    fields = {"type": cls, "unitType": "Boss", "isFly": False, "isBoss": True, "isMelee": False,
              "healthBarHolder": "HealthBar", "aimScaler": "AimScaler", "bulletPosition": "Model/FirePoint",
              "targetLayerMask": ["Player"], "obstacleMask": ["Obstacle", "Wall"], "waitInterval": wait,
              "bossName": "boss_name_%d" % mid}
    fields.update(extra)
    model = {"name": "Model", "layer": "Enemy", "tag": "Enemy", "transform": rt.transform(),
             "components": [{"type": "CapsuleCollider", "center": [0, rt.r(0.4 * s), 0], "radius": rt.r(radius),
                             "height": rt.r(0.8 * s)},
                            {"type": "Animator", "controller": "Animators/Boss%d" % mid},
                            {"type": "CharacterAnimationController"}],
             "children": [{"name": "Body", "transform": rt.transform(), "children": looks(look, body, dark, glow, s)},
                          {"name": "FirePoint", "transform": rt.transform((0, 0.35 * s, 0.4 * s))}]}
    return {
        "name": str(mid), "tag": "Enemy", "layer": "Enemy",
        "components": [fields,
                       {"type": "CapsuleCollider", "isTrigger": True, "center": [0, rt.r(0.4 * s), 0],
                        "radius": rt.r(radius + 0.05), "height": rt.r(0.8 * s)},
                       {"type": "Rigidbody", "isKinematic": True}],
        "children": [model,
                     {"name": "HealthBar", "transform": rt.transform((0, 0.9 * s + 0.3, 0.4))},
                     {"name": "AimScaler", "transform": rt.transform(scale=(s, s, s))}],
    }


def web():
    """The web the spider queen lays: a pale disc of threads on the floor that grows in when laid."""
    p = rt.part
    threads = [p("Disc", "Cylinder", "#E8E8F0A0", (0, 0.01, 0), (1.2, 0.005, 1.2), shader="Unlit/Transparent")]
    for i in range(4):
        threads.append(p("Thread%d" % i, "Box", "#FFFFFF", (0, 0.015, 0), (1.2, 0.004, 0.03),
                         rotation=(0, i * 45, 0), shader="Unlit"))
    for i, radius in enumerate((0.25, 0.45)):
        threads.append(p("Ring%d" % i, "Cylinder", "#FFFFFFC0", (0, 0.012, 0), (radius * 2, 0.004, radius * 2),
                         shader="Unlit/Transparent"))
    return {"name": "BossWeb", "children": [{"name": "Model", "transform": rt.transform(), "children": threads}]}


def outputs():
    files = {}
    for mid, (kind, body, dark, size) in CREEPS.items():
        files["Templates/MonsterPrefab/%d.json" % mid] = mt.monster(mid, "Monster_112", kind, body, dark, size, {})
    files["Templates/ElementPrefab/BossWeb.json"] = web()
    for mid, row in BOSSES.items():
        files["Templates/MonsterPrefab/%d.json" % mid] = boss(mid, *row)
        files["Animators/Boss%d.json" % mid] = animator(row[4])
    return {path: json.dumps(value, indent=2) + "\n" for path, value in files.items()}


if __name__ == "__main__":
    sys.exit(rt.write_outputs(outputs(), "boss_templates.py"))
