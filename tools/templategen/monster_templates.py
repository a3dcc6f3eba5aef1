#!/usr/bin/env python3
"""Writes the templates of the regular monster species, the training dummy, the tutorial target, the splitting
creep and the breakable props (MonsterPrefab, ElementPrefab 1006 and 1007), their animators (Animators/Monster*)
and the particles they spawn by name. Run from the repository root; the output is committed, and ctest
`monster_templates_built` fails when it differs from what this script writes. The run's generator
(run_templates.py) leaves these files to this one.

Every model says at a glance what its monster does: shooters carry a barrel, chargers lean forward with horns,
fliers hover over a shadow with wings, burrowers carry a drill, the jumper squats on legs."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_templates as rt  # noqa: E402  (the shared shape helpers)

# id: (class, kind, body colour, dark colour, size, extra component fields)
SPECIES = {
    1: ("Monster_1", "dummy", "#C9A877", "#7A5A35", 1.0, {}),
    101: ("TutorialMonster", "dummy", "#E6C98F", "#8E6B3F", 1.0, {}),
    2: ("Monster_2", "slime", "#7ACB4D", "#436F2A", 1.0, {}),
    3: ("Monster_3", "beetle", "#5C6FD6", "#2C3880", 1.0, {}),
    4: ("Monster_4", "shooter", "#6FAE4A", "#3E6A28", 1.0, {}),
    5: ("Monster_5", "spitter", "#B8C94A", "#6B7826", 1.0, {}),
    6: ("Monster_6", "jumper", "#4DB89A", "#2A6B58", 1.1, {
        "angles": [0, 90, 180, 270],
        "curve": [[0, 0], [0.5, 1.2], [1, 0]],
    }),
    12: ("Monster_12", "slime", "#C45AD0", "#6E2C78", 1.2, {
        "spawnMonsterOnDeath": True, "creepTemplates": ["MonsterPrefab/112"],
    }),
    112: ("Monster_112", "slime", "#D98AE0", "#7E3F86", 0.7, {}),
    13: ("Monster_13", "shooter", "#D0A24A", "#7A5C22", 1.0, {}),
    14: ("Monster_14", "caster", "#6FC7E8", "#2F6F8A", 1.0, {}),
    15: ("Monster_15", "caster", "#8ED05A", "#4C7A2A", 1.0, {}),
    16: ("Monster_16", "brute", "#B0563C", "#5E2A1C", 1.3, {}),
    22: ("Monster_22", "flyer", "#6B4C8A", "#3A2850", 0.9, {}),
    25: ("Monster_25", "charger", "#9A6A48", "#553822", 1.1, {}),
    26: ("Monster_26", "burrower", "#8A7560", "#4A3C2E", 1.0, {}),
    32: ("Monster_32", "flyer", "#9FE3F0", "#4A9AB0", 0.9, {}),
    33: ("Monster_33", "shooter", "#5A5A6E", "#2C2C38", 1.0, {}),
    35: ("Monster_35", "charger", "#7D8590", "#434950", 1.3, {}),
    36: ("Monster_36", "burrower gunner", "#9C7A52", "#54402A", 1.0, {}),
}

# The animator of each kind: which states beyond Idle, Run, TakeDamage and Die it plays.
ANIMATORS = {
    "dummy": "MonsterDummy",
    "slime": "MonsterWalker",
    "beetle": "MonsterWalker",
    "charger": "MonsterCharger",
    "shooter": "MonsterShooter",
    "spitter": "MonsterShooter",
    "caster": "MonsterShooter",
    "flyer": "MonsterShooter",
    "jumper": "MonsterCaster",
    "brute": "MonsterBrute",
    "burrower": "MonsterBurrower",
    "burrower gunner": "MonsterBurrower",
}
ATTACKS = {"MonsterShooter": ["Range"], "MonsterCaster": ["CastSpell"], "MonsterBrute": ["MeleeLeft"],
           "MonsterBurrower": ["Range"]}
WAIT = {"dummy": 1, "slime": 1.2, "beetle": 1, "charger": 1.2}  # seconds of rest; 1.5 for the rest


def keys(*pairs):
    return [[rt.r(t), rt.r(v)] for t, v in pairs]


def clip(name, length, tracks, events=(), loop=False):
    c = {"name": name, "length": length}
    if loop:
        c["loop"] = True
    if events:
        c["events"] = [{"time": t, "function": f} for t, f in events]
    c["tracks"] = tracks
    return c


def animator(name):
    """Idle bob, run hop, a hurt flinch, a shrinking death, and the kind's attacks with their hit frame."""
    body = "Body"
    clips = [
        clip("Idle", 1.0, [{"path": body, "property": "scale", "y": keys((0, 1), (0.5, 0.92), (1, 1))}], loop=True),
        clip("Run", 0.5, [{"path": body, "property": "position", "y": keys((0, 0), (0.25, 0.08), (0.5, 0))}],
             loop=True),
        clip("TakeDamage", 0.25, [{"path": body, "property": "scale", "x": keys((0, 1.15), (0.25, 1)),
                                   "z": keys((0, 1.15), (0.25, 1))}]),
        clip("Die", 0.8, [{"path": body, "property": "scale", "x": keys((0, 1), (0.8, 0.05)),
                           "y": keys((0, 1), (0.8, 0.05)), "z": keys((0, 1), (0.8, 0.05))},
                          {"path": body, "property": "position", "y": keys((0, 0), (0.8, 0))}]),
    ]
    states = [{"name": "Idle", "clip": "Idle", "loop": True}, {"name": "Run", "clip": "Run", "loop": True},
              {"name": "TakeDamage", "clip": "TakeDamage"}, {"name": "Die", "clip": "Die"}]
    transitions = [{"from": "TakeDamage", "to": "Idle", "exitTime": 1.0, "duration": 0.05}]
    for attack in ATTACKS.get(name, []):
        # a wind-up squash, the hit frame, the recoil
        clips.append(clip(attack, 0.6, [{"path": body, "property": "scale", "y": keys((0, 1), (0.3, 0.8), (0.6, 1)),
                                         "z": keys((0, 1), (0.35, 1.25), (0.6, 1))}],
                          events=[(0.35, "ExecuteEvent")]))
        states.append({"name": attack, "clip": attack, "behaviours": ["AttackBehaviour"]})
        transitions.append({"from": attack, "to": "Idle", "exitTime": 1.0, "duration": 0.05})
    if name == "MonsterCharger":
        # head down, a fast hop
        clips.append(clip("DashAttack", 0.3, [{"path": body, "property": "scale", "z": keys((0, 1.2), (0.15, 1.3),
                                                                                           (0.3, 1.2))},
                                              {"path": body, "property": "position", "y": keys((0, 0), (0.15, 0.05),
                                                                                              (0.3, 0))}], loop=True))
        states.append({"name": "DashAttack", "clip": "DashAttack", "loop": True})
    if name == "MonsterBurrower":
        # down under the floor and up again; underground it stays down
        clips.append(clip("Burrow", 0.5, [{"path": body, "property": "position", "y": keys((0, 0), (0.5, -1.2))}]))
        clips.append(clip("Spawn", 0.5, [{"path": body, "property": "position", "y": keys((0, -1.2), (0.5, 0))}]))
        states += [{"name": "Burrow", "clip": "Burrow"}, {"name": "Spawn", "clip": "Spawn"}]
        transitions.append({"from": "Spawn", "to": "Idle", "exitTime": 1.0, "duration": 0.05})
    return {"clips": clips,
            "layers": [{"name": "Base", "defaultState": "Idle", "states": states, "transitions": transitions}]}


def looks(kind, body, dark, s, lift):
    """The model's parts: a body and what its kind carries."""
    p = rt.part
    y = lift + 0.32 * s
    lean = (20, 0, 0) if kind in ("charger", "brute") else None
    core = p("Torso", "Sphere", body, (0, y, 0), (0.7 * s, 0.6 * s, 0.7 * s), rotation=lean)
    if kind == "dummy":
        core = p("Torso", "Cylinder", body, (0, 0.45, 0), (0.35, 0.45, 0.35))
    elif kind == "slime":
        core = p("Torso", "Sphere", body, (0, 0.26 * s, 0), (0.8 * s, 0.5 * s, 0.8 * s))
    elif kind == "beetle":
        core = p("Torso", "Sphere", body, (0, 0.28 * s, 0), (0.7 * s, 0.45 * s, 0.85 * s))
    parts = [core]
    eye_y = 0.5 if kind == "dummy" else y + 0.1 * s
    eye_z = 0.18 if kind == "dummy" else 0.28 * s
    for side in (-1, 1):
        parts.append(p("Eye%s" % ("Left" if side < 0 else "Right"), "Sphere", "#FFFFFF",
                       (side * 0.13 * s, eye_y, eye_z), [0.14 * s] * 3))
        parts.append(p("Pupil%s" % ("Left" if side < 0 else "Right"), "Sphere", "#1B1B24",
                       (side * 0.13 * s, eye_y + 0.01, eye_z + 0.06 * s), [0.07 * s] * 3))
    if kind == "dummy":
        parts += [p("Target", "Cylinder", "#E8E2D0", (0, 0.55, 0.19), (0.3, 0.01, 0.3), rotation=(90, 0, 0)),
                  p("Bullseye", "Cylinder", "#D23C3C", (0, 0.55, 0.2), (0.12, 0.01, 0.12), rotation=(90, 0, 0)),
                  p("Base", "Cylinder", dark, (0, 0.03, 0), (0.5, 0.03, 0.5))]
    if kind in ("shooter", "spitter", "caster", "burrower gunner", "flyer"):
        barrel = {"shooter": "#3A3A3A", "spitter": dark, "caster": "#E8E8F8", "flyer": dark}.get(kind, "#3A3A3A")
        parts.append(p("Barrel", "Cylinder", barrel, (0.22 * s, y, 0.32 * s), (0.1 * s, 0.18 * s, 0.1 * s),
                       rotation=(90, 0, 0)))
    if kind in ("charger", "brute"):
        for side in (-1, 1):
            parts.append(p("Horn%s" % ("Left" if side < 0 else "Right"), "Cone", "#F0E6D0",
                           (side * 0.2 * s, y + 0.2 * s, 0.22 * s), (0.08 * s, 0.18 * s, 0.08 * s),
                           rotation=(60, 0, 0)))
    if kind == "brute":
        parts.append(p("Club", "Cylinder", dark, (-0.38 * s, y, 0.2 * s), (0.12 * s, 0.3 * s, 0.12 * s),
                       rotation=(60, 0, 0)))
    if kind in ("burrower", "burrower gunner"):
        parts.append(p("Drill", "Cone", "#B8B8C0", (0, y - 0.05 * s, 0.42 * s), (0.16 * s, 0.25 * s, 0.16 * s),
                       rotation=(90, 0, 0)))
    if kind == "flyer":
        for side in (-1, 1):
            parts.append(p("Wing%s" % ("Left" if side < 0 else "Right"), "Sphere", dark,
                           (side * 0.4 * s, y + 0.05, -0.05), (0.45 * s, 0.05 * s, 0.25 * s), rotation=(0, 0, side * 20)))
        parts.append(p("Shadow", "Quad", "#00000040", (0, 0.01, 0), (0.6 * s, 0.6 * s, 1), rotation=(90, 0, 0),
                       shader="Unlit/Transparent"))
    if kind == "jumper":
        for side in (-1, 1):
            parts.append(p("Leg%s" % ("Left" if side < 0 else "Right"), "Sphere", dark,
                           (side * 0.3 * s, 0.1 * s, -0.05), (0.25 * s, 0.15 * s, 0.35 * s)))
    return parts


def monster(mid, cls, kind, body, dark, s, extra):
    fly = kind == "flyer"
    lift = 0.25 if fly else 0.0  # low enough for the hero's shots (fired 0.5 over the floor) to reach
    layer = "FlyEnemy" if fly else "Enemy"
    radius = 0.32 * s
    ranged = kind in ("shooter", "spitter", "caster", "flyer", "jumper", "brute", "burrower gunner")
    fields = {"type": cls, "unitType": "Creep", "isFly": fly, "isBoss": False, "isMelee": not ranged,
              "healthBarHolder": "HealthBar", "aimScaler": "AimScaler", "bulletPosition": "Model/FirePoint",
              "targetLayerMask": ["Player"], "obstacleMask": ["Obstacle", "Wall"],
              "waitInterval": WAIT.get(kind, 1.5)}
    fields.update(extra)
    fire_y = lift + 0.35 * s
    model = {"name": "Model", "layer": layer, "tag": "Enemy", "transform": rt.transform(),
             "components": [{"type": "CapsuleCollider", "center": [0, rt.r(lift + 0.4 * s), 0], "radius": rt.r(radius),
                             "height": rt.r(0.8 * s)},
                            {"type": "Animator", "controller": "Animators/" + ANIMATORS[kind]},
                            {"type": "CharacterAnimationController"}],
             # the animators move, squash and sink the whole look through its pivot "Body" on the ground
             "children": [{"name": "Body", "transform": rt.transform(), "children": looks(kind, body, dark, s, lift)},
                          {"name": "FirePoint", "transform": rt.transform((0, fire_y, 0.4 * s))}]}
    return {
        "name": str(mid), "tag": "Enemy", "layer": layer,
        "components": [fields,
                       {"type": "CapsuleCollider", "isTrigger": True, "center": [0, rt.r(lift + 0.4 * s), 0],
                        "radius": rt.r(radius + 0.05), "height": rt.r(0.8 * s)},
                       {"type": "Rigidbody", "isKinematic": True}],
        "children": [model,
                     {"name": "HealthBar", "transform": rt.transform((0, lift + 0.9 * s + 0.3, 0.4))},
                     {"name": "AimScaler", "transform": rt.transform(scale=(s, s, s))}],
    }


# The props: each stands on one tile of the room's content (whose plane is turned up), blocks walking and
# projectiles like a rock, and is shot like a monster.
PROPS = {
    1006: ("BarrelBox", "#C68A4C", {"breakParticle": "ParticlePrefab/Box_Break"}),
    1007: ("TNT", "#D2413A", {"breakParticle": "ParticlePrefab/Box_Break",
                              "explosionParticle": "ParticlePrefab/TNT_Explosion", "damage": 120,
                              "explodeRadius": 1.5}),
}


def prop(eid, cls, color, extra):
    fields = {"type": cls, "unitType": "Barrel", "healthBarHolder": "HealthBar", "targetLayerMask": [],
              "obstacleMask": ["Obstacle", "Wall"]}
    fields.update(extra)
    if cls == "TNT":
        looks_ = [rt.part("Body", "Cylinder", color, (0, 0.225, 0), (0.4, 0.225, 0.4)),
                  rt.part("BandTop", "Cylinder", "#F2D14B", (0, 0.36, 0), (0.42, 0.03, 0.42)),
                  rt.part("BandBottom", "Cylinder", "#F2D14B", (0, 0.1, 0), (0.42, 0.03, 0.42)),
                  rt.part("Fuse", "Cylinder", "#2B2B2B", (0, 0.5, 0), (0.04, 0.06, 0.04))]
    else:
        looks_ = [rt.part("Body", "Box", color, (0, 0.225, 0), (0.45, 0.45, 0.45)),
                  rt.part("SlatA", "Box", "#8A5A2C", (0, 0.225, 0.23), (0.47, 0.08, 0.02)),
                  rt.part("SlatB", "Box", "#8A5A2C", (0, 0.225, -0.23), (0.47, 0.08, 0.02))]
    model = {"name": "Model", "layer": "Obstacle", "tag": "Enemy", "transform": rt.transform(rotation=(-90, 0, 0)),
             "components": [{"type": "BoxCollider", "isTrigger": False, "center": [0, 0.3, 0],
                             "size": [0.5, 0.6, 0.5]}],
             "children": looks_}
    return {"name": str(eid), "tag": "Enemy", "layer": "Obstacle", "components": [fields],
            "children": [model, {"name": "HealthBar", "transform": rt.transform((0, 0.3, -0.9))}]}


# The effects spawned by name: a jumper's landing, a prop breaking, a barrel's blast.
PARTICLES = [
    ("Jump_Grounding", "#B9A88A", "#E8DCC0", 20, (0.3, 0.5), (1.0, 2.0), (0.1, 0.2), 0.2, "Hemisphere"),
    ("Box_Break", "#8A5A2C", "#D9A56A", 18, (0.4, 0.7), (1.5, 3.0), (0.08, 0.18), 1.0, "Hemisphere"),
    ("TNT_Explosion", "#FF6A1A", "#FFE27A", 60, (0.4, 0.8), (2.5, 5.0), (0.2, 0.45), -0.1, "Sphere"),
]


def outputs():
    files = {}
    for mid, row in SPECIES.items():
        files["Templates/MonsterPrefab/%d.json" % mid] = monster(mid, *row)
    for name in sorted(set(ANIMATORS.values())):
        files["Animators/%s.json" % name] = animator(name)
    for eid, row in PROPS.items():
        files["Templates/ElementPrefab/%d.json" % eid] = prop(eid, *row)
    for p in PARTICLES:
        files["Templates/ParticlePrefab/%s.json" % p[0]] = rt.particle(*p)
    return {path: json.dumps(value, indent=2) + "\n" for path, value in files.items()}


if __name__ == "__main__":
    sys.exit(rt.write_outputs(outputs(), "monster_templates.py"))
