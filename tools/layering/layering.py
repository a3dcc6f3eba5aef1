#!/usr/bin/env python3
"""Checks the #include edges of the tree against the layering rules.

- engine/ includes no game code, and its folders (engine/core, engine/physics, ...) include each other without a
  cycle;
- a game subsystem includes only itself and the subsystems its row of cmake/Layering.txt allows (and engine/);
- a header that includes one of the libraries an engine folder keeps to itself is private (named *_local.h), and
  only its own folder (and the tests and benchmarks of that folder) include a private header;
- each subsystem folder has a README.md that names every one of its source files (its map for newcomers).

`layering.py [source root]` prints one line per problem and exits 1 when there is any.
"""

import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Libraries linked privately to the engine folder that wraps them: no header others include may name them.
PRIVATE_LIBRARIES = re.compile(
    r"^(SDL2/|epoxy/|BulletCollision/|BulletDynamics/|LinearMath/|bt[A-Z]\w*\.h$|Recast|Detour|DebugUtils/|sqlite3\.h$"
    r"|curl/|stb_\w+\.h$|fontconfig/|utf8proc\.h$)"
)
# Folders of the tree that are neither engine/ nor a game subsystem: the executable, tools, tests, benchmarks.
OUTSIDE = ("app/", "tools/", "tests/", "bench/")


class Row:
    """One subsystem of the layering table."""

    def __init__(self, name, pattern, needs):
        self.name = name
        self.pattern = pattern
        self.needs = set(needs)

    def owns(self, path):
        if self.pattern.endswith("/"):
            return path.startswith(self.pattern)
        folder, _, stem = self.pattern.rpartition("/")
        parent, _, file = path.rpartition("/")
        return parent == folder and Path(file).match(stem + ".*")


def read_table(path):
    rows = []
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        fields = line.split()
        if not fields or line.startswith("#"):
            continue
        if len(fields) < 2:
            raise ValueError(f"{path}:{number}: a row is a subsystem, its files and what it may include")
        rows.append(Row(fields[0], fields[1], fields[2:]))
    names = {row.name for row in rows}
    for row in rows:
        for need in sorted(row.needs - names):
            raise ValueError(f"{path}: {row.name} may include '{need}', which is no subsystem")
    return rows


def owner(path, rows):
    """The row that names `path` most closely, or None for a file outside the game's subsystems."""
    best = None
    for row in rows:
        if row.owns(path) and (best is None or len(row.pattern) > len(best.pattern)):
            best = row
    return best


def engine_module(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "engine" else None


def private_owner(path):
    """The engine folder whose private headers a file may include: its own, or the one its tests and benchmarks
    mirror (tests/engine/physics/ for engine/physics/)."""
    parts = path.split("/")
    if len(parts) > 3 and parts[0] in ("tests", "bench") and parts[1] == "engine":
        return parts[2]
    return engine_module(path)


def sources(root):
    # The build folders are never walked: tests running beside this check create and remove folders there.
    for top in sorted(root.iterdir()):
        if top.name.startswith("build"):
            continue
        for path in sorted(top.rglob("*")) if top.is_dir() else [top]:
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path.relative_to(root).as_posix(), path


def includes(path):
    """(line number, quoted?, included path) of every #include of a file."""
    found = []
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            found.append((number, match.group(1) == '"', match.group(2)))
    return found


def find_cycle(graph):
    """One cycle of the directed graph as a list of nodes (first == last), or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                cycle = visit(nxt)
                if cycle:
                    return cycle
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def check(root, table=None):
    """Every problem of the tree under `root`, one line each (file:line: what)."""
    root = Path(root)
    rows = read_table(table or root / "cmake" / "Layering.txt")
    game_folders = {row.pattern.split("/")[0] + "/" for row in rows}
    problems = []
    engine_edges = {}
    where = {}

    for rel, path in sources(root):
        module = engine_module(rel)
        row = owner(rel, rows)
        is_header = path.suffix == ".h"
        for number, quoted, target in includes(path):
            at = f"{rel}:{number}"
            if not quoted:
                if PRIVATE_LIBRARIES.match(target) and is_header and not rel.endswith("_local.h"):
                    problems.append(f"{at}: a header that includes <{target}> is private: name it *_local.h")
                if PRIVATE_LIBRARIES.match(target) and row is not None:
                    problems.append(f"{at}: game code includes <{target}>; reach it through engine/")
                continue
            target_module = engine_module(target)
            if target.endswith("_local.h") and target_module and target_module != private_owner(rel):
                problems.append(f"{at}: {target} is private to engine/{target_module}")
            if module is not None:
                if not target.startswith("engine/"):
                    problems.append(f"{at}: engine/ includes {target}, which is not engine code")
                elif target_module and target_module != module:
                    engine_edges.setdefault(module, set()).add(target_module)
                    where.setdefault((module, target_module), at)
            elif row is not None:
                if target.startswith("engine/"):
                    continue
                if target.startswith(OUTSIDE):
                    problems.append(f"{at}: {row.name} includes {target}, which is not part of the game")
                    continue
                target_row = owner(target, rows)
                if target_row is None:
                    if target.split("/")[0] + "/" in game_folders or "/" not in target:
                        problems.append(f"{at}: include {target} by its path from the source root")
                    continue
                if target_row is not row and target_row.name not in row.needs:
                    problems.append(f"{at}: {row.name} may not include {target_row.name} ({target})")

    problems += check_maps(root, rows)

    cycle = find_cycle(engine_edges)
    if cycle:
        steps = ", ".join(f"{a} -> {b} ({where[(a, b)]})" for a, b in zip(cycle, cycle[1:]))
        problems.append(f"engine modules include each other in a cycle: {steps}")
    return problems


def check_maps(root, rows):
    """Every source file of a subsystem folder is named (by its name without extension) in the folder's README.md."""
    problems = []
    for row in rows:
        folder = root / row.pattern
        if not row.pattern.endswith("/") or not folder.is_dir():
            continue
        names = sorted({p.stem for p in folder.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file()})
        readme = folder / "README.md"
        if not readme.is_file():
            if names:
                problems.append(f"{row.pattern}README.md: missing; it maps the folder's files for newcomers")
            continue
        text = readme.read_text(encoding="utf-8")
        for name in names:
            if not re.search(r"(?<![\w])" + re.escape(name) + r"(?![\w])", text):
                problems.append(f"{row.pattern}README.md: {name} is not in the folder's map")
    return problems


def main(argv):
    root = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parents[2]
    problems = check(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
