/*
 * Converts the rows of the shop tables by column position. The silver and golden chests share the
 * reading of their first seven columns, while the golden pack reads its own.
 */
#include "core/ConfigShop.h"

namespace Config {

// Takes cells already split, at least seven of them, so each caller can ask ReadCells for its own
// row width.
void ChestSilverBase::ReadChestCells(const std::vector<std::string>& cells) {
    name = cells[0];
    des = cells[1];
    price = getInteger(cells[2]);
    quantity = getInteger(cells[3]);
    ratio = getIntegerArray(cells[4]);
    remain = getInteger(cells[5]);
    discount = getInteger(cells[6]);
}

void ChestSilverBase::ReadData(const std::string& text) { ReadChestCells(ReadCells(text, 7)); }

void ChestGoldenBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 10);
    ReadChestCells(cells);
    uniqueItemQuality = getInteger(cells[7]);
    uniqueItemCondition = getInteger(cells[8]);
    sub = cells[9];
}

// Columns 5 and 6 hold the fixed items here, not a countdown and a discount, so ReadChestCells
// does not fit.
void ChestGoldenPackBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 8);
    name = cells[0];
    des = cells[1];
    price = getInteger(cells[2]);
    quantity = getInteger(cells[3]);
    ratio = getIntegerArray(cells[4]);
    staticItemQuality = getInteger(cells[5]);
    staticItemCount = getInteger(cells[6]);
    sub = cells[7];
}

void ShopCoinBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 2);
    level = getInteger(cells[0]);
    coin = getInteger(cells[1]);
}

}  // namespace Config
