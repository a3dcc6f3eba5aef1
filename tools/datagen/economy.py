"""Account levels, upgrade prices, coin packs, the item catalogue, talents and equipment drops."""

from tablefile import lerp, rnd, round_to

QUALITIES = 6


def level_rows(spec):
    rows = [[1, 0]]
    for level in range(2, spec["count"] + 1):
        rows.append([level, round_to(spec["first"] * spec["growth"] ** (level - 2), 10)])
    return rows


def upgrade_rows(spec):
    """Rows keyed by the level an upgrade reaches (2 .. maxLevel)."""
    rows = []
    for level in range(2, spec["maxLevel"] + 1):
        coin = round_to(spec["coinFirst"] * spec["coinGrowth"] ** (level - 2), 10)
        rows.append([level, coin, spec["materialFirst"] + (level - 2) // spec["materialEvery"]])
    return rows


def shop_coin_rows(spec):
    return [[level, spec["coinFirst"] + spec["coinPerLevel"] * level] for level in range(spec["talentLevels"] + 1)]


def item_id(base_index: int, quality: int) -> int:
    """Six rows per item, one per quality: the same item one quality higher has id + 1."""
    return base_index * QUALITIES + 1 + quality


def item_rows(design):
    q = design["qualities"]
    rows = []
    for index, item in enumerate(design["items"]):
        kind = design["types"][str(item["type"])]
        is_weapon = item["type"] == 0
        first, second = q["abilityFrom"]["weapon" if is_weapon else "gear"]
        for quality in range(QUALITIES):
            extras = item["extras"][:q["extras"][quality]]
            abilities = [item["passive"]] if is_weapon else []
            abilities += item["abilities"][:(quality >= first) + (quality >= second)]
            rows.append([
                item["look"], item_id(index, quality), f"item_name_{item['look']}", item["type"], quality,
                q["maxLevel"][quality], kind["stat"], rnd(kind["base"] * q["mainScale"][quality]),
                max(1, rnd(kind["perLevel"] * q["mainScale"][quality])), kind["material"],
                [stat for stat, _ in extras], [rnd(value * q["extraScale"][quality]) for _, value in extras],
                abilities])
    return rows


def talent_rows(design):
    shop = design["shopCoin"]
    rows = []
    for t in design["talents"]:
        n = t["levels"]
        if t.get("valueFromShopCoin"):
            # the coin talent shows how much bigger its coin packs are than at level 0
            values = [rnd(100 * shop["coinPerLevel"] * level / shop["coinFirst"]) for level in range(1, n + 1)]
        else:
            values = [t["valueStep"] * level for level in range(1, n + 1)]
        # position L holds the requirement of buying level L + 1; the page reads position 1 for the first level
        require = [t["requireFirst"]] + [t["requireFirst"] + t["requireStep"] * (i - 1) for i in range(1, n)]
        if "gemPrice" in t:
            gems, coins = [t["gemPrice"]] * n, [0] * n
        else:
            gems = [0] * n
            coins = [round_to(t["coinFirst"] * t["coinGrowth"] ** level, 10) for level in range(n)]
        rows.append([t["id"], f"talent_name_{t['id']}", f"talent_des_{t['id']}", t["quality"], t["stat"], values,
                     require[:n], gems, coins])
    return rows


def equip_drop_rows(design, chapters: int):
    spec = design["equipDrops"]
    items = design["items"]

    def quality_of(chapter):
        return max(quality for first, quality in spec["quality"] if chapter >= first)

    def ids(*qualities):
        return [item_id(i, q) for q in qualities for i in range(len(items))]

    rows = []
    for c in range(1, chapters + 1):
        low = quality_of(c)
        high = min(4, low + 1)
        materials = spec["earlyMaterials"] if c <= spec["earlyUntil"] else spec["materials"]
        normal = spec["normal"]
        material = rnd(lerp(normal["materialStart"], normal["materialEnd"], (c - 1) / max(1, chapters - 1)))
        rows.append([c * 10 + 1, normal["item"], ids(low), material, materials])
        rows.append([c * 10 + 2, spec["elite"]["item"], ids(low, high), spec["elite"]["material"], spec["materials"]])
        rows.append([c * 10 + 3, spec["boss"]["item"], ids(high), spec["boss"]["material"], spec["materials"]])
    return rows
