#!/usr/bin/env python3
"""The bosses' numbers keep their promise: a hero with what a player has at a chapter beats that chapter's boss in
about one to two minutes. The hero keeps pace with the chapter as the economy intends (its shot kills the chapter's
first-room monsters in as many shots as a fresh hero's kills chapter 1's), fires one shot per 0.6 s attack and
stands still (so fires) about half the fight; a boss that brings creeps into the hall spends some of the hero's
shots on them. The health is the game's: base health plus the stage's whole hundreds (monster_health)."""

import unittest

from economy_test import hero_damage, keyed, monster_health, stage

# boss: (chapter of its boss hall, share of the hero's shots its creeps take)
BOSSES = {7: (1, 0.1), 8: (2, 0), 9: (3, 0), 18: (4, 0), 10: (5, 0.15), 19: (6, 0), 17: (7, 0), 11: (8, 0.1),
          27: (9, 0), 28: (10, 0.25), 21: (11, 0.1)}
SHOT_SECONDS = 0.6
STANDING = 0.5
# boss: the creep it brings without a limit, three at a time and faster than a hero fires three shots
SWARMS = {28: 201}


def pace(chapter):
    return (int(stage(chapter)[0][4]) // 100 + 1) / (int(stage(1)[0][4]) // 100 + 1)


def fight_seconds(boss, chapter, creep_share):
    hall = stage(chapter)[-1]
    shots = monster_health(boss, hall) / (hero_damage() * pace(chapter)) / (1 - creep_share)
    return shots * SHOT_SECONDS / STANDING


class BossFights(unittest.TestCase):
    def test_each_boss_falls_in_one_to_two_minutes(self):
        for boss, (chapter, creeps) in BOSSES.items():
            self.assertTrue(keyed("MonsterConfig")[boss][2] == "true", boss)
            seconds = fight_seconds(boss, chapter, creeps)
            self.assertGreaterEqual(seconds, 60, (boss, round(seconds)))
            self.assertLessEqual(seconds, 120, (boss, round(seconds)))

    def test_a_swarm_falls_to_one_shot_each(self):
        # unless each creep of a swarm falls to one shot, the swarm grows faster than the hero thins it and the
        # boss behind it is never the nearest target
        for boss, creep in SWARMS.items():
            chapter = BOSSES[boss][0]
            health = monster_health(creep, stage(chapter)[-1])
            self.assertLessEqual(health, hero_damage() * pace(chapter), (boss, creep, health))


if __name__ == "__main__":
    unittest.main()
