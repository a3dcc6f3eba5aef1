/*
 * Fills the account config rows from lines of table text. Each ReadData has ReadCells split the
 * line, then assigns cells to fields purely by position, so a column moved in the data must move
 * here too. The count passed to ReadCells is one more than the highest fixed index read, and the
 * two have to change together.
 */
#include "core/ConfigAccount.h"

namespace Config {

void GeneralBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 11);
    startLevel = getInteger(cells[0]);
    startCoin = getInteger(cells[1]);
    startGem = getInteger(cells[2]);
    startEnergy = getInteger(cells[3]);
    energyMax = getInteger(cells[4]);
    energyToPlay = getInteger(cells[5]);
    energyRecover = getInteger(cells[6]);
    energyCountdown = getInteger(cells[7]);
    energyCost = getInteger(cells[8]);
    energyGemReceive = getInteger(cells[9]);
    energyAdsReceive = getInteger(cells[10]);
}

void LevelBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 2);
    level = getInteger(cells[0]);
    expToLevelUp = getInteger(cells[1]);
}

void ChapterRewardBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 5);
    chapter = getInteger(cells[0]);
    energy = getInteger(cells[1]);
    gem = getInteger(cells[2]);
    silverKey = getInteger(cells[3]);
    goldenKey = getInteger(cells[4]);
}

void DailyRewardBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 8);
    id = getInteger(cells[0]);
    gem = getInteger(cells[1]);
    energy = getInteger(cells[2]);
    silverKey = getInteger(cells[3]);
    goldenKey = getInteger(cells[4]);
    itemQuality = getInteger(cells[5]);
    idMaterial = getInteger(cells[6]);
    materialCount = getInteger(cells[7]);
}

void TalentBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 9);
    id = getInteger(cells[0]);
    name = cells[1];
    des = cells[2];
    quality = getInteger(cells[3]);
    idStat = getInteger(cells[4]);
    // Each of these four cells holds a whole list indexed by talent level, so the row stays at
    // nine cells however many levels a talent has.
    value = getIntegerArray(cells[5]);
    requireLevel = getIntegerArray(cells[6]);
    upgradeGemCost = getIntegerArray(cells[7]);
    upgradeCoinCost = getIntegerArray(cells[8]);
}

void LanguageBase::ReadData(const std::string& text) {
    // Not const, unlike the other readers, because the strings are moved out of it below.
    auto cells = ReadCells(text, 1);
    key = std::move(cells[0]);
    // Starts after the key, whose string has already been moved away. A line with only a key
    // leaves dataArray empty.
    dataArray.assign(std::make_move_iterator(cells.begin() + 1), std::make_move_iterator(cells.end()));
}

}  // namespace Config
