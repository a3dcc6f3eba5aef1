"""Obstacle layouts and monster placement for one room.

Every layout keeps the rules of roomgrid.Room.problems: obstacles touch a wall or stand at least two tiles from it
and from each other, so no passage is one tile wide and every floor tile can be walked to.
The layout number is the map variant in the room's name.
"""

from roomgrid import (BOX, GRASS, PILLAR, ROCK, SPIKES, TNT, WATER, WIDTH, Room, corner_points, entry_point,
                      gate_point, points_of, summon_point, world_distance)

OPEN, TWIN_BLOCKS, PILLARS, RIVER, ISLAND, ZIGZAG, CRATES, TNT_FIELD, POOLS = range(1, 10)
SHRINE, ARENA, BOSS_HALL = 10, 11, 12
NORMAL_LAYOUTS = (OPEN, TWIN_BLOCKS, PILLARS, RIVER, ISLAND, ZIGZAG, CRATES, TNT_FIELD, POOLS)


def block(col: int, row: int, cols: int, rows: int):
    return [(col + dc, row + dr) for dc in range(cols) for dr in range(rows)]


def rows_every(height: int, first: int, step: int, margin: int = 4):
    return list(range(first, height - margin + 1, step))


def add_grass(room: Room, rng, patches: int) -> None:
    for _ in range(patches):
        col = rng.below(WIDTH - 1)
        row = 3 + rng.below(room.height - 5)
        for cell in block(col, row, 2, 1):
            if room.inside(*cell) and cell not in room.cells:
                room.cells[cell] = GRASS


def scatter(room: Room, rng, element: int, count: int, size=(1, 1)) -> None:
    """Puts count pieces of size cols x rows at free spots two tiles from walls and from each other."""
    cols, rows = size
    for _ in range(count * 8):
        if count == 0:
            return
        col = 2 + rng.below(WIDTH - 3 - cols)
        row = 5 + rng.below(max(1, room.height - 9 - rows))
        area = block(col - 2, row - 2, cols + 4, rows + 4)
        if any(room.is_blocked(c) for c in area if room.inside(*c)):
            continue
        room.place(element, block(col, row, cols, rows))
        count -= 1


def lay_out(room: Room, layout: int, rng) -> None:
    h = room.height
    mid = h // 2
    if layout == OPEN:
        add_grass(room, rng, 3)
    elif layout == TWIN_BLOCKS:
        for row in rows_every(h, 6, 7 if h < 27 else 6, 5):
            room.place(ROCK, block(2, row, 2, 2) + block(7, row, 2, 2))
        add_grass(room, rng, 1)
    elif layout == PILLARS:
        for row in rows_every(h, 5, 4):
            room.place(PILLAR, [(2, row), (8, row)])
    elif layout == RIVER:
        bank = [(c, r) for c in range(WIDTH) for r in (mid, mid + 1)]
        bridge = {4, 5, 6} if rng.below(2) == 0 else {0, 1, 9, 10}
        room.place(WATER, [cell for cell in bank if cell[0] not in bridge])
        add_grass(room, rng, 2)
    elif layout == ISLAND:
        for row in ([mid - 1] if h < 27 else [7, h - 10]):
            room.place(ROCK, block(4, row, 3, 3))
    elif layout == ZIGZAG:
        for i, row in enumerate(rows_every(h, 6, 4)):
            room.place(ROCK, block(0, row, 4, 1) if i % 2 == 0 else block(7, row, 4, 1))
    elif layout == CRATES:
        scatter(room, rng, BOX, 2 + h // 14, (2, 1))
        scatter(room, rng, ROCK, 1, (2, 2))
    elif layout == TNT_FIELD:
        scatter(room, rng, TNT, 2 + h // 14)
        for row in rows_every(h, 7, 8):
            start = 1 + rng.below(WIDTH - 4)
            for cell in block(start, row, 3, 1):
                if cell not in room.cells:
                    room.cells[cell] = SPIKES
    elif layout == POOLS:
        for i, row in enumerate(rows_every(h, 5, 4, 5)):
            room.place(WATER, block(2, row, 2, 2) if i % 2 == 0 else block(7, row, 2, 2))
    elif layout == SHRINE:
        room.place(WATER, block(0, h - 4, 2, 2) + block(9, h - 4, 2, 2))
        add_grass(room, rng, 4)
    elif layout == ARENA:
        for row in (5, h - 6):
            room.place(PILLAR, [(2, row), (8, row)])
        add_grass(room, rng, 2)
    elif layout == BOSS_HALL:
        for row in (8, h - 9):
            room.place(PILLAR, [(2, row), (8, row)])
    else:
        raise ValueError(f"unknown layout {layout}")


def keep_clear(room: Room, kind: str, monsters) -> None:
    """Frees the points the game uses: entry, gate, the points the room's monsters walk to, and in boss halls
    and Empty rooms the corners, the summoning point and the centre where bosses and NPCs act."""
    h = room.height
    room.clear_near(entry_point(h), 1.3)
    room.clear_near(gate_point(h), 1.3)
    for monster in set(monsters):
        for point in points_of(monster, h):
            room.clear_near(point, 0.9)
    if kind == "Boss":
        for point in corner_points(h):
            room.clear_near(point, 0.9)
        room.clear_near(summon_point(h), 1.0)
        room.clear_near((0.0, 0.0), 1.5)
    if kind == "Empty":
        room.clear_near((0.0, 0.0), 2.2)


def free_spots(room: Room, taken, spacing: float):
    entry = entry_point(room.height)
    spots = []
    for col, row in room.tiles():
        cell = (col, row)
        if col < 1 or col > WIDTH - 2 or row < 1 or row > room.height - 2:
            continue
        if room.is_blocked(cell) or room.cells.get(cell) == SPIKES:
            continue
        point = room.centre(cell)
        if world_distance(point, entry) < 3.0:
            continue
        if any(world_distance(point, room.centre(t)) < spacing for t in taken):
            continue
        spots.append(cell)
    return spots


def place_monsters(room: Room, rng, monsters, anchors=()) -> None:
    """Puts the monsters on free tiles, the first len(anchors) at the given tiles, the rest spread out.
    More than four monsters make two waves, more than eight three."""
    taken = []
    placed = []
    for monster, cell in zip(monsters, anchors):
        taken.append(cell)
        placed.append((monster, cell))
    for monster in monsters[len(anchors):]:
        spots = []
        for spacing in (1.6, 1.1, 0.6):
            spots = free_spots(room, taken, spacing)
            if spots:
                break
        if not spots:
            raise ValueError(f"no room for monster {monster} in a room of height {room.height}")
        cell = rng.pick(spots)
        taken.append(cell)
        placed.append((monster, cell))
    waves = 1 if len(placed) <= 4 else 2 if len(placed) <= 8 else 3
    room.waves = [[] for _ in range(waves)]
    for i, (monster, cell) in enumerate(placed):
        room.waves[i * waves // len(placed)].append((monster, cell[0], cell[1]))


def build_room(kind: str, layout: int, height: int, rng, monsters, anchors=()) -> Room:
    room = Room(height)
    lay_out(room, layout, rng)
    keep_clear(room, kind, monsters)
    if monsters:
        place_monsters(room, rng, monsters, anchors)
    problems = room.problems()
    if problems:
        raise ValueError(f"layout {layout} of height {height}: {'; '.join(problems)}")
    return room
