#!/usr/bin/env python3
"""Writes the templates of the abilities' objects: the floor webs (normal and toxic, ParticlePrefab/Web and
ParticlePrefab/WebToxic) and the web shot that leaves one (BulletPrefab/Bullet_Web); the orbiting rings of the ring
abilities (ParticlePrefab/BoltCircle, FireCircle, IceCircle, PoisonCircle and ShieldCircle); the element hit effects
that the on-hit abilities make the run's hit effect (FireHit, IceHit, LightningHit, PoisonHit); the flashes of the
holy touch and the death nova. Run from anywhere; ctest `ability_templates_built` fails when the committed output
differs from what this script writes (--check).

A web lies flat once laid (its copies are turned (90, 0, 0)), so it is drawn in its local x-y plane and its trigger is
thin along local z. A ring object carries two orbs on opposite sides of the hero, so n rings spread 180 / n degrees
apart read as one full ring of 2n orbs; the shield's orbs sit further out and keep their own orientation."""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_templates import particle, r, write_outputs  # noqa: E402

WEB_SIZE = 2.0        # across, world units
WEB_THICKNESS = 0.6   # of the trigger, along the web's normal (the hero's capsule stands through it)
RING_RADIUS = 1.25    # of the element orbs around the hero
SHIELD_RADIUS = 1.7
ORB_HEIGHT = 0.6
ORB_SIZE = 0.34
ORB_COLLIDER = 0.3    # radius of an orb's trigger


def mesh(name, mesh_name, color, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), shader="Unlit"):
    return {"name": name,
            "transform": {"position": [r(v) for v in position], "rotation": [r(v) for v in rotation],
                          "scale": [r(v) for v in scale]},
            "components": [{"type": "MeshRenderer", "mesh": mesh_name, "castShadows": False,
                            "material": {"shader": shader, "_TColor": color}}]}


def web(name, toxic, strand, hub):
    """Eight spokes and three rings of strands in the local x-y plane, over a faint disc."""
    children = [mesh("Disc", "Cylinder", hub + "40", (0, 0, 0.02), (WEB_SIZE * 0.9, 0.005, WEB_SIZE * 0.9), (90, 0, 0),
                     shader="Unlit/Transparent")]
    for k in range(4):
        children.append(mesh("Spoke%d" % k, "Box", strand, (0, 0, 0), (WEB_SIZE, 0.035, 0.01), (0, 0, k * 45)))
    for ring, radius in enumerate((0.3, 0.58, 0.86)):
        side = 2 * radius * math.tan(math.pi / 8)
        for k in range(8):
            a = math.radians(k * 45 + 22.5)
            children.append(mesh("Ring%d_%d" % (ring, k), "Box", strand,
                                 (radius * math.cos(a), radius * math.sin(a), 0), (side, 0.025, 0.01),
                                 (0, 0, k * 45 + 22.5 + 90)))
    return {
        "name": name,
        "layer": "Trigger",
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [WEB_SIZE, WEB_SIZE, WEB_THICKNESS]},
            {"type": "Web", "toxic": toxic, "liveTime": 6, "speedReducePerSec": 0.6 if toxic else 0.8},
        ],
        "children": [{"name": "Model", "children": children}],
    }


def web_shot():
    """A pale ball of silk that flies to where the hero stood and leaves a web."""
    return {
        "name": "Bullet_Web",
        "layer": "Bullet",
        "components": [
            {"type": "BoxCollider", "enabled": False, "isTrigger": True, "size": [0.6, 0.6, 0.6]},
            {"type": "TrailRenderer", "time": 0.15, "startWidth": 0.16, "endWidth": 0.0, "startColor": "#F4F4F4C0",
             "endColor": "#F4F4F400", "minVertexDistance": 0.05},
            {"type": "WebBullet", "speed": 0.9, "rotateSpeed": 360, "rotateDirection": [0, 1, 0], "root": "Model",
             "trail": "", "layerMask": ["Player", "Obstacle", "Wall"], "web": "ParticlePrefab/Web"},
        ],
        "children": [{"name": "Model", "children": [mesh("Silk", "Sphere", "#EDEDED", scale=(0.3, 0.3, 0.3),
                                                         shader="Lit")]}],
    }


def glow(color_low, color_high):
    """The looping sparkle around an orb."""
    return {
        "type": "ParticleSystem",
        "main": {"duration": 1.0, "loop": True, "startLifetime": [0.3, 0.6], "startSpeed": [0.2, 0.6],
                 "startSize": [0.06, 0.14], "startColor": {"min": color_low, "max": color_high},
                 "gravityModifier": 0.0, "simulationSpace": "World", "maxParticles": 48, "playOnAwake": True},
        "emission": {"rateOverTime": 18, "bursts": []},
        "shape": {"shape": "Sphere", "radius": 0.15},
        "colorOverLifetime": {"enabled": True, "color": [{"time": 0, "color": "#FFFFFF"},
                                                         {"time": 1, "color": "#FFFFFF00"}]},
    }


def burst(color_low, color_high):
    """The shield's flash when it swallows a shot (played by the ring, not on its own)."""
    return {
        "type": "ParticleSystem",
        "main": {"duration": 0.3, "loop": False, "startLifetime": [0.15, 0.3], "startSpeed": [1.0, 2.5],
                 "startSize": [0.06, 0.14], "startColor": {"min": color_low, "max": color_high},
                 "gravityModifier": 0.0, "simulationSpace": "World", "maxParticles": 32, "playOnAwake": False},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12, "cycles": 1, "interval": 0}]},
        "shape": {"shape": "Sphere", "radius": 0.1},
    }


def ring(name, flag, core, low, high, radius, shield=False):
    orbs = []
    for side, x in (("A", radius), ("B", -radius)):
        position = (x, ORB_HEIGHT, 0) if not shield else (0, ORB_HEIGHT, x)
        components = [{"type": "SphereCollider", "isTrigger": True, "radius": ORB_COLLIDER},
                      {"type": "CollideTrigger", flag: True}]
        look = mesh("Model", "Sphere", core, scale=(ORB_SIZE, ORB_SIZE, ORB_SIZE) if not shield
                    else (0.5, 0.5, 0.12), shader="Unlit")
        spark = {"name": "Spark", "components": [burst(low, high) if shield else glow(low, high)]}
        orbs.append({"name": "Orb" + side, "layer": "Trigger",
                     "transform": {"position": [r(v) for v in position]},
                     "components": components, "children": [look, spark]})
    return {"name": name, "layer": "Trigger", "components": [], "children": orbs}


RINGS = [
    ("BoltCircle", "bolt", "#BFE6FF", "#7FC8FF", "#FFFFFF", RING_RADIUS),
    ("FireCircle", "blaze", "#FF9A3C", "#FF5A1E", "#FFD27A", RING_RADIUS),
    ("IceCircle", "ice", "#CFF4FF", "#7FDFFF", "#FFFFFF", RING_RADIUS),
    ("PoisonCircle", "poison", "#8EE05A", "#4FB02A", "#C8FF7A", RING_RADIUS),
]

# The hit effects of the element abilities, and the flashes of the holy touch and the death nova.
HITS = [
    ("FireHit", "#FF5A1E", "#FFD27A", 16, (0.2, 0.4), (1.5, 3.0), (0.08, 0.18), -0.2, "Hemisphere"),
    ("IceHit", "#7FDFFF", "#FFFFFF", 16, (0.2, 0.4), (1.2, 2.6), (0.08, 0.16), 0.3, "Hemisphere"),
    ("LightningHit", "#7FC8FF", "#FFFFFF", 16, (0.1, 0.25), (2.5, 4.5), (0.06, 0.14), 0.0, "Hemisphere"),
    ("PoisonHit", "#4FB02A", "#C8FF7A", 16, (0.25, 0.45), (1.0, 2.2), (0.08, 0.18), -0.1, "Hemisphere"),
    ("HolyTouch", "#FFF2A8", "#FFFFFF", 20, (0.25, 0.45), (1.2, 2.4), (0.08, 0.16), -0.2, "Circle"),
    ("DeathNova", "#B07AFF", "#FFD6FF", 32, (0.3, 0.5), (2.5, 4.0), (0.1, 0.2), 0.0, "Circle"),
]


def outputs():
    files = {
        "Templates/ParticlePrefab/Web.json": web("Web", False, "#F4F4F4", "#E8E8E8"),
        "Templates/ParticlePrefab/WebToxic.json": web("WebToxic", True, "#B8F070", "#6FCF3A"),
        "Templates/BulletPrefab/Bullet_Web.json": web_shot(),
        "Templates/ParticlePrefab/ShieldCircle.json": ring("ShieldCircle", "shield", "#FFE27A", "#FFE27A",
                                                           "#FFFFFF", SHIELD_RADIUS, True),
    }
    for n in RINGS:
        files["Templates/ParticlePrefab/%s.json" % n[0]] = ring(*n)
    for h in HITS:
        files["Templates/ParticlePrefab/%s.json" % h[0]] = particle(*h)
    return {path: json.dumps(value, indent=2) + "\n" for path, value in files.items()}


def main():
    return write_outputs(outputs(), "ability_templates.py")


if __name__ == "__main__":
    sys.exit(main())
