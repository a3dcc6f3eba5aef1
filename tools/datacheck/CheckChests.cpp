// The chest tables must hold chests that can be bought and drawn: prices and quantities that are not negative, a
// discount no larger than the price, a guaranteed golden item every 1 or more chests, a pack with at most one
// fixed item, and something to draw from every ratio. (The item rows of each drawable quality are checked with the
// other references.)
#include "core/Config.h"
#include "tools/datacheck/DataCheck.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool AnyPositive(const std::vector<int>& ratio, std::size_t count) {
    count = std::min(count, ratio.size());
    return std::any_of(ratio.begin(), ratio.begin() + static_cast<std::ptrdiff_t>(count), [](int w) { return w > 0; });
}

void CheckPriced(DataCheckContext& data, const LocalModel& table, int price, int discount, int quantity) {
    if (price < 0) data.ReportRow(table, 0, "price is negative");
    if (discount < 0 || discount > price) data.ReportRow(table, 0, "discount must be between 0 and the price");
    if (quantity < 1) data.ReportRow(table, 0, "quantity must be at least 1");
}

void CheckChests(DataCheckContext& data) {
    if (const auto* silver = data.Table<Config::ChestSilver>(); silver && silver->data) {
        const auto& row = *silver->data;
        CheckPriced(data, *silver, row.price, row.discount, row.quantity);
        if (!AnyPositive(row.ratio, row.ratio.size())) data.ReportRow(*silver, 0, "ratio has no positive weight");
    }
    if (const auto* golden = data.Table<Config::ChestGolden>(); golden && golden->data) {
        const auto& row = *golden->data;
        CheckPriced(data, *golden, row.price, row.discount, row.quantity);
        if (!AnyPositive(row.ratio, row.ratio.size())) data.ReportRow(*golden, 0, "ratio has no positive weight");
        if (row.uniqueItemCondition < 1) data.ReportRow(*golden, 0, "uniqueItemCondition must be at least 1");
    }
    if (const auto* pack = data.Table<Config::ChestGoldenPack>(); pack && pack->data) {
        const auto& row = *pack->data;
        CheckPriced(data, *pack, row.price, 0, row.quantity);
        if (row.staticItemCount < 0 || row.staticItemCount > 1) {
            data.ReportRow(*pack, 0, "staticItemCount must be 0 or 1 (one fixed item is added)");
        }
        const int fixed = std::max(0, row.staticItemCount);
        const std::size_t drawn = row.ratio.size() > static_cast<std::size_t>(fixed) ? row.ratio.size() - fixed : 0;
        if (row.quantity > fixed && !AnyPositive(row.ratio, drawn)) {
            data.ReportRow(*pack, 0, "ratio has no positive weight among the qualities drawn at random");
        }
    }
}

const DataCheckRegistration registration("tables.chests", &CheckChests);

}  // namespace
