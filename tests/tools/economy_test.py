#!/usr/bin/env python3
"""The shipped economy keeps its promises: a new player finishes chapter 1 in a few runs, needs upgrades for
chapter 3, upgrades early with what runs pay, plays at least five runs a day without gems, and progresses without
paying. The checks read the tables as the game does and use the game's formulas (stage health in whole hundreds,
geometric coin curve, hero totals)."""

import math
import unittest
from pathlib import Path

DATA = Path(__file__).resolve().parents[2] / "data" / "DataCSV"
CHAPTERS = 17


def rows(name):
    text = (DATA / f"{name}.txt").read_text(encoding="utf-8")
    return [line.split("|") for line in text.split("\n")]


def ints(cell):
    return [int(v) for v in cell.split(",")] if cell else []


def keyed(name, key=0):
    return {int(r[key]): r for r in rows(name)}


def item(item_id):
    return keyed("ItemConfig", key=1)[item_id]


GENERAL = [int(v) for v in rows("GeneralConfig")[0]]
START_COIN, ENERGY_START, ENERGY_MAX, ENERGY_TO_PLAY, ENERGY_RECOVER, ENERGY_COUNTDOWN = (
    GENERAL[1], GENERAL[3], GENERAL[4], GENERAL[5], GENERAL[6], GENERAL[7])


def stage(chapter):
    return rows(f"StageChapter{chapter}")


def coins_of_run(chapter, total, cleared):
    """Coins paid by the cleared rooms of a run: room r pays f^r * total / ((f^n - 1) / (f - 1))."""
    f = float(keyed("CoinDropConfig")[chapter][3])
    n = len(stage(chapter))
    share = total / ((f ** n - 1) / (f - 1))
    return sum(round(f ** r * share) for r in cleared)


def combat_rooms(chapter, upto=None):
    return [int(r[0]) for r in stage(chapter) if r[1] != "Empty" and (upto is None or int(r[0]) < upto)]


def monster_health(monster_id, stage_row):
    base = int(keyed("MonsterConfig")[monster_id][4])
    return base + base * (int(stage_row[4]) // 100)


def hero_damage(hero_level=1, weapon_level=1, talent_power=0):
    """Shot damage of the hero with the starting Common bow: hero total + weapon stat + talent 1."""
    hero = keyed("HeroConfig")[1]
    bonus = sum(v for lv, s, v in zip(ints(hero[8]), ints(hero[9]), ints(hero[10])) if lv <= hero_level and s == 1)
    d = int(hero[3]) + (hero_level - 1) * int(hero[5]) + bonus
    weapon = item(1)
    e = int(weapon[7]) + (weapon_level - 1) * int(weapon[8])
    t = ints(keyed("TalentConfig")[1][5])[talent_power - 1] if talent_power else 0
    return d + e + t


def shots(health, damage):
    return math.ceil(health / damage)


NORMAL_CH1 = [2, 3, 4, 13, 25, 5, 12]  # the Normal-room monsters of chapter 1


class NewPlayer(unittest.TestCase):
    def test_chapter_one_monsters_fall_to_a_fresh_hero(self):
        damage = hero_damage()
        for row in stage(1):
            if row[1] == "Normal":
                for monster in NORMAL_CH1:
                    self.assertLessEqual(shots(monster_health(monster, row), damage), 6, (row[0], monster))
        boss = stage(1)[-1]
        self.assertLessEqual(shots(monster_health(7, boss), damage), 60)

    def test_chapter_three_needs_upgrades(self):
        fresh = hero_damage()
        upgraded = hero_damage(hero_level=8, weapon_level=10, talent_power=5)
        ch1_late = max(monster_health(m, stage(1)[-2]) for m in NORMAL_CH1)
        ch3_late = max(monster_health(m, stage(3)[-2]) for m in NORMAL_CH1)
        self.assertGreaterEqual(ch3_late / ch1_late, 1.4)
        self.assertLessEqual(shots(ch3_late, upgraded), shots(ch1_late, fresh))

    def test_two_chapter_one_runs_buy_the_first_weapon_upgrade(self):
        # two runs that each end at the boss, with the smallest coin draw
        low = int(keyed("CoinDropConfig")[1][1])
        before_boss = combat_rooms(1, upto=len(stage(1)))
        earned = 2 * coins_of_run(1, low, before_boss)
        first = keyed("EquipUpgradeConfig")[2]
        self.assertGreaterEqual(earned, int(first[1]))
        # the same two runs drop the weapon material the upgrade needs, on average
        drops = keyed("EquipDropConfig")
        expected = 0.0
        for row in stage(1)[:-1]:
            if row[1] == "Empty":
                continue
            for key in ints(row[8]):
                drop = drops[key]
                materials = ints(drop[4])
                expected += int(drop[3]) / 100 * materials.count(int(item(1)[9])) / len(materials)
        self.assertGreaterEqual(2 * expected, int(first[2]))

    def test_account_levels_come_with_the_first_runs(self):
        chapter = keyed("ChapterConfig")[1]
        run_xp = int(chapter[3]) + int(chapter[4]) * len(combat_rooms(1))
        self.assertGreaterEqual(run_xp, int(keyed("LevelConfig")[2][1]))


class Energy(unittest.TestCase):
    def test_five_runs_a_day_without_gems(self):
        refill_per_day = 86400 // ENERGY_COUNTDOWN * ENERGY_RECOVER
        self.assertGreaterEqual(refill_per_day // ENERGY_TO_PLAY, 5)
        self.assertGreaterEqual(ENERGY_START // ENERGY_TO_PLAY, 1)
        self.assertGreaterEqual(ENERGY_MAX, ENERGY_TO_PLAY)


class FreeProgress(unittest.TestCase):
    def test_a_week_of_free_gems_buys_a_golden_chest(self):
        daily_gifts = 5 + 10
        supply_pack = 30
        calendar = sum(int(r[1]) for r in rows("DailyRewardConfig"))
        golden = int(rows("ChestGoldenConfig")[0][2])
        self.assertGreaterEqual(7 * (daily_gifts + supply_pack) + calendar, golden)

    def test_coin_packs_sell_at_least_one_coin_per_gem(self):
        # GameMaster.ConvertCoinToGem divides by pack 2's coins per gem
        for level, row in keyed("ShopCoinConfig").items():
            self.assertGreaterEqual(72 * int(row[1]) * 60 // 200, 1, level)

    def test_coin_talent_levels_have_pack_rows(self):
        coin_talent = keyed("TalentConfig")[9]
        levels = len(ints(coin_talent[5]))
        self.assertEqual(sorted(keyed("ShopCoinConfig")), list(range(levels + 1)))

    def test_runs_pay_more_in_later_chapters(self):
        coin = keyed("CoinDropConfig")
        chapter = keyed("ChapterConfig")
        for c in range(2, CHAPTERS + 1):
            self.assertGreater(int(coin[c][1]), int(coin[c - 1][1]))
            self.assertGreater(int(chapter[c][3]), int(chapter[c - 1][3]))


class Difficulty(unittest.TestCase):
    def test_monster_bonuses_grow_with_room_and_chapter(self):
        previous_first = None
        for c in range(1, CHAPTERS + 1):
            table = stage(c)
            for a, b in zip(table, table[1:]):
                for column in (4, 5, 6):
                    self.assertLessEqual(int(a[column]), int(b[column]), (c, a[0], column))
            first = [int(table[0][k]) for k in (4, 5, 6)]
            if previous_first:
                self.assertTrue(all(x >= y for x, y in zip(first, previous_first)), c)
                self.assertGreater(first[0] + first[1], previous_first[0] + previous_first[1], c)
            previous_first = first

    def test_equipment_drops_rise_in_quality(self):
        items = keyed("ItemConfig", key=1)
        drops = keyed("EquipDropConfig")
        best = [max(int(items[i][4]) for i in ints(drops[c * 10 + 3][2])) for c in range(1, CHAPTERS + 1)]
        self.assertEqual(best, sorted(best))
        self.assertGreater(best[-1], best[0])


if __name__ == "__main__":
    unittest.main()
