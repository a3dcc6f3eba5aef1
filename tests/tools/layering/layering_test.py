#!/usr/bin/env python3
"""The layering check: a small tree that breaks each rule is caught, the same tree kept to the rules passes, and
the real tree is clean."""

import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "tools" / "layering"))

import layering  # noqa: E402

TABLE = """\
# subsystem  files          may include
core         core/
services     services/      core
progression  progression/   core services home_reward
combat       combat/        core services progression
run          run/           core services progression combat
home_reward  home/Reward*   core services
home         home/          core services progression combat run home_reward
"""

# A tree that keeps every rule; each case below adds one file to it.
CLEAN = {
    "engine/core/Object.h": '#include <string>\n',
    "engine/core/Scene.cpp": '#include "engine/core/Object.h"\n#include "engine/math/Vector.h"\n',
    "engine/math/Vector.h": '#include <glm/vec3.hpp>\n',
    "engine/platform/Resources.cpp": '#include "engine/core/Object.h"\n#include <sqlite3.h>\n',
    "engine/physics/World_local.h": '#include <btBulletCollisionCommon.h>\n',
    "engine/physics/World.cpp": '#include "engine/physics/World_local.h"\n',
    "core/GameUtil.h": '#include "engine/core/Object.h"\n',
    "core/ui/UIText.cpp": '#include "core/GameUtil.h"\n#include "core/ui/UIText.h"\n',
    "progression/Forge.cpp": '#include "home/RewardUICtrl.h"\n#include "core/GameUtil.h"\n',
    "combat/abilities/Ability.cpp": '#include "progression/Forge.h"\n#include "engine/physics/Physics.h"\n',
    "home/RewardUICtrl.h": '#include "core/GameUtil.h"\n',
    "home/HomePager.cpp": '#include "home/RewardUICtrl.h"\n#include "run/RunManager.h"\n',
    "app/main.cpp": '#include "home/HomePager.h"\n#include <SDL2/SDL.h>\n',
    "core/README.md": "| utilities | `GameUtil` |\n## core/ui/\n| widgets | `UIText` |\n",
    "progression/README.md": "`Forge`\n",
    "combat/README.md": "`Ability` (combat/abilities/), `Hero`\n",
    "home/README.md": "`RewardUICtrl`, `RewardUIPopup`, `HomePager`, `ChestScreen`\n",
    "run/README.md": "`RunManager`\n",
    "tests/engine/physics/WorldTest.cpp": '#include "engine/physics/World_local.h"\n#include "WorldSupport.h"\n',
}

# (what is added, the file, its text, what the report says; None when the tree stays clean)
CASES = [
    ("engine includes game code", "engine/ui/Text.cpp", '#include "core/GameUtil.h"\n', "not engine code"),
    ("engine includes the executable", "engine/render/Gl.cpp", '#include "app/Window.h"\n', "not engine code"),
    ("engine modules in a cycle", "engine/math/Angles.cpp", '#include "engine/core/Object.h"\n',
     "engine modules include each other in a cycle: core -> math"),
    ("a longer cycle", "engine/math/Angles.cpp", '#include "engine/platform/Resources.h"\n',
     "engine modules include each other in a cycle: core -> math (engine/core/Scene.cpp:2), math -> platform"),
    ("a subsystem includes one above it", "combat/Hero.cpp", '#include "run/RunManager.h"\n',
     "combat may not include run"),
    ("core includes any other subsystem", "core/ui/UIText.h", '#include "services/Ads.h"\n',
     "core may not include services"),
    ("progression reaches home beyond the reward card", "progression/Forge.h", '#include "home/HomePager.h"\n',
     "progression may not include home"),
    ("the reward card reaches progression", "home/RewardUIPopup.cpp", '#include "progression/Forge.h"\n',
     "home_reward may not include progression"),
    ("game code includes the tests", "run/RunManager.cpp", '#include "tests/core/Fake.h"\n',
     "not part of the game"),
    ("game code includes by a relative name", "run/RunManager.cpp", '#include "RunManager.h"\n',
     "by its path from the source root"),
    ("a public header names a private library", "engine/physics/Broadphase.h",
     '#include <BulletCollision/BroadphaseCollision/btDbvt.h>\n', "name it *_local.h"),
    ("a private header of another engine folder", "engine/navigation/NavMesh.cpp",
     '#include "engine/physics/World_local.h"\n', "private to engine/physics"),
    ("a private header of engine from game code", "combat/Hero.cpp", '#include "engine/physics/World_local.h"\n',
     "private to engine/physics"),
    ("a test of another folder includes a private header", "tests/core/GameUtilTest.cpp",
     '#include "engine/physics/World_local.h"\n', "private to engine/physics"),
    ("game code names a private library", "combat/Hero.cpp", '#include <SDL2/SDL.h>\n',
     "reach it through engine/"),
    ("a subsystem file missing from its folder's map", "combat/Weapon.h", "#pragma once\n",
     "combat/README.md: Weapon is not in the folder's map"),
    ("a subsystem file in a subfolder missing from the map", "core/ui/UIButton.cpp", "\n",
     "core/README.md: UIButton is not in the folder's map"),
    ("a subsystem folder without a map", "services/Ads.cpp", "\n", "services/README.md: missing"),
    ("a subsystem includes one below it", "run/RunManager.cpp", '#include "combat/Hero.h"\n', None),
    ("home includes its reward card", "home/ChestScreen.cpp", '#include "home/RewardUIPopup.h"\n', None),
    ("an engine folder includes one below it", "engine/ui/Text.cpp", '#include "engine/platform/Resources.h"\n',
     None),
    ("a third-party library in a source file", "engine/render/Gl.cpp", '#include <epoxy/gl.h>\n', None),
]


def write_tree(root, files):
    (root / "cmake").mkdir(parents=True, exist_ok=True)
    (root / "cmake" / "Layering.txt").write_text(TABLE)
    for rel, text in files.items():
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


class LayeringCheck(unittest.TestCase):
    def check_tree(self, files):
        with tempfile.TemporaryDirectory() as tmp:
            write_tree(Path(tmp), files)
            return layering.check(tmp)

    def test_the_clean_tree_passes(self):
        self.assertEqual(self.check_tree(CLEAN), [])

    def test_each_broken_rule_is_reported_at_its_line(self):
        for what, rel, text, expected in CASES:
            with self.subTest(what):
                problems = self.check_tree({**CLEAN, rel: text})
                if expected is None:
                    self.assertEqual(problems, [])
                    continue
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(expected, problems[0])
                # an include is reported at its line; a cycle or a map as a whole
                if not problems[0].startswith(expected):
                    self.assertTrue(problems[0].startswith(rel + ":1: "), problems[0])

    def test_a_row_that_names_no_subsystem_is_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            write_tree(Path(tmp), CLEAN)
            (Path(tmp) / "cmake" / "Layering.txt").write_text(TABLE + "enemies enemies/ core ai\n")
            with self.assertRaisesRegex(ValueError, "'ai', which is no subsystem"):
                layering.check(tmp)

    def test_the_real_tree_is_clean(self):
        self.assertEqual(layering.check(ROOT), [])


if __name__ == "__main__":
    unittest.main()
