"""music_1: the home-screen loop. Eight bars in C major at 150 bpm (12.8 s) that loop without a seam:
everything that rings past the last bar is folded back onto the first."""

import math

from synth import (Buffer, adsr, add, decay, highpass, lowpass, noise, note, rng_for, scale, sine, square, sweep,
                   triangle, vibrato)

BPM = 150
BEAT = 60.0 / BPM
BARS = 8

# one chord per bar: root for the bass, chord tones for pad and arpeggio
CHORDS = [
    ("C3", ["C4", "E4", "G4"]),
    ("A2", ["A3", "C4", "E4"]),
    ("F2", ["F3", "A3", "C4"]),
    ("G2", ["G3", "B3", "D4"]),
] * 2

# (bar, beat in bar, length in beats, note)
MELODY = [
    (0, 0, 1, "E5"), (0, 1, 1, "G5"), (0, 2, 1.5, "C6"), (0, 3.5, 0.5, "B5"),
    (1, 0, 1, "A5"), (1, 1, 1, "E5"), (1, 2, 1, "C5"), (1, 3, 1, "E5"),
    (2, 0, 1, "F5"), (2, 1, 1, "A5"), (2, 2, 1, "C6"), (2, 3, 0.5, "A5"), (2, 3.5, 0.5, "G5"),
    (3, 0, 1.5, "G5"), (3, 1.5, 0.5, "F5"), (3, 2, 1, "E5"), (3, 3, 1, "D5"),
    (4, 0, 0.5, "E5"), (4, 0.5, 0.5, "G5"), (4, 1, 1, "C6"), (4, 2, 1, "D6"), (4, 3, 1, "C6"),
    (5, 0, 1, "C6"), (5, 1, 1, "A5"), (5, 2, 1.5, "E5"), (5, 3.5, 0.5, "G5"),
    (6, 0, 1, "A5"), (6, 1, 1, "F5"), (6, 2, 0.5, "A5"), (6, 2.5, 0.5, "C6"), (6, 3, 1, "D6"),
    (7, 0, 1.5, "B5"), (7, 1.5, 0.5, "A5"), (7, 2, 1, "G5"), (7, 3, 1, "D5"),
]


def _at(bar, beat):
    return (bar * 4 + beat) * BEAT


def _melody(buf):
    for bar, beat, length, name in MELODY:
        held = length * BEAT
        f = note(name)
        tone = add(triangle(held + 0.15, vibrato(f, 5.0, 0.1)), scale(sine(held + 0.15, f * 2), 0.15))
        buf.mix(adsr(tone, 0.02, 0.1, 0.7, 0.18), _at(bar, beat), 0.26)


def _bass(buf):
    for bar, (root, _) in enumerate(CHORDS):
        f = note(root)
        for step, mult in enumerate([1, 1, 2, 1, 1, 2, 1, 1.5]):
            tone = lowpass(triangle(BEAT * 0.5, f * mult), 900)
            buf.mix(adsr(tone, 0.005, 0.05, 0.8, 0.05), _at(bar, step * 0.5), 0.3)


def _pad(buf):
    for bar, (_, chord) in enumerate(CHORDS):
        held = 4 * BEAT
        for name in chord:
            f = note(name)
            voice = add(sine(held + 0.3, f), scale(sine(held + 0.3, f * 1.004), 0.7))
            buf.mix(adsr(voice, 0.25, 0.4, 0.6, 0.5), _at(bar, 0), 0.05)


def _arpeggio(buf):
    for bar, (_, chord) in enumerate(CHORDS):
        up = [note(n) * 2 for n in chord]
        pattern = [up[0], up[1], up[2], up[0] * 2, up[2], up[1], up[2], up[1]]
        for step, f in enumerate(pattern):
            tone = lowpass(square(0.25, f, duty=0.25), 2600)
            buf.mix(decay(tone, 0.22), _at(bar, step * 0.5), 0.06)


def _drums(buf):
    rng = rng_for("music_1")
    for bar in range(BARS):
        for beat in range(4):
            if beat in (0, 2):
                kick = decay(sine(0.22, sweep(150, 45, 0.08)), 0.2, attack=0.001)
                buf.mix(kick, _at(bar, beat), 0.45)
            else:
                snare = add(decay(highpass(noise(0.18, rng), 1500), 0.12, attack=0.001),
                            scale(decay(sine(0.1, 190), 0.08), 0.5))
                buf.mix(snare, _at(bar, beat), 0.16)
            for half in (0, 0.5):
                hat = decay(highpass(noise(0.05, rng), 7000), 0.035, attack=0.0005)
                buf.mix(hat, _at(bar, beat + half), 0.07 if half else 0.05)
        if bar == BARS - 1:
            # a small fill that leads back into the first bar
            for k in range(4):
                tom = decay(sine(0.12, sweep(260 - 30 * k, 120, 0.06)), 0.1)
                buf.mix(tom, _at(bar, 3 + k * 0.25), 0.2)


def music_1():
    buf = Buffer(BARS * 4 * BEAT, wrap=True)
    _pad(buf)
    _bass(buf)
    _arpeggio(buf)
    _melody(buf)
    _drums(buf)
    buf.soft_clip(1.2)
    return buf


assert math.isclose(BARS * 4 * BEAT, 12.8)

# id -> (recipe, playing volume 0..1)
MUSIC = {
    "music_1": (music_1, 0.6),
}
