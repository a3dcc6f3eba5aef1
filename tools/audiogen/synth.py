"""Small additive/subtractive synthesiser: oscillators, envelopes, filters and a mono buffer.

Everything works on plain lists of floats at one sample rate; a sound is a Buffer that voices are mixed into.
Noise comes from a seeded random.Random so every run writes the same clips.
"""

import math
import random

RATE = 22050
TAU = 2.0 * math.pi


def note(name):
    """Frequency in Hz of a note name such as "A4", "C#5" or "Bb3" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def frames(seconds):
    return max(1, int(round(seconds * RATE)))


class Buffer:
    """A mono mix bus of a fixed length. `wrap` folds anything mixed past the end back to the start (loops)."""

    def __init__(self, seconds, wrap=False):
        self.samples = [0.0] * frames(seconds)
        self.wrap = wrap

    def mix(self, voice, at_seconds=0.0, gain=1.0):
        start = int(round(at_seconds * RATE))
        n = len(self.samples)
        for i, value in enumerate(voice):
            j = start + i
            if j >= n:
                if not self.wrap:
                    break
                j %= n
            self.samples[j] += value * gain

    def normalise(self, peak=0.89):
        top = max(abs(v) for v in self.samples) or 1.0
        scale = peak / top
        self.samples = [v * scale for v in self.samples]

    def soft_clip(self, drive=1.0):
        """tanh saturation, scaled so a full-scale input stays near full scale."""
        norm = math.tanh(drive)
        self.samples = [math.tanh(v * drive) / norm for v in self.samples]

    def fade_edges(self, seconds=0.004):
        """Short ramps at both ends so a one-shot never starts or stops with a click."""
        n = min(frames(seconds), len(self.samples) // 2)
        for i in range(n):
            g = i / n
            self.samples[i] *= g
            self.samples[-1 - i] *= g


# ---- oscillators: each returns `count` samples following a frequency curve freq(t) in Hz ----

def _phases(count, freq):
    phase = 0.0
    out = []
    for i in range(count):
        out.append(phase)
        f = freq(i / RATE) if callable(freq) else freq
        phase += f / RATE
        phase -= math.floor(phase)
    return out


def sine(seconds, freq, phase=0.0):
    return [math.sin(TAU * (p + phase)) for p in _phases(frames(seconds), freq)]


def triangle(seconds, freq):
    return [4.0 * abs(p - 0.5) - 1.0 for p in _phases(frames(seconds), freq)]


def square(seconds, freq, duty=0.5):
    """A pulse wave; its mean (2 duty - 1) is taken out so narrow pulses add no DC offset."""
    offset = 2.0 * duty - 1.0
    return [(1.0 if p < duty else -1.0) - offset for p in _phases(frames(seconds), freq)]


def saw(seconds, freq):
    return [2.0 * p - 1.0 for p in _phases(frames(seconds), freq)]


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds))]


def pluck(seconds, freq, rng, damping=0.996):
    """A plucked string: a delay line of noise averaged on each pass (decays by itself)."""
    period = max(2, int(round(RATE / freq)))
    line = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    out = []
    for i in range(frames(seconds)):
        k = i % period
        value = line[k]
        line[k] = damping * 0.5 * (value + line[(k + 1) % period])
        out.append(value)
    return out


# ---- frequency curves ----

def sweep(f0, f1, seconds, curve=1.0):
    """From f0 to f1 over `seconds` (exponential glide), then holding f1."""
    def freq(t):
        x = min(1.0, t / seconds) ** curve
        return f0 * (f1 / f0) ** x
    return freq


def vibrato(f0, rate_hz, depth_semitones):
    def freq(t):
        return f0 * 2.0 ** (depth_semitones * math.sin(TAU * rate_hz * t) / 12.0)
    return freq


# ---- envelopes (multiply a voice) ----

def adsr(voice, attack, decay, sustain, release):
    """Attack to 1, decay to `sustain`, hold, release to 0 over the last `release` seconds."""
    n = len(voice)
    a, d, r = frames(attack), frames(decay), frames(release)
    out = []
    for i, v in enumerate(voice):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            g = sustain
        left = n - i
        if left < r:
            g *= left / r
        out.append(v * g)
    return out


def decay(voice, seconds, attack=0.002):
    """Exponential decay that falls by 60 dB over `seconds`, after a short linear attack."""
    a = frames(attack)
    k = math.log(1000.0) / (seconds * RATE)
    out = []
    for i, v in enumerate(voice):
        g = i / a if i < a else math.exp(-k * (i - a))
        out.append(v * g)
    return out


def gain_curve(voice, curve):
    """Multiply by curve(t), t in seconds."""
    return [v * curve(i / RATE) for i, v in enumerate(voice)]


def tremolo(voice, rate_hz, depth):
    return gain_curve(voice, lambda t: 1.0 - depth * 0.5 * (1.0 + math.sin(TAU * rate_hz * t)))


# ---- filters ----

def lowpass(voice, cutoff):
    """One-pole low-pass; `cutoff` in Hz or a curve cutoff(t)."""
    y = 0.0
    out = []
    for i, x in enumerate(voice):
        fc = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-TAU * fc / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(voice, cutoff):
    low = lowpass(voice, cutoff)
    return [x - l for x, l in zip(voice, low)]


def bandpass(voice, centre, q=2.0):
    """State-variable band-pass; `centre` in Hz or a curve centre(t)."""
    low = band = 0.0
    damp = 1.0 / q
    out = []
    for i, x in enumerate(voice):
        fc = centre(i / RATE) if callable(centre) else centre
        f = 2.0 * math.sin(math.pi * min(fc, RATE / 6.0) / RATE)
        low += f * band
        high = x - low - damp * band
        band += f * high
        out.append(band)
    return out


# ---- combining ----

def add(*voices):
    n = max(len(v) for v in voices)
    out = [0.0] * n
    for v in voices:
        for i, x in enumerate(v):
            out[i] += x
    return out


def scale(voice, g):
    return [x * g for x in voice]


def concat(*voices):
    out = []
    for v in voices:
        out.extend(v)
    return out


def silence(seconds):
    return [0.0] * frames(seconds)


def rng_for(name):
    """A generator seeded from a clip's name, so each clip's noise is fixed and distinct."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)
