#!/usr/bin/env python3
"""The committed data is exactly what the generator writes from its descriptions.

Regenerates into a temporary folder and compares byte for byte: every generated file must be in data/ with the
same content, and data/DataMap must hold no file the generator does not write.
"""

import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "data"


def files_below(folder: Path):
    return {p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file()}


def main() -> int:
    with tempfile.TemporaryDirectory() as tmp:
        out = Path(tmp)
        subprocess.run([sys.executable, str(ROOT / "tools/datagen/datagen.py"), "--out", str(out)], check=True,
                       stdout=subprocess.DEVNULL)
        generated = files_below(out)
        faults = []
        for rel in sorted(generated):
            committed = DATA / rel
            if not committed.is_file():
                faults.append(f"missing in data/: {rel}")
            elif committed.read_bytes() != (out / rel).read_bytes():
                faults.append(f"differs from the generator's output: {rel}")
        for rel in sorted(files_below(DATA / "DataMap") - {r[len("DataMap/"):] for r in generated if r.startswith("DataMap/")}):
            faults.append(f"not written by the generator: DataMap/{rel}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} faults: run python3 tools/datagen/datagen.py and commit its output")
        return 1
    print(f"{len(generated)} generated files match")
    return 0


if __name__ == "__main__":
    sys.exit(main())
