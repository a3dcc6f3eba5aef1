#!/usr/bin/env python3
"""Writes the run's templates: the room models of every chapter and height (RoomPrefab), the obstacle elements
(ElementPrefab), the NPCs (NPCPrefab) and their appearance animator, and a set-up-only body for every monster of
DataCSV/MonsterConfig (MonsterPrefab) whose species has no template of its own yet; monster_templates.py writes the
species and the breakable props, boss_templates.py the bosses. Run from the repository root; the output is
committed, and ctest `templategen_idempotent` fails when it differs from what this script writes.

A room is 11 tiles across and `height` tiles deep, a tile 0.5 map units; the map plane's y is 1.23 world units
per unit, so a room is 5.5 wide and height * 0.615 deep. The hero enters at the near end (-z); the gate is in the
middle of the far wall (+z)."""

import colorsys
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "data")
CHAPTERS = 17
HEIGHTS = (15, 21, 27)
WIDTH = 5.5
DEPTH_SCALE = 1.23
WALL = 0.8
WALL_HEIGHT = 1.2
GATE_WIDTH = 1.6


def r(v):
    return round(v, 4)


def hexcolor(rgb, alpha=None):
    s = "#" + "".join("%02X" % max(0, min(255, int(round(c * 255)))) for c in rgb)
    return s + ("%02X" % alpha if alpha is not None else "")


def palette(chapter):
    """Floor, floor trim, wall and wall top colours of a chapter: hues walk round the wheel so neighbours differ."""
    hue = ((chapter - 1) * 0.382) % 1.0
    floor = colorsys.hls_to_rgb(hue, 0.80, 0.32)
    trim = colorsys.hls_to_rgb(hue, 0.70, 0.30)
    wall = colorsys.hls_to_rgb((hue + 0.55) % 1.0, 0.38, 0.30)
    top = colorsys.hls_to_rgb((hue + 0.55) % 1.0, 0.50, 0.28)
    return [hexcolor(c) for c in (floor, trim, wall, top)]


def transform(position=(0, 0, 0), scale=None, rotation=None):
    t = {"position": [r(v) for v in position]}
    if rotation is not None:
        t["rotation"] = [r(v) for v in rotation]
    if scale is not None:
        t["scale"] = [r(v) for v in scale]
    return t


def renderer(mesh, color, shader="Lit", shadows=True):
    c = {"type": "MeshRenderer", "mesh": mesh, "material": {"shader": shader, "_TColor": color}}
    if not shadows:
        c["castShadows"] = False
    return c


def part(name, mesh, color, position, scale, rotation=None, shader="Lit", extra=None, layer=None, active=None):
    o = {"name": name}
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    o["transform"] = transform(position, scale, rotation)
    o["components"] = [renderer(mesh, color, shader)] + (extra or [])
    return o


def block(name, color, position, size, layer="Wall", tag=None):
    o = part(name, "Box", color, position, size, layer=layer, extra=[{"type": "BoxCollider"}])
    if tag:
        o["tag"] = tag
    return o


def room(chapter, height):
    floor, trim, wall, top = palette(chapter)
    depth = height * 0.5 * DEPTH_SCALE
    half_x, half_z = WIDTH / 2, depth / 2
    side = (WIDTH + 2 * WALL - GATE_WIDTH) / 2
    gate_z = half_z + WALL / 2
    children = [
        # the walkable floor and its look: a lighter strip every other row of tiles
        block("Floor", floor, (0, -0.5, 0), (WIDTH + 2 * WALL, 1, depth + 2 * WALL), layer="Ground"),
    ]
    rows = []
    for row in range(0, height, 2):
        z = -half_z + (row + 0.5) * 0.5 * DEPTH_SCALE
        rows.append(part("Row%d" % row, "Quad", trim, (0, 0.005, z), (WIDTH, 0.5 * DEPTH_SCALE, 1), rotation=(90, 0, 0),
                         shader="Unlit"))
    children.append({"name": "FloorTiles", "transform": transform(), "children": rows})
    children += [
        block("WallLeft", wall, (-half_x - WALL / 2, WALL_HEIGHT / 2, 0), (WALL, WALL_HEIGHT, depth + 2 * WALL)),
        block("WallRight", wall, (half_x + WALL / 2, WALL_HEIGHT / 2, 0), (WALL, WALL_HEIGHT, depth + 2 * WALL)),
        block("WallBottom", wall, (0, WALL_HEIGHT / 2, -half_z - WALL / 2), (WIDTH, WALL_HEIGHT, WALL)),
        block("WallTopLeft", wall, (-(GATE_WIDTH + side) / 2, WALL_HEIGHT / 2, gate_z), (side, WALL_HEIGHT, WALL)),
        block("WallTopRight", wall, ((GATE_WIDTH + side) / 2, WALL_HEIGHT / 2, gate_z), (side, WALL_HEIGHT, WALL)),
        # the closed exit, hidden when the gate opens
        block("Top", top, (0, WALL_HEIGHT / 2, gate_z), (GATE_WIDTH, WALL_HEIGHT, WALL)),
        {
            "name": "Gate",
            "active": False,
            "transform": transform((0, 0, gate_z)),
            "children": [
                part("Glow", "Quad", "#FFF4C060", (0, 0.01, 0), (GATE_WIDTH, WALL, 1), rotation=(90, 0, 0),
                     shader="Unlit/Transparent"),
                part("PostLeft", "Box", top, (-GATE_WIDTH / 2, 0.8, 0), (0.15, 1.6, 0.3)),
                part("PostRight", "Box", top, (GATE_WIDTH / 2, 0.8, 0), (0.15, 1.6, 0.3)),
                part("Lintel", "Box", top, (0, 1.6, 0), (GATE_WIDTH + 0.15, 0.15, 0.3)),
                {
                    "name": "Trigger",
                    "layer": "Trigger",
                    "transform": transform((0, 0.5, 0.2)),
                    "components": [{"type": "BoxCollider", "isTrigger": True, "size": [GATE_WIDTH, 1, WALL]},
                                   {"type": "GateTriggerControl"}],
                },
            ],
        },
        part("GateEffect", "Quad", "#FFE79A90", (0, 0.02, half_z - 0.3), (GATE_WIDTH, 0.6, 1), rotation=(90, 0, 0),
             shader="Unlit/Transparent", active=False),
        # obstacles go here: the content's local plane is the floor, its y the map's depth
        {"name": "Content", "transform": transform((0, 0, 0), (1, DEPTH_SCALE, 1), (90, 0, 0))},
        {"name": "EntryPoint", "transform": transform((0, 0, -(height // 4 + 1)))},
    ]
    return {
        "name": "Chapter%dRoom11x%d" % (chapter, height),
        "components": [
            {"type": "RoomControl", "topCollider": "Top", "gate": "Gate", "mainContent": "Content",
             "gateParticle": "GateEffect"},
            {"type": "NavMeshSurface", "agentRadius": 0.3, "agentHeight": 1.0, "collectObjects": 2},
        ],
        "children": children,
    }


# The obstacles: each stands on one tile; the model is turned back upright under the room's content.
ELEMENTS = [
    (1001, "Rock", "Obstacle", "Sphere", "#8C8478", (0.5, 0.45, 0.5), True),
    (1002, "Pillar", "Obstacle", "Cylinder", "#B9AFA0", (0.42, 0.6, 0.42), True),
    (1003, "Water", "Water", "Box", "#4AA3DF", (0.5, 0.05, 0.5), True),
    (1004, "Spikes", "Trigger", "Cone", "#9AA0A8", (0.14, 0.2, 0.14), False),
    (1005, "Grass", "Trigger", "Cone", "#5DAA48", (0.2, 0.3, 0.2), False),
    (1006, "Box", "Obstacle", "Box", "#C68A4C", (0.45, 0.45, 0.45), True),
    (1007, "TNT", "Obstacle", "Box", "#D2413A", (0.4, 0.45, 0.4), True),
]


# What the walk-through elements do: the spikes bite the hero, the grass rustles (its particle is parked again by
# the grass, so it carries no return of its own).
GRASS_PARTICLE = "GrassRustle"
CONTACT = {
    1004: [{"type": "SpikeTrap"}],
    1005: [{"type": "GrassController", "grassParticleName": GRASS_PARTICLE}],
}


def element(eid, name, layer, mesh, color, size, solid):
    sx, sy, sz = size
    if mesh == "Cone":  # a tuft of three
        looks = [part("Tuft%d" % i, mesh, color, (dx, sy / 2, dz), size)
                 for i, (dx, dz) in enumerate(((-0.12, -0.08), (0.12, -0.05), (0, 0.1)))]
    elif mesh == "Cylinder":
        looks = [part("Body", mesh, color, (0, sy, 0), (sx, sy, sz))]
    else:
        looks = [part("Body", mesh, color, (0, sy / 2, 0), size)]
    collider = {"type": "BoxCollider", "isTrigger": not solid, "center": [0, 0.3, 0], "size": [0.5, 0.6, 0.5]}
    # what a trigger does sits beside its collider, where the trigger's events arrive
    model = {"name": "Model", "layer": layer, "transform": transform(rotation=(-90, 0, 0)),
             "components": [collider] + CONTACT.get(eid, []), "children": looks}
    if solid:
        model["tag"] = "Obstacle"
    if eid == 1007:
        model["children"].append(part("Band", "Box", "#F2D14B", (0, sy * 0.6, 0), (sx + 0.02, 0.08, sz + 0.02)))
    return {"name": str(eid), "layer": layer, "components": [], "children": [model]}


NPCS = [("NPC_1", "#FFF2C4", "#FFD24A"), ("NPC_2", "#9C6ADE", "#F2D14B"), ("NPC_3", "#C23B3B", "#2B1B1B")]


def npc(name, body, accent):
    return {
        "name": name,
        "layer": "Trigger",
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0], "size": [0.9, 1, 0.9]},
            {"type": "NPCController", "boxCollider": ""},
            {"type": "Animator", "controller": "Animators/NPC"},
        ],
        "children": [
            part("Body", "Capsule", body, (0, 0.55, 0), (0.55, 0.5, 0.55)),
            part("Halo", "Cylinder", accent, (0, 1.2, 0), (0.45, 0.03, 0.45)),
            part("Shadow", "Quad", "#00000040", (0, 0.01, 0), (0.8, 0.8, 1), rotation=(90, 0, 0),
                 shader="Unlit/Transparent"),
        ],
    }


NPC_ANIMATOR = {
    "clips": [{"name": "Appear", "length": 0.6, "events": [{"time": 0.55, "function": "EnableNPC"}],
               "tracks": [{"path": "Body", "property": "scale", "y": [[0, 0.05], [0.6, 0.5]]}]},
              {"name": "Idle", "length": 1.2, "loop": True}],
    "layers": [{"name": "Base", "defaultState": "Appear",
                "states": [{"name": "Appear", "clip": "Appear"}, {"name": "Idle", "clip": "Idle", "loop": True}],
                "transitions": [{"from": "Appear", "to": "Idle", "exitTime": 1.0, "duration": 0.1}]}],
}


def monster_rows():
    with open(os.path.join(DATA, "DataCSV", "MonsterConfig.txt")) as f:
        for line in f.read().split("\n"):
            cells = line.rstrip("\r").split("|")
            yield int(cells[0]), cells[1], cells[2] == "true", cells[3] == "true", int(cells[6]) > 0


def monster(mid, name, boss, fly, ranged):
    """A set-up-only body of a species: the monster base, its trigger and body colliders, a bar anchor, an aim
    scaler and a model in the species' own colour (bosses larger, fliers raised)."""
    hue = (mid * 0.137) % 1.0
    body = hexcolor(colorsys.hls_to_rgb(hue, 0.55, 0.55))
    dark = hexcolor(colorsys.hls_to_rgb(hue, 0.30, 0.45))
    size = 1.6 if boss else 1.0
    lift = 0.6 if fly else 0.0
    radius = 0.32 * size
    layer = "FlyEnemy" if fly else "Enemy"
    looks = [
        part("Body", "Sphere", body, (0, lift + 0.32 * size, 0), (0.7 * size, 0.6 * size, 0.7 * size)),
        part("Belly", "Sphere", dark, (0, lift + 0.2 * size, 0.08 * size), (0.5 * size, 0.3 * size, 0.5 * size)),
        part("EyeLeft", "Sphere", "#FFFFFF", (-0.13 * size, lift + 0.42 * size, 0.28 * size), [0.14 * size] * 3),
        part("EyeRight", "Sphere", "#FFFFFF", (0.13 * size, lift + 0.42 * size, 0.28 * size), [0.14 * size] * 3),
        part("PupilLeft", "Sphere", "#1B1B24", (-0.13 * size, lift + 0.43 * size, 0.34 * size), [0.07 * size] * 3),
        part("PupilRight", "Sphere", "#1B1B24", (0.13 * size, lift + 0.43 * size, 0.34 * size), [0.07 * size] * 3),
    ]
    if ranged:
        looks.append(part("Gun", "Cylinder", dark, (0.25 * size, lift + 0.3 * size, 0.3 * size),
                          (0.1 * size, 0.15 * size, 0.1 * size), rotation=(90, 0, 0)))
    if fly:
        looks.append(part("Shadow", "Quad", "#00000040", (0, 0.01, 0), (0.6 * size, 0.6 * size, 1),
                          rotation=(90, 0, 0), shader="Unlit/Transparent"))
    model = {"name": "Model", "layer": layer, "transform": transform(),
             "components": [{"type": "CapsuleCollider", "center": [0, lift + 0.4 * size, 0], "radius": radius,
                             "height": 0.8 * size}],
             "children": looks + [{"name": "FirePoint", "transform": transform((0, lift + 0.35 * size, 0.4 * size))}]}
    return {
        "name": str(mid),
        "tag": "Enemy",
        "layer": layer,
        "components": [
            {"type": "EnemyBase", "unitType": "Boss" if boss else "Creep", "isFly": fly, "isBoss": boss,
             "isMelee": not ranged, "healthBarHolder": "HealthBar", "aimScaler": "AimScaler",
             "bulletPosition": "Model/FirePoint", "targetLayerMask": ["Player"], "obstacleMask": ["Obstacle", "Wall"]},
            {"type": "CapsuleCollider", "isTrigger": True, "center": [0, lift + 0.4 * size, 0],
             "radius": radius + 0.05, "height": 0.8 * size},
            {"type": "Rigidbody", "isKinematic": True},
        ],
        "children": [model,
                     {"name": "HealthBar", "transform": transform((0, lift + 0.9 * size + 0.3, 0.4))},
                     {"name": "AimScaler", "transform": transform(scale=(size, size, size))}],
    }


def particle(name, low, high, count, lifetime, speed, size, gravity, shape):
    """A one-shot burst in the form of combat's hit effects. Nothing that spawns one parks it again, so it returns
    itself to its pool a little after its last particle has faded."""
    return {
        "name": name,
        "transform": {"rotation": [-90, 0, 0]},
        "components": [{
            "type": "ParticleSystem",
            "main": {"duration": lifetime[1], "loop": False, "startLifetime": list(lifetime), "startSpeed": list(speed),
                     "startSize": list(size), "startColor": {"min": low, "max": high}, "gravityModifier": gravity,
                     "simulationSpace": "World", "maxParticles": count * 2, "playOnAwake": True},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count, "cycles": 1, "interval": 0}]},
            "shape": {"shape": shape, "radius": 0.3},
            "colorOverLifetime": {"enabled": True, "color": [{"time": 0, "color": "#FFFFFF"},
                                                             {"time": 0.6, "color": "#FFFFFFE0"},
                                                             {"time": 1, "color": "#FFFFFF00"}]},
            "sizeOverLifetime": {"enabled": True, "size": [{"time": 0, "value": 1}, {"time": 1, "value": 0.3}]},
        }, {"type": "ParticleController", "waitTimeBeforeDespawn": r(lifetime[1] + 0.2)}],
    }


# The effects the run spawns by name: the sparkle of an Empty room's encounter and a summon's birth.
PARTICLES = [
    ("AngelSpark", "#FFE9A0", "#FFFFFF", 40, (0.8, 1.4), (0.6, 1.6), (0.06, 0.14), -0.1, "Hemisphere"),
    ("Born_enemy", "#7A3FD0", "#D9A6FF", 24, (0.3, 0.6), (1.5, 3.0), (0.12, 0.26), 0.3, "Hemisphere"),
    ("AbilityInstall", "#FFD45A", "#FFFFFF", 36, (0.5, 0.9), (1.0, 2.6), (0.08, 0.18), -0.2, "Hemisphere"),
]


def drop(name, plate):
    """An item or material drop: its icon (set by the run from "ItemDropIcon") over a small plate, flying to the
    hero at the room's clear."""
    return {
        "name": name,
        "components": [{"type": "CollectibleMoveToPlayer", "isHP": False, "curve": [[0, 1], [1, 1]]}],
        "children": [{"name": "Model", "transform": {"position": [0, 0.45, 0]}, "children": [
            {"name": "Icon", "components": [{"type": "SpriteRenderer", "size": [0.7, 0.7], "faceCamera": True}]},
            {"name": "Plate", "transform": {"position": [0, -0.4, 0], "scale": [0.5, 0.04, 0.5]},
             "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "castShadows": False,
                             "material": {"shader": "Lit", "_TColor": plate}}]},
        ]}],
    }


# The drops of items and materials (coins and hearts are combat's).
DROPS = [("ItemDrop", "#F2D27A"), ("MaterialDrop", "#8FD0F0")]


def outputs():
    files = {}
    for chapter in range(1, CHAPTERS + 1):
        for height in HEIGHTS:
            t = room(chapter, height)
            files["Templates/RoomPrefab/%s.json" % t["name"]] = t
    # the monster species and the breakable props that have their own templates are written by monster_templates.py
    from monster_templates import PROPS, SPECIES
    from late_monster_templates import IDS as LATE_IDS
    from boss_templates import TEMPLATE_IDS as BOSS_TEMPLATES
    for e in ELEMENTS:
        if e[0] not in PROPS:
            files["Templates/ElementPrefab/%d.json" % e[0]] = element(*e)
    for row in monster_rows():
        if row[0] not in SPECIES and row[0] not in LATE_IDS and row[0] not in BOSS_TEMPLATES:
            files["Templates/MonsterPrefab/%d.json" % row[0]] = monster(*row)
    for n in NPCS:
        files["Templates/NPCPrefab/%s.json" % n[0]] = npc(*n)
    for p in PARTICLES:
        files["Templates/ParticlePrefab/%s.json" % p[0]] = particle(*p)
    for d in DROPS:
        files["Templates/Collectibles/%s.json" % d[0]] = drop(*d)
    files["Animators/NPC.json"] = NPC_ANIMATOR
    return {path: json.dumps(value, indent=2) + "\n" for path, value in files.items()}


def write_outputs(files, script):
    """Writes the files (path under data/ -> text) that differ; with --check only lists them. The exit status."""
    check = "--check" in sys.argv
    stale = []
    for path, text in sorted(files.items()):
        full = os.path.join(DATA, path)
        old = open(full).read() if os.path.exists(full) else None
        if old == text:
            continue
        if check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    if stale:
        print("out of date (run tools/templategen/%s): %s" % (script, ", ".join(stale)), file=sys.stderr)
        return 1
    return 0


def main():
    return write_outputs(outputs(), "run_templates.py")


if __name__ == "__main__":
    sys.exit(main())
