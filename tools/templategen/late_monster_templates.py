#!/usr/bin/env python3
"""Writes the templates of the late chapters' monsters (37 to 41), the web spider (23), the hiding shooters (24, 34),
the phase bosses (20, 29, 30, 31) with the corner turret (403) and the creeps these summon (204, 401; the witch's
201 is the bosses' spiderling, boss_templates.py), their
animators (Animators/Late*) and the objects and particles they place by name. Run from the repository root; the
output is committed, and ctest `late_monster_templates_built` fails when it differs from what this script writes.
The run's generator (run_templates.py) leaves these files to this one.

Each model is built on the regular monsters' frame (monster_templates.py) with a look of its own: the knight in
armour with a sword, the witch under a pointed hat, the totem of stacked faces, the leaper on long legs, the warlord
with an axe, the gunners in shells; the bosses are bigger, crowned or armoured, in the colours of their chapter."""

import colorsys
import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import monster_templates as mt  # noqa: E402  (the regular monsters' frame)
import run_templates as rt  # noqa: E402  (the shared shape helpers)

p = rt.part

# The states each animator plays besides Idle, Run, TakeDamage and Die: attacks (with the hit frame) and the others.
ANIMATORS = {
    "LateKnight": (["Melee2", "Spin"], ["CastSpell"]),
    "LateWitch": (["Range"], ["Walk", "CastSpell"]),
    "LateTotem": ([], []),
    "LateSpider": ([], []),
    "LateLeaper": (["Range"], ["DashAttack", "CastSpell", "HideToIdle"]),
    "LateWarlord": (["Melee1"], ["Summon", "CastSpell"]),
    "LateShell": (["Range"], ["Hide", "HideToIdle"]),
    "LateTitan": (["Range"], ["Walk", "CastSpell"]),
    "LateHermit": (["Range"], ["Hide", "HideToIdle"]),
    "LateJuggernaut": ([], ["DashAttack"]),
    "LateSandworm": (["Range"], ["Burrow", "Emerge", "CastSpell"]),
    "LateTurret": (["Range"], ["Burrow", " Emerge"]),
}


def motion(state):
    """The clip of a state that is not an attack: what the body does, its length, whether it loops and whether it
    returns to Idle when it ends (the others hold their last pose until the next state is played)."""
    body = "Body"
    k = mt.keys
    if state == "Walk":
        return [{"path": body, "property": "position", "y": k((0, 0), (0.35, 0.04), (0.7, 0))}], 0.7, True, False
    if state in ("CastSpell", "Summon"):
        up = 0.25 if state == "Summon" else 0.15
        return [{"path": body, "property": "position", "y": k((0, 0), (0.4, up), (0.8, 0))},
                {"path": body, "property": "scale", "x": k((0, 1), (0.4, 1.12), (0.8, 1)),
                 "y": k((0, 1), (0.4, 1.12), (0.8, 1)), "z": k((0, 1), (0.4, 1.12), (0.8, 1))}], 0.8, False, True
    if state == "DashAttack":
        return [{"path": body, "property": "rotation", "x": k((0, 25), (0.5, 35), (1, 25))},
                {"path": body, "property": "scale", "y": k((0, 0.85), (0.5, 1.1), (1, 0.85))}], 1.0, True, False
    if state == "Hide":
        # down into the shell, held
        return [{"path": body, "property": "scale", "y": k((0, 1), (0.3, 0.45))},
                {"path": body, "property": "position", "y": k((0, 0), (0.3, -0.05))}], 0.3, False, False
    if state == "HideToIdle":
        return [{"path": body, "property": "scale", "y": k((0, 0.45), (0.4, 1))},
                {"path": body, "property": "position", "y": k((0, -0.05), (0.4, 0))}], 0.4, False, True
    if state == "Burrow":
        return [{"path": body, "property": "position", "y": k((0, 0), (0.5, -1.4))}], 0.5, False, False
    if state in ("Emerge", " Emerge"):
        return [{"path": body, "property": "position", "y": k((0, -1.4), (0.5, 0))}], 0.5, False, True
    raise ValueError("no motion for state %r" % state)


def attack_motion(state):
    """An attack clip: a swing for the melee strikes, a full turn for the spin, a squash and recoil for a shot."""
    body = "Body"
    k = mt.keys
    if state.startswith("Melee"):
        return [{"path": body, "property": "rotation", "y": k((0, 0), (0.25, -50), (0.4, 60), (0.6, 0))},
                {"path": body, "property": "scale", "z": k((0, 1), (0.35, 1.2), (0.6, 1))}]
    if state == "Spin":
        return [{"path": body, "property": "rotation", "y": k((0, 0), (0.3, 180), (0.6, 360))}]
    return [{"path": body, "property": "scale", "y": k((0, 1), (0.3, 0.8), (0.6, 1)),
             "z": k((0, 1), (0.35, 1.25), (0.6, 1))}]


def animator(name, attacks, others):
    """The regular monsters' base animator (idle, run, flinch, death) with these states added."""
    made = mt.animator(name)
    layer = made["layers"][0]
    for state in attacks:
        made["clips"].append(mt.clip(state, 0.6, attack_motion(state), events=[(0.35, "ExecuteEvent")]))
        layer["states"].append({"name": state, "clip": state, "behaviours": ["AttackBehaviour"]})
        layer["transitions"].append({"from": state, "to": "Idle", "exitTime": 1.0, "duration": 0.05})
    for state in others:
        tracks, length, loop, back = motion(state)
        made["clips"].append(mt.clip(state, length, tracks, loop=loop))
        entry = {"name": state, "clip": state}
        if loop:
            entry["loop"] = True
        layer["states"].append(entry)
        if back:
            layer["transitions"].append({"from": state, "to": "Idle", "exitTime": 1.0, "duration": 0.05})
    return made


def looks(kind, body, dark, s):
    """What the kind carries over the regular frame's torso and eyes."""
    y = 0.32 * s
    parts = []
    if kind == "knight":
        parts += [p("Helmet", "Cylinder", "#C9CED6", (0, y + 0.28 * s, 0), (0.5 * s, 0.16 * s, 0.5 * s)),
                  p("Plume", "Cone", "#C0392B", (0, y + 0.5 * s, -0.05), (0.1 * s, 0.18 * s, 0.1 * s)),
                  p("Sword", "Box", "#E8ECF2", (0.38 * s, y + 0.1, 0.3 * s), (0.06, 0.06, 0.6 * s),
                    rotation=(-20, 0, 0)),
                  p("Shield", "Cylinder", dark, (-0.36 * s, y, 0.12 * s), (0.38 * s, 0.04, 0.38 * s),
                    rotation=(0, 0, 90))]
    if kind == "witch":
        parts += [p("HatBrim", "Cylinder", "#2B1B3A", (0, y + 0.28 * s, 0), (0.62 * s, 0.03, 0.62 * s)),
                  p("Hat", "Cone", "#3B2552", (0, y + 0.5 * s, -0.03), (0.3 * s, 0.4 * s, 0.3 * s),
                    rotation=(-12, 0, 0)),
                  p("Staff", "Cylinder", "#6B4A2A", (0.34 * s, y, 0.18 * s), (0.05, 0.45 * s, 0.05)),
                  p("Orb", "Sphere", "#9EF06A", (0.34 * s, y + 0.47 * s, 0.18 * s), [0.14 * s] * 3,
                    shader="Unlit")]
    if kind == "totem":
        for i in range(3):
            parts.append(p("Block%d" % i, "Cylinder", body if i % 2 == 0 else dark, (0, 0.2 * s + i * 0.36 * s, 0),
                           (0.55 * s, 0.18 * s, 0.55 * s)))
        parts.append(p("Crest", "Cone", "#E0B040", (0, 1.22 * s, 0), (0.3 * s, 0.14 * s, 0.3 * s)))
    if kind == "leaper":
        for side in (-1, 1):
            name = "Left" if side < 0 else "Right"
            parts += [p("Thigh" + name, "Sphere", dark, (side * 0.32 * s, 0.16 * s, -0.08), (0.26 * s, 0.2 * s, 0.45 * s)),
                      p("Foot" + name, "Box", dark, (side * 0.32 * s, 0.03, 0.12 * s), (0.18 * s, 0.05, 0.3 * s))]
    if kind == "warlord":
        for side in (-1, 1):
            parts.append(p("Horn%s" % ("Left" if side < 0 else "Right"), "Cone", "#F0E6D0",
                           (side * 0.24 * s, y + 0.26 * s, 0.1 * s), (0.09 * s, 0.22 * s, 0.09 * s),
                           rotation=(20, 0, side * -35)))
        parts += [p("Haft", "Cylinder", "#5A3A22", (0.4 * s, y, 0.2 * s), (0.05, 0.4 * s, 0.05), rotation=(40, 0, 0)),
                  p("AxeHead", "Box", "#B8BCC4", (0.4 * s, y + 0.24 * s, 0.44 * s), (0.06, 0.24 * s, 0.2 * s),
                    rotation=(40, 0, 0)),
                  p("Pauldrons", "Box", dark, (0, y + 0.12 * s, 0), (0.8 * s, 0.1 * s, 0.3 * s))]
    if kind == "spider":
        for side in (-1, 1):
            for i in range(4):
                parts.append(p("Leg%s%d" % ("Left" if side < 0 else "Right", i), "Cylinder", dark,
                               (side * 0.34 * s, 0.14 * s, (0.24 - 0.16 * i) * s), (0.05 * s, 0.22 * s, 0.05 * s),
                               rotation=(0, 0, side * 60)))
        parts.append(p("Abdomen", "Sphere", dark, (0, 0.3 * s, -0.34 * s), (0.55 * s, 0.45 * s, 0.6 * s)))
        parts.append(p("Mark", "Sphere", "#D23C3C", (0, 0.5 * s, -0.36 * s), (0.16 * s, 0.06 * s, 0.2 * s)))
    if kind in ("shell", "shell twin"):
        parts += [p("Shell", "Sphere", dark, (0, y + 0.05, -0.06), (0.82 * s, 0.5 * s, 0.82 * s)),
                  p("ShellRim", "Cylinder", "#E6D3A0", (0, y - 0.08 * s, -0.06), (0.84 * s, 0.03, 0.84 * s))]
        barrels = (-0.12, 0.12) if kind == "shell twin" else (0.0,)
        for i, x in enumerate(barrels):
            parts.append(p("Barrel%d" % i, "Cylinder", "#3A3A3A", (x * s, y, 0.38 * s), (0.09 * s, 0.16 * s, 0.09 * s),
                           rotation=(90, 0, 0)))
    if kind == "crown":
        parts += crown(y + 0.3 * s, s)
    if kind == "titan":
        parts += [p("Breastplate", "Box", "#C8CCD4", (0, y, 0.16 * s), (0.62 * s, 0.4 * s, 0.2 * s)),
                  p("PauldronLeft", "Sphere", dark, (-0.38 * s, y + 0.14 * s, 0), [0.3 * s] * 3),
                  p("PauldronRight", "Sphere", dark, (0.38 * s, y + 0.14 * s, 0), [0.3 * s] * 3),
                  p("Fist", "Sphere", dark, (0.45 * s, y - 0.12 * s, 0.25 * s), [0.24 * s] * 3)]
        parts += crown(y + 0.3 * s, s)
    if kind == "hermit":
        parts += [p("Shell", "Sphere", dark, (0, y + 0.05 * s, -0.08 * s), (0.86 * s, 0.55 * s, 0.86 * s)),
                  p("Spikes", "Cone", "#E8DDB8", (0, y + 0.32 * s, -0.1 * s), (0.2 * s, 0.2 * s, 0.2 * s)),
                  p("Barrel", "Cylinder", "#303038", (0, y, 0.4 * s), (0.1 * s, 0.16 * s, 0.1 * s),
                    rotation=(90, 0, 0))]
        parts += crown(y + 0.34 * s, s)
    if kind == "juggernaut":
        for side in (-1, 1):
            parts.append(p("Horn%s" % ("Left" if side < 0 else "Right"), "Cone", "#F2EAD6",
                           (side * 0.26 * s, y + 0.2 * s, 0.25 * s), (0.1 * s, 0.26 * s, 0.1 * s),
                           rotation=(60, 0, side * -20)))
        parts += [p("Plate", "Box", "#9098A4", (0, y + 0.1 * s, -0.02), (0.66 * s, 0.16 * s, 0.66 * s)),
                  p("Ram", "Box", dark, (0, y - 0.02, 0.36 * s), (0.4 * s, 0.22 * s, 0.1 * s))]
        parts += crown(y + 0.26 * s, s * 0.8)
    if kind == "sandworm":
        for i in range(3):
            parts.append(p("Segment%d" % i, "Sphere", body if i % 2 else dark, (0, 0.2 * s, -0.28 * s * (i + 1)),
                           [0.5 * s * (1 - 0.18 * i)] * 3))
        parts += [p("Maw", "Cylinder", "#3A1010", (0, y, 0.33 * s), (0.3 * s, 0.04, 0.3 * s), rotation=(90, 0, 0)),
                  p("Teeth", "Cone", "#F0ECE0", (0, y + 0.14 * s, 0.35 * s), (0.08 * s, 0.1 * s, 0.08 * s),
                    rotation=(160, 0, 0))]
        parts += crown(y + 0.28 * s, s)
    if kind == "turret":
        parts += [p("Base", "Cylinder", dark, (0, 0.12 * s, 0), (0.6 * s, 0.12 * s, 0.6 * s)),
                  p("Barrel", "Cylinder", "#2C2C30", (0, y, 0.36 * s), (0.12 * s, 0.2 * s, 0.12 * s),
                    rotation=(90, 0, 0))]
    return parts


def crown(height, s):
    """A boss's golden crown: a band and five points."""
    made = [p("CrownBand", "Cylinder", "#F2C230", (0, height, 0), (0.36 * s, 0.06 * s, 0.36 * s))]
    for i in range(5):
        a = 2 * math.pi * i / 5
        made.append(p("CrownPoint%d" % i, "Cone", "#F7D154",
                      (0.15 * s * math.sin(a), height + 0.1 * s, 0.15 * s * math.cos(a)), (0.07 * s, 0.12 * s, 0.07 * s)))
    return made


def chapter_colours(chapter):
    """A boss's body and dark colour from its chapter's wall hue, deeper than the room's own."""
    hue = ((chapter - 1) * 0.382 + 0.55) % 1.0
    return (rt.hexcolor(colorsys.hls_to_rgb(hue, 0.5, 0.55)), rt.hexcolor(colorsys.hls_to_rgb(hue, 0.27, 0.5)))


def melee_reach(s):
    """The swing's reach in front of the body: off until the hit frame switches it on."""
    return {"name": "MeleeRange", "transform": rt.transform((0, 0.4 * s, 0.45 * s)),
            "components": [{"type": "SphereCollider", "isTrigger": True, "radius": rt.r(0.5 * s), "enabled": False},
                           {"type": "MeleeDetection", "enabled": False}]}


# id: (class, kind, animator, body colour, dark colour, size, melee, extra component fields)
SPECIES = {
    23: ("Monster_23", "spider", "LateSpider", "#4A4A58", "#24242E", 1.0, False, {
        "webTemplate": "ParticlePrefab/Web", "toxicWebTemplate": "ParticlePrefab/WebToxic",
        "numberOfWebSpawnWhenDie": 3}),
    24: ("Monster_24", "shell", "LateShell", "#7FB069", "#4A6B3A", 1.0, False, {"invincibleDuration": 3}),
    34: ("Monster_34", "shell twin", "LateShell", "#5E9CA8", "#2F5E68", 1.05, False, {"invincibleDuration": 3}),
    37: ("Monster_37", "knight", "LateKnight", "#8391A8", "#4B5568", 1.15, True, {}),
    38: ("Monster_38", "witch", "LateWitch", "#9A6FC0", "#4E3468", 1.1, False, {
        "creepTemplate": "MonsterPrefab/201", "webTemplate": "ParticlePrefab/Web"}),
    39: ("Monster_39", "totem", "LateTotem", "#B07A48", "#6A4424", 1.2, False, {}),
    40: ("Monster_40", "leaper", "LateLeaper", "#D0584A", "#7A2E26", 1.1, False, {
        "curve": [[0, 0], [0.5, 1.6], [1, 0]]}),
    41: ("Monster_41", "warlord", "LateWarlord", "#8A4E3A", "#4A2A1E", 1.35, True, {
        "creepTemplate": "MonsterPrefab/401", "pillarTemplate": "ParticlePrefab/Warlord_Pillar"}),
}

# The phase bosses: id: (class, kind, animator, chapter of their boss room, size, extra component fields).
BOSSES = {
    20: ("Monster_20", "titan", "LateTitan", 13, 2.0, {
        "creepTemplate": "MonsterPrefab/204", "curve": [[0, 0], [0.5, 2.2], [1, 0]]}),
    29: ("Monster_29", "hermit", "LateHermit", 14, 1.9, {}),
    30: ("Monster_30", "juggernaut", "LateJuggernaut", 12, 2.0, {}),
    31: ("Monster_31", "sandworm", "LateSandworm", 15, 2.1, {
        "listCreep": ["MonsterPrefab/403", "MonsterPrefab/403_2", "MonsterPrefab/403_3", "MonsterPrefab/403_4"]}),
}

# The sandworm's corner turrets, one template per corner: name: (top, bottom).
TURRETS = {"403": (1, 1), "403_2": (-1, 1), "403_3": (1, -1), "403_4": (-1, -1)}

# The creeps the late monsters and bosses summon: small chasers (class, body colour, dark colour, size).
CREEPS = {
    401: ("Monster_112", "#9A6A50", "#54382A", 0.8),
    204: ("Monster_112", "#8C8C5A", "#4C4C2C", 0.8),
}


def monster(mid, cls, kind, controller, body, dark, s, melee, extra):
    made = mt.monster(mid, cls, "shooter" if not melee else "brute", body, dark, s, extra)
    fields = made["components"][0]
    fields["isMelee"] = melee
    model = made["children"][0]
    model["components"][1]["controller"] = "Animators/" + controller
    look = model["children"][0]["children"]
    # the frame's torso and eyes stay; its barrel, horns and club give way to the kind's own gear
    look[:] = [part for part in look if part["name"] in ("Torso", "EyeLeft", "EyeRight", "PupilLeft", "PupilRight")]
    if kind == "totem":
        look[:] = [part for part in look if part["name"] != "Torso"]
        for part in look:
            part["transform"]["position"][1] = rt.r(0.92 * s)
    look += looks(kind, body, dark, s)
    if melee:
        model["children"].append(melee_reach(s))
    return made


def boss(mid, cls, kind, controller, chapter, s, extra):
    body, dark = chapter_colours(chapter)
    made = monster(mid, cls, kind, controller, body, dark, s, False, extra)
    made["components"][0]["isBoss"] = True
    made["components"][0]["unitType"] = "Boss"
    made["components"][0]["bossName"] = "boss_name_%d" % mid
    return made


def turret(name, top, bottom):
    body, dark = chapter_colours(15)
    made = monster(403, "Monster_31_1", "turret", "LateTurret", body, dark, 1.0, False, {"top": top, "bottom": bottom})
    made["name"] = name
    return made


def creep(mid, cls, body, dark, s):
    return mt.monster(mid, cls, "slime", body, dark, s, {})


def pillar():
    """The warlord's pillar: a stone column that blocks walking and shots like a rock. It is placed lying flat (as
    every placed object is), so its column is turned back up."""
    column = {"name": "Column", "layer": "Obstacle", "tag": "Obstacle", "transform": rt.transform(rotation=(-90, 0, 0)),
              "components": [{"type": "CapsuleCollider", "center": [0, 0.6, 0], "radius": 0.3, "height": 1.2}],
              "children": [p("Stone", "Cylinder", "#8C8478", (0, 0.6, 0), (0.55, 0.6, 0.55)),
                           p("Cap", "Cylinder", "#B5AC9C", (0, 1.22, 0), (0.65, 0.05, 0.65)),
                           p("Foot", "Cylinder", "#6E675D", (0, 0.04, 0), (0.7, 0.05, 0.7))]}
    return {"name": "Warlord_Pillar", "layer": "Obstacle", "children": [column]}


PARTICLES = [
    ("Explosion_Meteor", "#FF8A3A", "#FFE08A", 40, (0.3, 0.6), (2.0, 4.0), (0.12, 0.3), 0.3, "Hemisphere"),
]


def outputs():
    files = {}
    for mid, row in SPECIES.items():
        files["Templates/MonsterPrefab/%d.json" % mid] = monster(mid, *row)
    for mid, row in BOSSES.items():
        files["Templates/MonsterPrefab/%d.json" % mid] = boss(mid, *row)
    for name, (top, bottom) in TURRETS.items():
        files["Templates/MonsterPrefab/%s.json" % name] = turret(name, top, bottom)
    for mid, row in CREEPS.items():
        files["Templates/MonsterPrefab/%d.json" % mid] = creep(mid, *row)
    for name, (attacks, others) in ANIMATORS.items():
        files["Animators/%s.json" % name] = animator(name, attacks, others)
    files["Templates/ParticlePrefab/Warlord_Pillar.json"] = pillar()
    for particle in PARTICLES:
        files["Templates/ParticlePrefab/%s.json" % particle[0]] = rt.particle(*particle)
    return {path: json.dumps(copy.deepcopy(value), indent=2) + "\n" for path, value in files.items()}


# The monster ids whose templates this script writes (run_templates.py leaves them alone).
IDS = set(SPECIES) | set(CREEPS) | set(BOSSES) | {403}

if __name__ == "__main__":
    sys.exit(rt.write_outputs(outputs(), "late_monster_templates.py"))
