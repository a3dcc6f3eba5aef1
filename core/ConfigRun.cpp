/*
 * Turns the text rows of the run tables into typed fields and works out experience and coin
 * amounts from them. Each ReadData splits its row into a fixed number of cells and converts them
 * by position, so the column order of a table and the indices here must change together. The drop
 * tables look up a row by id and hand its factor to GeometricStep, which both curves share.
 */
#include "core/ConfigRun.h"

#include "core/Rounding.h"
#include "engine/core/Random.h"

#include <cmath>

namespace Config {

namespace {

// The power is taken in double and narrowed once; the rest of the curve arithmetic stays in float.
float Power(float base, int exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// Step `step` of a geometric curve of `steps` steps that grow by `factor` and sum to `total`, in single
// precision: factor^step * (total / ((factor^steps - 1) / (factor - 1))). A factor of 1 (or one whose
// curve sum vanishes) splits the total evenly; no steps give 0.
int GeometricStep(float factor, int step, int steps, int total) {
    // Leaving early also keeps the even split below from dividing by zero.
    if (steps <= 0) return 0;
    // For a factor of 1 this is 0 / 0, which gives NaN in floating point; the next test catches it
    // before the value is used.
    const float curveSum = (Power(factor, steps) - 1.0f) / (factor - 1.0f);
    // A factor of -1 over an even number of steps sums to 0, and a power too large for float makes
    // the sum infinite. Both end in the even split.
    if (factor == 1.0f || curveSum == 0.0f || !std::isfinite(curveSum)) {
        return Rounding::RoundToInt(static_cast<float>(total) / static_cast<float>(steps));
    }
    // Factor 2, 3 steps and total 70 give a sum of 7, so steps 0, 1 and 2 get 10, 20 and 40. Each
    // step is rounded on its own, so the parts can miss the total slightly: an even split of 100
    // over 3 steps gives 33 each, 99 together.
    return Rounding::RoundToInt(Power(factor, step) * (static_cast<float>(total) / curveSum));
}

}  // namespace

void ChapterBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 8);
    id = getInteger(cells[0]);
    name = cells[1];
    des = cells[2];
    staticXp = getInteger(cells[3]);
    xpPerRoom = getInteger(cells[4]);
    idDropCoin = getInteger(cells[5]);
    idDropXp = getInteger(cells[6]);
    length = getInteger(cells[7]);
}

void StageBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 9);
    id = getInteger(cells[0]);
    roomType = getEnum<RoomType>(cells[1]);
    listRandom = getIntegerArray(cells[2]);
    dropHp = getInteger(cells[3]);
    maxHp = getInteger(cells[4]);
    attack = getInteger(cells[5]);
    bodyHit = getInteger(cells[6]);
    trapHit = getInteger(cells[7]);
    listEquipDropID = getIntegerArray(cells[8]);
}

void MonsterBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 10);
    id = getInteger(cells[0]);
    name = cells[1];
    isBoss = getBoolean(cells[2]);
    isFly = getBoolean(cells[3]);
    baseHp = getInteger(cells[4]);
    baseMeleeDmg = getInteger(cells[5]);
    baseRangeDmg = getInteger(cells[6]);
    bulletID = getInteger(cells[7]);
    speed = getFloat(cells[8]);
    maxDelay = getFloat(cells[9]);
}

void BulletBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 3);
    id = getInteger(cells[0]);
    name = cells[1];
    velocity = getFloat(cells[2]);
}

void EquipDropBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 5);
    id = getInteger(cells[0]);
    itemDropRatio = getInteger(cells[1]);
    listItemDropID = getIntegerArray(cells[2]);
    materialDropRatio = getInteger(cells[3]);
    listMaterialDropID = getIntegerArray(cells[4]);
}

void ExpDropBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 5);
    id = getInteger(cells[0]);
    limit = getInteger(cells[1]);
    factor = getFloat(cells[2]);
    minRoom = getInteger(cells[3]);
    maxRoom = getInteger(cells[4]);
}

void CoinDropBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 4);
    id = getInteger(cells[0]);
    min = getInteger(cells[1]);
    max = getInteger(cells[2]);
    factor = getFloat(cells[3]);
}

int ExpDrop::GetRandomRoomToMaxLevel(int id) const {
    const ExpDropBase* row = GetData(id);
    return row ? engine::Random::Range(row->minRoom, row->maxRoom) : 0;
}

// Uses the same 10000 as GetExpToLevelUp, so playing totalRoom rooms earns about the whole level
// curve. 30 rooms give 333 each, 9990 in all.
int ExpDrop::GetExpGainPerRoom(int totalRoom) const {
    if (totalRoom == 0) return 0;
    return Rounding::RoundToInt(10000.0f / static_cast<float>(totalRoom));
}

int ExpDrop::GetExpToLevelUp(int id, int level) const {
    const ExpDropBase* row = GetData(id);
    // Levels count from 0, so levels 0 to limit - 1 make up the 10000. The level is not checked
    // against the limit; a higher one simply continues the curve.
    return row ? GeometricStep(row->factor, level, row->limit, 10000) : 0;
}

int CoinDrop::GetRandomTotalCoinDrop(int id) const {
    const CoinDropBase* row = GetData(id);
    return row ? engine::Random::Range(row->min, row->max) : 0;
}

// The total is passed in, not drawn here, so the rooms of a run can share one result of
// GetRandomTotalCoinDrop.
int CoinDrop::GetCoinDropByRoom(int id, int totalCoin, int currentRoom, int totalRoom) const {
    const CoinDropBase* row = GetData(id);
    return row ? GeometricStep(row->factor, currentRoom, totalRoom, totalCoin) : 0;
}

}  // namespace Config
