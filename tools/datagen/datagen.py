#!/usr/bin/env python3
"""Writes the generated part of the game data from the descriptions in design/.

    python3 tools/datagen/datagen.py            # into data/
    python3 tools/datagen/datagen.py --out DIR  # into DIR (DIR/DataCSV, DIR/DataMap)

Generated: the stage tables, the chapter, experience, coin and equipment-drop tables, the account level,
upgrade, coin-pack, item and talent tables, every room map and the list of room model names. The other tables
in data/DataCSV are written by hand. The output is the same on every run for the same descriptions.
"""

import argparse
import json
import shutil
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import economy  # noqa: E402
import stages  # noqa: E402
from tablefile import table_text  # noqa: E402


def load(name: str) -> dict:
    return json.loads((HERE / "design" / name).read_text(encoding="utf-8"))


def generate():
    """Every generated file as (path below the data folder, text)."""
    chapters_design = load("chapters.json")
    economy_design = load("economy.json")
    chapters = stages.build_chapters(chapters_design)
    files = []

    def table(name, rows):
        files.append((f"DataCSV/{name}.txt", table_text(rows)))

    for chapter in chapters:
        table(f"StageChapter{chapter.number}", chapter.stage_rows())
    table("ChapterConfig", [c.chapter_row() for c in chapters])
    table("ExpDropConfig", [c.exp_drop_row() for c in chapters])
    table("CoinDropConfig", [c.coin_drop_row() for c in chapters])
    table("EquipDropConfig", economy.equip_drop_rows(economy_design, len(chapters)))
    table("LevelConfig", economy.level_rows(economy_design["accountLevels"]))
    table("EquipUpgradeConfig", economy.upgrade_rows(economy_design["equipUpgrade"]))
    table("HeroUpgradeConfig", economy.upgrade_rows(economy_design["heroUpgrade"]))
    table("ShopCoinConfig", economy.shop_coin_rows(economy_design["shopCoin"]))
    table("ItemConfig", economy.item_rows(economy_design))
    table("TalentConfig", economy.talent_rows(economy_design))

    for chapter in chapters:
        for room in chapter.rooms:
            files.append((f"DataMap/Chapter{chapter.number}/{room.map_name}.json", room.map.to_json()))
    files.append(("DataMap/RoomModels.txt", "\n".join(stages.room_model_names(chapters))))
    return files


def write(out: Path, files) -> None:
    # the map folders hold generated files only: stale maps of an older description go
    maps = out / "DataMap"
    if maps.exists():
        shutil.rmtree(maps)
    for rel, text in files:
        path = out / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(text.encode("utf-8"))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=HERE.parent.parent / "data")
    args = parser.parse_args()
    files = generate()
    write(args.out, files)
    print(f"wrote {len(files)} files into {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
