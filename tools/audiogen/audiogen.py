#!/usr/bin/env python3
"""Writes the game's music and sound clips and their playing volumes into data/Audio/.

    tools/audiogen/audiogen.py [--out DIR] [--only ID ...]

Every clip is synthesised (tones, noise, envelopes, filters: see sounds.py and music.py), mono 16-bit PCM WAV at
22050 Hz, normalised, with short edge ramps on one-shots. "AudioList.json" lists each id with its clip (the id of
the file data/Audio/<clip>.wav) and its default playing volume, music first; the game's AudioManager reads it.
Output is deterministic.
"""

import argparse
import json
import pathlib
import struct
import sys
import wave

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from music import MUSIC  # noqa: E402
from sounds import SOUNDS  # noqa: E402
from synth import RATE  # noqa: E402

DEFAULT_OUT = HERE.parent.parent / "data" / "Audio"


def write_wav(path, samples):
    pcm = [max(-32767, min(32767, int(round(v * 32767.0)))) for v in samples]
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(pcm), *pcm))


def render(clip_id, recipe, is_music):
    buf = recipe()
    if not is_music:
        buf.fade_edges()
    buf.normalise(0.85 if is_music else 0.89)
    return buf.samples


def sort_key(clip_id):
    name, _, number = clip_id.rpartition("_")
    return (name, int(number))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT)
    parser.add_argument("--only", nargs="*", help="render only these ids (the list file is still written in full)")
    args = parser.parse_args(argv)
    args.out.mkdir(parents=True, exist_ok=True)

    listing = {"music": [], "sound": []}
    for group, table, is_music in (("music", MUSIC, True), ("sound", SOUNDS, False)):
        for clip_id in sorted(table, key=sort_key):
            recipe, volume = table[clip_id]
            clip = f"{clip_id}.wav"
            listing[group].append({"id": clip_id, "clip": clip_id, "volume": volume})
            if args.only and clip_id not in args.only:
                continue
            samples = render(clip_id, recipe, is_music)
            write_wav(args.out / clip, samples)
            print(f"{clip}: {len(samples) / RATE:.2f} s")

    (args.out / "AudioList.json").write_text(json.dumps(listing, indent=2) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
