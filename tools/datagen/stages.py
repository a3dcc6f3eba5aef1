"""The chapters: stage tables, room maps, the chapter table and the experience and coin curves."""

from layouts import ARENA, BOSS_HALL, SHRINE, build_room
from rng import Rng
from tablefile import lerp, rnd, round_to

TYPE_LETTER = {"Intro": "I", "Empty": "E", "Normal": "N", "MiniBoss": "M", "Boss": "B", "Event": "E"}


def room_kinds(rooms: int, every: int):
    """Kinds of rooms 1..rooms: MiniBoss at multiples of `every` short of the last four rooms, an Empty room after
    each MiniBoss and before the Boss, Normal rooms elsewhere (so two Empty rooms never follow each other)."""
    kinds = ["Normal"] * (rooms + 1)
    kinds[0] = "Intro"
    for r in range(every, rooms - 3, every):
        kinds[r] = "MiniBoss"
        kinds[r + 1] = "Empty"
    kinds[rooms - 1] = "Empty"
    kinds[rooms] = "Boss"
    return kinds[1:]


class Room:
    """One stage row and its map."""

    def __init__(self, index: int, kind: str) -> None:
        self.index = index
        self.kind = kind
        self.layout = 0
        self.map = None

    @property
    def map_name(self) -> str:
        return f"Room_{TYPE_LETTER[self.kind]}_{self.index}_{self.layout}"


class Chapter:
    def __init__(self, number: int, spec: dict, design: dict) -> None:
        self.number = number
        self.spec = spec
        self.curves = design["curves"]
        self.heights = design["heights"]
        self.span = (number - 1) / 16  # 0 in chapter 1, 1 in chapter 17
        kinds = room_kinds(spec["rooms"], spec["minibossEvery"])
        self.rooms = [Room(i + 1, kind) for i, kind in enumerate(kinds)]

    def progress(self, room: Room) -> float:
        return 1.0 if room.kind == "Boss" else (room.index - 1) / (len(self.rooms) - 1)

    def combat_rooms(self) -> int:
        return sum(1 for room in self.rooms if room.kind != "Empty")

    # Stage rows ---------------------------------------------------------------------------------------------

    def hp_bonus(self, room: Room) -> int:
        """Per cent of extra health, in whole hundreds: health = base * (1 + bonus / 100) = base * steps."""
        c = self.curves
        scale = c["hpGrowth"] ** (self.number - 1) * (1 + c["hpWithinChapter"] * self.progress(room))
        return 100 * (max(1, rnd(c["hpSteps"] * scale)) - 1)

    def damage_bonus(self, room: Room) -> int:
        c = self.curves
        scale = c["damageGrowth"] ** (self.number - 1) * (1 + c["damageWithinChapter"] * self.progress(room))
        return rnd(100 * (scale - 1))

    def drop_hp(self, room: Room) -> int:
        c = self.curves
        if room.kind == "Boss":
            return c["dropHpBoss"]
        if room.kind == "MiniBoss":
            return c["dropHpBoss"] // 2
        return rnd(lerp(c["dropHpNormal"][0], c["dropHpNormal"][1], self.span))

    def equip_drop_id(self, room: Room) -> int:
        return self.number * 10 + {"MiniBoss": 2, "Boss": 3}.get(room.kind, 1)

    def stage_rows(self):
        rows = []
        for room in self.rooms:
            damage = self.damage_bonus(room)
            rows.append([room.index, room.kind, [room.layout], self.drop_hp(room), self.hp_bonus(room), damage,
                         damage, damage, [self.equip_drop_id(room)]])
        return rows

    # Room maps ----------------------------------------------------------------------------------------------

    def normal_height(self, count: int) -> int:
        for limit, height in self.heights["Normal"]:
            if count <= limit:
                return height
        raise ValueError("no height")

    def draw_monsters(self, rng: Rng, count: int, late: bool):
        pool = {int(k): w for k, w in self.spec["pool"].items()}
        if late:
            for k, w in self.spec["late"].items():
                pool[int(k)] = pool.get(int(k), 0) + w
        pairs = sorted(pool.items())
        return [rng.weighted(pairs) for _ in range(count)]

    def build_maps(self) -> None:
        spec = self.spec
        normals = [room for room in self.rooms if room.kind == "Normal"]
        low, high = spec["density"]
        fixed = {int(k): v for k, v in spec.get("fixed", {}).items()}
        escorts = rnd(lerp(self.curves["escorts"][0], self.curves["escorts"][1], self.span))
        miniboss_turn = 0
        previous_layout = 0
        for room in self.rooms:
            rng = Rng(self.number, room.index)
            if room.kind == "Empty":
                room.layout = SHRINE
                room.map = build_room("Empty", SHRINE, self.heights["Empty"], rng, [])
            elif room.kind == "Boss":
                bosses = spec["boss"]
                anchors = [(5, 19)] if len(bosses) == 1 else [(3, 19), (7, 19)]
                room.layout = BOSS_HALL
                room.map = build_room("Boss", BOSS_HALL, self.heights["Boss"], rng, bosses, anchors)
            elif room.kind == "MiniBoss":
                main = spec["miniboss"][miniboss_turn % len(spec["miniboss"])]
                miniboss_turn += 1
                monsters = [main] + self.draw_monsters(rng, escorts, True)
                height = self.heights["MiniBoss"]
                room.layout = ARENA
                room.map = build_room("MiniBoss", ARENA, height, rng, monsters, [(5, height - 6)])
            else:
                order = normals.index(room)
                if room.index in fixed:
                    monsters = fixed[room.index]
                else:
                    count = low + rnd((high - low) * order / max(1, len(normals) - 1))
                    monsters = self.draw_monsters(rng, count, order * 2 >= len(normals))
                choices = [layout for layout in spec["layouts"] if layout != previous_layout] or spec["layouts"]
                room.layout = rng.pick(choices)
                previous_layout = room.layout
                room.map = build_room("Normal", room.layout, self.normal_height(len(monsters)), rng, monsters)

    # Chapter-wide rows --------------------------------------------------------------------------------------

    def chapter_row(self):
        c = self.curves
        growth = c["xpGrowth"] ** (self.number - 1)
        n = self.number
        return [n, f"chapter_name_{n}", f"chapter_des_{n}", rnd(c["xpStatic"] * growth),
                rnd(c["xpPerRoom"] * growth), n, n, len(self.rooms)]

    def exp_drop_row(self):
        combat = self.combat_rooms()
        return [self.number, self.curves["heroLevels"], self.curves["expFactor"], max(1, combat - 3), combat]

    def coin_drop_row(self):
        c = self.curves
        total = c["coinStart"] * c["coinGrowth"] ** (self.number - 1)
        return [self.number, round_to(total * (1 - c["coinSpread"]), 10), round_to(total * (1 + c["coinSpread"]), 10),
                c["coinFactor"]]


def build_chapters(design: dict):
    chapters = [Chapter(i + 1, spec, design) for i, spec in enumerate(design["chapters"])]
    for chapter in chapters:
        chapter.build_maps()
    return chapters


def room_model_names(chapters):
    names = []
    for chapter in chapters:
        for height in sorted({room.map.height for room in chapter.rooms}):
            names.append(f"Chapter{chapter.number}Room11x{height}")
    return names
