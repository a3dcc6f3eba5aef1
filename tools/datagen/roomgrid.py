"""The room grid: tiles, map coordinates, the points the game uses and the layout rules.

A room is 11 tiles across and `height` tiles deep; a tile is 0.5 units of the map plane. Tile (col, row) has its
centre at x = (col - 5) * 0.5, y = (row - (height - 1) / 2) * 0.5; row 0 is the entry side, the last row the gate.
Monsters stand at world (x, 0, y * 1.23); obstacles share that plane (the room model scales its obstacle holder).
"""

from collections import deque
import json

WIDTH = 11
TILE = 0.5
DEPTH_SCALE = 1.23  # world z of a map y

# Obstacle templates of the "ElementPrefab" list, by id.
ROCK = 1001
PILLAR = 1002
WATER = 1003
SPIKES = 1004
GRASS = 1005
BOX = 1006
TNT = 1007
ELEMENTS = {
    ROCK: "Rock",
    PILLAR: "Pillar",
    WATER: "Water",
    SPIKES: "Spikes",
    GRASS: "Grass",
    BOX: "Box",
    TNT: "TNT",
}
# Elements that no walker passes (the breakable props count: they stand until shot).
BLOCKING = {ROCK, PILLAR, WATER, BOX, TNT}


def tile_x(col: int) -> float:
    return (col - (WIDTH - 1) / 2) * TILE


def tile_y(row: int, height: int) -> float:
    return (row - (height - 1) / 2) * TILE


def tile_of(x: float, y: float, height: int):
    """The tile whose centre is nearest to a map point (may lie outside the room)."""
    return round(x / TILE + (WIDTH - 1) / 2), round(y / TILE + (height - 1) / 2)


def entry_point(height: int):
    """Where the hero enters, on the map plane: world z = -(height div 4 + 1)."""
    return 0.0, -(height // 4 + 1) / DEPTH_SCALE


def gate_point(height: int):
    """The exit gate: the middle of the far wall."""
    return 0.0, (height - 1) / 4


def corner_points(height: int):
    """The room corners boss behaviours use: world (+-2.25, +-(height div 4 + 1))."""
    z = (height // 4 + 1) / DEPTH_SCALE
    return [(sx * 2.25, sz * z) for sx in (1, -1) for sz in (1, -1)]


def summon_point(height: int):
    """The point a summoning boss runs to and where the magician appears: world z = height / 5.5."""
    return 0.0, height / 5.5 / DEPTH_SCALE


def points_of(monster: int, height: int):
    """Fixed points a species walks to: they must lie on open floor, or the walk never ends."""
    if monster in (17, 30):  # runs to, or dashes around, the room's centre
        return [(0.0, 0.0)]
    if monster in (20, 40):  # runs to the summoning point
        return [summon_point(height)]
    if monster == 31:  # burrows its turrets at the corners
        return corner_points(height)
    return []


def world_distance(a, b) -> float:
    dx = a[0] - b[0]
    dz = (a[1] - b[1]) * DEPTH_SCALE
    return (dx * dx + dz * dz) ** 0.5


class Room:
    def __init__(self, height: int) -> None:
        self.height = height
        self.cells = {}  # (col, row) -> element id
        self.waves = []  # lists of (monster id, col, row)

    def inside(self, col: int, row: int) -> bool:
        return 0 <= col < WIDTH and 0 <= row < self.height

    def tiles(self):
        return [(c, r) for r in range(self.height) for c in range(WIDTH)]

    def centre(self, cell):
        return tile_x(cell[0]), tile_y(cell[1], self.height)

    def is_blocked(self, cell) -> bool:
        return self.cells.get(cell) in BLOCKING

    def place(self, element: int, cells) -> None:
        for cell in cells:
            if self.inside(*cell):
                self.cells[cell] = element

    def clear_near(self, point, radius: float) -> None:
        """Removes every element whose tile centre lies within radius (world units) of a map point."""
        for cell in list(self.cells):
            if world_distance(self.centre(cell), point) <= radius:
                del self.cells[cell]

    def entry_cell(self):
        return tile_of(*entry_point(self.height), self.height)

    def gate_cell(self):
        return tile_of(*gate_point(self.height), self.height)

    def monster_cells(self):
        return {(col, row) for wave in self.waves for _, col, row in wave}

    # Layout rules -------------------------------------------------------------------------------------------

    def unreachable_cells(self):
        """Free tiles that no 4-connected walk from the entry tile reaches."""
        start = self.entry_cell()
        if self.is_blocked(start):
            return [c for c in self.tiles() if not self.is_blocked(c)]
        seen = {start}
        queue = deque([start])
        while queue:
            col, row = queue.popleft()
            for step in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nxt = (col + step[0], row + step[1])
                if self.inside(*nxt) and nxt not in seen and not self.is_blocked(nxt):
                    seen.add(nxt)
                    queue.append(nxt)
        return [c for c in self.tiles() if not self.is_blocked(c) and c not in seen]

    def narrow_cells(self):
        """Free tiles that belong to no free 2 x 2 square: passages and pockets one tile wide."""
        def square_free(col, row):
            return all(self.inside(col + dc, row + dr) and not self.is_blocked((col + dc, row + dr))
                       for dc in (0, 1) for dr in (0, 1))
        narrow = []
        for col, row in self.tiles():
            if self.is_blocked((col, row)):
                continue
            if not any(square_free(col - dc, row - dr) for dc in (0, 1) for dr in (0, 1)):
                narrow.append((col, row))
        return narrow

    def problems(self):
        """Every rule a finished room breaks, as text (empty when the room is sound)."""
        out = [f"unknown element {e} at {c}" for c, e in self.cells.items() if e not in ELEMENTS]
        unreachable = self.unreachable_cells()
        if unreachable:
            out.append(f"unreachable floor {unreachable[:4]}")
        if self.is_blocked(self.gate_cell()):
            out.append("gate blocked")
        narrow = self.narrow_cells()
        if narrow:
            out.append(f"one-tile passages {narrow[:4]}")
        entry = entry_point(self.height)
        for cell in self.monster_cells():
            if not self.inside(*cell) or self.is_blocked(cell):
                out.append(f"monster inside an obstacle at {cell}")
            if world_distance(self.centre(cell), entry) < 2.5:
                out.append(f"monster on the entry at {cell}")
        for monster in {m for wave in self.waves for m, _, _ in wave}:
            for point in points_of(monster, self.height):
                if self.is_blocked(tile_of(*point, self.height)):
                    out.append(f"point {point} of monster {monster} blocked")
        return out

    # Output ---------------------------------------------------------------------------------------------------

    def to_json(self) -> str:
        def unit(element, cell):
            return {"id": element, "x": tile_x(cell[0]), "y": tile_y(cell[1], self.height)}
        obstacles = [unit(self.cells[cell], cell) for cell in sorted(self.cells, key=lambda c: (c[1], c[0]))]
        waves = [{"listMonster": [unit(mid, (col, row)) for mid, col, row in wave]} for wave in self.waves]
        data = {"height": self.height, "countdown": 0, "listWaveData": waves, "listObstacle": obstacles}
        return json.dumps(data, separators=(",", ":"))
