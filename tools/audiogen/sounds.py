"""The game's sound effects, one recipe per id. Each returns a Buffer; `VOLUMES` holds the playing volume."""

import math

from synth import (Buffer, adsr, add, bandpass, decay, gain_curve, highpass, lowpass, noise, note, pluck, rng_for,
                   saw, scale, sine, square, sweep, triangle, tremolo, vibrato)


def _voice_buffer(seconds, *parts):
    """A buffer of `seconds` holding (voice, start seconds, gain) parts."""
    buf = Buffer(seconds)
    for voice, at, g in parts:
        buf.mix(voice, at, g)
    return buf


def chain_lightning():
    """sfx_1: one chain-lightning strike: a crackling electric arc that snaps and fades."""
    rng = rng_for("sfx_1")
    length = 0.42
    crackle = noise(length, rng)
    # random gates make the arc crackle instead of hiss
    gate, out = 0.0, []
    for i, v in enumerate(crackle):
        if i % 90 == 0:
            gate = 1.0 if rng.random() < 0.55 else 0.15
        out.append(v * gate)
    arc = decay(highpass(out, 1800), 0.4)
    buzz = decay(lowpass(square(length, lambda t: 95 + 40 * math.sin(2.0 * math.pi * 31 * t)), 2500), 0.35)
    snap = decay(noise(0.03, rng), 0.03, attack=0.0005)
    return _voice_buffer(length, (arc, 0.0, 0.8), (buzz, 0.0, 0.35), (snap, 0.0, 0.9))


def gate_open():
    """sfx_2: a gate opens / the magician appears: a rising shimmer of bells over a soft whoosh."""
    rng = rng_for("sfx_2")
    buf = Buffer(1.1)
    for k, name in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        f = note(name)
        bell = add(sine(0.7, vibrato(f, 6, 0.08)), scale(sine(0.7, f * 2.76), 0.25))
        buf.mix(decay(bell, 0.65), 0.08 * k, 0.35)
    whoosh = bandpass(noise(0.9, rng), sweep(300, 3000, 0.8), q=1.5)
    buf.mix(adsr(whoosh, 0.35, 0.2, 0.5, 0.3), 0.0, 0.5)
    return buf


def footstep(index):
    """sfx_3..sfx_6: one footstep on stone: a short dull thud with a little grit; four variants."""
    rng = rng_for(f"sfx_{index}")
    pitch = [92, 104, 86, 112][index - 3]
    grit_cut = [900, 1200, 750, 1400][index - 3]
    length = 0.11
    thud = decay(sine(length, sweep(pitch * 1.6, pitch, 0.03)), 0.08)
    grit = decay(lowpass(noise(length, rng), grit_cut), 0.05, attack=0.001)
    return _voice_buffer(length, (thud, 0.0, 0.8), (grit, 0.0, 0.7))


def plain_shot():
    """sfx_7: the hero's plain volley when the weapon sets no sound of its own: a soft "pew"."""
    length = 0.16
    body = decay(lowpass(square(length, sweep(950, 280, 0.12), duty=0.3), 3000), 0.15)
    return _voice_buffer(length, (body, 0.0, 0.7))


def blaze_hit():
    """sfx_8: a fire hit: a burst of flame with crackles and a low roar."""
    rng = rng_for("sfx_8")
    length = 0.4
    roar = decay(bandpass(noise(length, rng), sweep(700, 250, 0.35), q=1.2), 0.38)
    crackles = [0.0] * len(roar)
    for _ in range(14):
        at = rng.randrange(0, len(crackles) - 200)
        amp = rng.uniform(0.4, 1.0)
        for j in range(60):
            crackles[at + j] += amp * rng.uniform(-1, 1) * (1 - j / 60)
    rumble = decay(sine(length, sweep(110, 60, 0.3)), 0.3)
    return _voice_buffer(length, (roar, 0.0, 1.0), (highpass(crackles, 2000), 0.0, 0.5), (rumble, 0.0, 0.4))


def freeze_hit():
    """sfx_9: an ice hit: a glassy crack and high tinkling partials."""
    rng = rng_for("sfx_9")
    length = 0.45
    buf = Buffer(length)
    buf.mix(decay(highpass(noise(0.05, rng), 3000), 0.04, attack=0.0005), 0.0, 0.7)
    for k, f in enumerate([2350.0, 3170.0, 4730.0, 5920.0]):
        buf.mix(decay(sine(0.4, f), 0.35 - 0.05 * k), 0.01 * k, 0.3)
    return buf


def bolt_hit():
    """sfx_10: a lightning hit: a sharp zap sweeping down with a hiss."""
    rng = rng_for("sfx_10")
    length = 0.28
    zap = decay(lowpass(saw(length, sweep(2200, 180, 0.2)), 5000), 0.25)
    hiss = decay(highpass(noise(length, rng), 4000), 0.12)
    return _voice_buffer(length, (zap, 0.0, 0.6), (hiss, 0.0, 0.45))


def poison_hit():
    """sfx_11: a poison hit: a wet splat followed by a few bubbles."""
    rng = rng_for("sfx_11")
    length = 0.42
    buf = Buffer(length)
    buf.mix(decay(lowpass(noise(0.08, rng), 900), 0.07), 0.0, 0.8)
    at = 0.04
    for _ in range(6):
        f = rng.uniform(280, 620)
        bubble = decay(sine(0.07, sweep(f, f * 1.8, 0.06)), 0.06, attack=0.004)
        buf.mix(bubble, at, 0.45)
        at += rng.uniform(0.035, 0.06)
    return buf


def basic_hit():
    """sfx_12: a plain hit (bullet on body, contact hit): a short punchy thwack."""
    rng = rng_for("sfx_12")
    length = 0.14
    body = decay(sine(length, sweep(220, 70, 0.08)), 0.12)
    slap = decay(bandpass(noise(length, rng), 1600, q=0.9), 0.05, attack=0.0008)
    return _voice_buffer(length, (body, 0.0, 0.9), (slap, 0.0, 0.6))


def item_drop():
    """sfx_13: an item or material drops: a bright two-note "bling"."""
    buf = Buffer(0.5)
    for at, name in [(0.0, "E6"), (0.07, "B6")]:
        f = note(name)
        tone = add(triangle(0.42, f), scale(sine(0.42, f * 2), 0.3))
        buf.mix(decay(tone, 0.4), at, 0.45)
    return buf


def level_up():
    """sfx_14: the hero levels up: a quick major arpeggio rising to a held sparkling chord."""
    rng = rng_for("sfx_14")
    buf = Buffer(1.1)
    names = ["C5", "E5", "G5", "C6"]
    for k, name in enumerate(names):
        f = note(name)
        held = 0.9 - 0.09 * k
        tone = lowpass(square(held, f, duty=0.25), 3500)
        buf.mix(adsr(tone, 0.005, 0.12, 0.45, 0.35), 0.09 * k, 0.22)
    sparkle = decay(highpass(noise(0.6, rng), 6000), 0.5)
    buf.mix(tremolo(sparkle, 18, 0.8), 0.3, 0.15)
    return buf


def heal():
    """sfx_15: the hero heals: a warm, gentle upward glide with a soft shimmer."""
    length = 0.7
    glide = sweep(note("G4"), note("D5"), 0.5, curve=0.7)
    warm = add(sine(length, glide), scale(sine(length, lambda t: glide(t) * 1.5), 0.35))
    shimmer = tremolo(sine(length, lambda t: glide(t) * 2.0), 9, 0.7)
    voice = add(adsr(warm, 0.08, 0.2, 0.7, 0.3), scale(adsr(shimmer, 0.15, 0.2, 0.5, 0.3), 0.2))
    return _voice_buffer(length, (voice, 0.0, 0.6))


def angel_devil():
    """sfx_16: the angel and the devil appear: a swelling ethereal chord with a low bell underneath."""
    length = 1.4
    buf = Buffer(length)
    for name, g in [("A3", 0.3), ("E4", 0.25), ("A4", 0.25), ("C#5", 0.2), ("E5", 0.15)]:
        f = note(name)
        pad = add(sine(length, vibrato(f, 4.5, 0.06)), scale(sine(length, f * 1.003), 0.6))
        buf.mix(adsr(pad, 0.45, 0.3, 0.7, 0.55), 0.0, g)
    bell = add(sine(1.2, note("A2")), scale(sine(1.2, note("A2") * 2.4), 0.4))
    buf.mix(decay(bell, 1.1), 0.0, 0.35)
    return buf


def run_lost():
    """sfx_17: the run is lost: four falling, wobbling notes (a sad brass "wah-wah")."""
    buf = Buffer(1.8)
    names = ["G4", "F#4", "F4", "E4"]
    for k, name in enumerate(names):
        last = k == len(names) - 1
        held = 0.75 if last else 0.34
        tone = saw(held, vibrato(note(name), 5.5 if last else 0.0, 0.25))
        brass = lowpass(tone, lambda t: 600 + 1400 * math.exp(-t * 6))
        buf.mix(adsr(brass, 0.03, 0.1, 0.75, 0.12 if not last else 0.45), 0.36 * k, 0.35)
    return buf


def run_won():
    """sfx_18: the run is won: a short brass fanfare ending on a bright held chord."""
    buf = Buffer(1.7)
    timeline = [(0.0, ["C5"], 0.14), (0.15, ["C5"], 0.14), (0.3, ["C5"], 0.14), (0.45, ["E5", "G5", "C6"], 1.15)]
    for at, chord, held in timeline:
        for name in chord:
            tone = saw(held, vibrato(note(name), 5.0, 0.05 if held > 1 else 0.0))
            brass = lowpass(tone, lambda t: 900 + 2600 * math.exp(-t * 4))
            buf.mix(adsr(brass, 0.015, 0.08, 0.8, 0.08 if held < 1 else 0.5), at, 0.3 / len(chord) ** 0.5)
    return buf


def axe_volley():
    """sfx_19: an axe is thrown: a heavy, low swinging whoosh."""
    rng = rng_for("sfx_19")
    length = 0.32
    swing = bandpass(noise(length, rng), sweep(250, 900, 0.25), q=2.5)
    swing = gain_curve(swing, lambda t: math.sin(math.pi * min(1.0, t / length)) ** 2)
    weight = decay(sine(length, sweep(130, 75, 0.2)), 0.25, attack=0.02)
    return _voice_buffer(length, (swing, 0.0, 1.0), (weight, 0.0, 0.35))


def bow_volley():
    """sfx_20: an arrow leaves the bow: a string twang with a thin air whistle."""
    rng = rng_for("sfx_20")
    length = 0.3
    twang = decay(pluck(length, 196.0, rng, damping=0.993), 0.28)
    air = bandpass(noise(length, rng), sweep(2500, 4500, 0.2), q=4.0)
    air = adsr(air, 0.03, 0.05, 0.5, 0.15)
    return _voice_buffer(length, (twang, 0.0, 0.8), (air, 0.0, 0.4))


def dagger_volley():
    """sfx_21: a dagger is thrown: a quick, light, high swish."""
    rng = rng_for("sfx_21")
    length = 0.13
    swish = bandpass(noise(length, rng), sweep(2500, 6000, 0.1), q=2.0)
    swish = gain_curve(swish, lambda t: math.sin(math.pi * min(1.0, t / length)))
    return _voice_buffer(length, (swish, 0.0, 1.0))


def shuriken_volley():
    """sfx_22: a shuriken is thrown: a spinning metallic whirr."""
    rng = rng_for("sfx_22")
    length = 0.24
    metal = add(sine(length, 1520.0), scale(sine(length, 2310.0), 0.6), scale(sine(length, 3870.0), 0.3))
    whirr = tremolo(metal, 38, 0.9)
    air = bandpass(noise(length, rng), 3200, q=1.5)
    voice = add(adsr(whirr, 0.01, 0.05, 0.6, 0.12), scale(adsr(air, 0.01, 0.05, 0.5, 0.12), 0.5))
    return _voice_buffer(length, (voice, 0.0, 0.6))


def button_click():
    """sfx_24: the default button click: a soft, short wooden tick."""
    rng = rng_for("sfx_24")
    length = 0.06
    tick = decay(sine(length, sweep(1500, 900, 0.03)), 0.04, attack=0.0005)
    grain = decay(bandpass(noise(length, rng), 2500, q=1.0), 0.015, attack=0.0003)
    return _voice_buffer(length, (tick, 0.0, 0.8), (grain, 0.0, 0.3))


def chest_open():
    """sfx_30: a chest bursts open: a wooden creak, a thump and a rising sparkle."""
    rng = rng_for("sfx_30")
    buf = Buffer(0.9)
    creak = bandpass(saw(0.22, sweep(140, 220, 0.2)), 900, q=3.0)
    buf.mix(adsr(creak, 0.02, 0.05, 0.6, 0.1), 0.0, 0.35)
    thump = decay(sine(0.18, sweep(180, 70, 0.08)), 0.12)
    buf.mix(thump, 0.18, 0.8)
    for k, name in enumerate(["G5", "C6", "E6", "G6"]):
        f = note(name)
        buf.mix(decay(add(sine(0.45, f), scale(sine(0.45, f * 2.0), 0.2)), 0.35), 0.22 + 0.06 * k, 0.3)
    shimmer = highpass(noise(0.5, rng), 5000)
    buf.mix(adsr(shimmer, 0.05, 0.1, 0.4, 0.3), 0.22, 0.15)
    return buf


def card_arrive():
    """sfx_31: a reward card lands on its place: a soft, bright pop."""
    length = 0.14
    pop = decay(sine(length, sweep(700, 1100, 0.04)), 0.08, attack=0.002)
    ring = decay(sine(length, 2200.0), 0.05)
    return _voice_buffer(length, (pop, 0.0, 0.8), (ring, 0.0, 0.2))


def reward_claimed():
    """sfx_32: a daily reward is paid: a quick cascade of bright coin clinks over a soft chime."""
    rng = rng_for("sfx_32")
    buf = Buffer(0.7)
    for k in range(6):
        f = 2600.0 + 900.0 * rng.random()
        clink = add(sine(0.12, f), scale(sine(0.12, f * 1.48), 0.4))
        buf.mix(decay(clink, 0.07, attack=0.001), 0.05 * k + 0.015 * rng.random(), 0.35)
    for name in ("C6", "G6"):
        buf.mix(decay(sine(0.5, note(name)), 0.4), 0.08, 0.25)
    return buf


# id -> (recipe, playing volume 0..1). Volumes balance the clips against each other (all are normalised).
SOUNDS = {
    "sfx_1": (chain_lightning, 0.55),
    "sfx_2": (gate_open, 0.7),
    "sfx_3": (lambda: footstep(3), 0.3),
    "sfx_4": (lambda: footstep(4), 0.3),
    "sfx_5": (lambda: footstep(5), 0.3),
    "sfx_6": (lambda: footstep(6), 0.3),
    "sfx_7": (plain_shot, 0.45),
    "sfx_8": (blaze_hit, 0.55),
    "sfx_9": (freeze_hit, 0.5),
    "sfx_10": (bolt_hit, 0.5),
    "sfx_11": (poison_hit, 0.55),
    "sfx_12": (basic_hit, 0.6),
    "sfx_13": (item_drop, 0.6),
    "sfx_14": (level_up, 0.75),
    "sfx_15": (heal, 0.6),
    "sfx_16": (angel_devil, 0.7),
    "sfx_17": (run_lost, 0.8),
    "sfx_18": (run_won, 0.8),
    "sfx_19": (axe_volley, 0.5),
    "sfx_20": (bow_volley, 0.5),
    "sfx_21": (dagger_volley, 0.45),
    "sfx_22": (shuriken_volley, 0.45),
    "sfx_24": (button_click, 0.7),
    "sfx_30": (chest_open, 0.7),
    "sfx_31": (card_arrive, 0.5),
    "sfx_32": (reward_claimed, 0.6),
}
