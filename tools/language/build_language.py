#!/usr/bin/env python3
"""Builds the eight language files data/Language/<Language>.txt from the translation tables in texts/*.json.

    tools/language/build_language.py           write the files
    tools/language/build_language.py --check   exit 1 when a written file differs from what the tables give

Each table is a JSON object  { "key": { "English": "...", "Chinese": "...", ... }, ... }  holding every one of the
eight languages for every key. A language file holds one line "key|text" per key, lines joined by a line feed,
no line break after the last line, UTF-8. A text never holds "|" or a real line break; a line break inside a text
is written as the two characters backslash and n.
"""

import argparse
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
TEXTS = HERE / "texts"
DEFAULT_OUT = HERE.parent.parent / "data" / "Language"

# The game's language list, in its order (the saved setting is a position in it).
LANGUAGES = ["English", "Chinese", "Korean", "Japanese", "Portuguese", "Russian", "Spanish", "Vietnamese"]


class TableError(Exception):
    pass


def _no_duplicates(path):
    def hook(pairs):
        seen = {}
        for key, value in pairs:
            if key in seen:
                raise TableError(f"{path.name}: key \"{key}\" appears twice")
            seen[key] = value
        return seen
    return hook


def load_tables(folder=TEXTS):
    """key -> {language: text}, in table-file order then key order; raises TableError on any fault."""
    entries = {}
    origin = {}
    for path in sorted(folder.glob("*.json")):
        table = json.loads(path.read_text(encoding="utf-8"), object_pairs_hook=_no_duplicates(path))
        if not isinstance(table, dict):
            raise TableError(f"{path.name}: not a JSON object")
        for key, texts in table.items():
            if key in entries:
                raise TableError(f"{path.name}: key \"{key}\" is already in {origin[key]}")
            check_entry(path.name, key, texts)
            entries[key] = texts
            origin[key] = path.name
    return entries


def check_entry(where, key, texts):
    if not key or key != key.strip() or any(c in key for c in "|\n\r"):
        raise TableError(f"{where}: key \"{key}\" is empty, padded or holds '|' or a line break")
    if not isinstance(texts, dict):
        raise TableError(f"{where}: \"{key}\" is not an object of languages")
    missing = [lang for lang in LANGUAGES if lang not in texts]
    extra = [lang for lang in texts if lang not in LANGUAGES]
    if missing or extra:
        raise TableError(f"{where}: \"{key}\" misses {missing} / has unknown {extra}")
    for lang in LANGUAGES:
        text = texts[lang]
        if not isinstance(text, str) or not text.strip():
            raise TableError(f"{where}: \"{key}\" has no {lang} text")
        if any(c in text for c in "|\n\r"):
            raise TableError(f"{where}: \"{key}\" ({lang}) holds '|' or a real line break (write \\n instead)")


def render(entries, language):
    return "\n".join(f"{key}|{texts[language]}" for key, texts in entries.items())


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    try:
        entries = load_tables()
    except (TableError, json.JSONDecodeError) as error:
        print(f"language tables: {error}", file=sys.stderr)
        return 1

    stale = []
    for language in LANGUAGES:
        path = args.out / f"{language}.txt"
        text = render(entries, language)
        if args.check:
            if not path.exists() or path.read_bytes() != text.encode("utf-8"):
                stale.append(path.name)
        else:
            args.out.mkdir(parents=True, exist_ok=True)
            path.write_bytes(text.encode("utf-8"))
    if stale:
        print(f"language files out of date with tools/language/texts: {', '.join(stale)} "
              f"(run tools/language/build_language.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
