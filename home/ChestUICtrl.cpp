/*
 * Draws what a chest holds, takes gems for it and stores the items, for the cards that derive from
 * this class. Init connects the buy button, then runs the derived card's own set-up and first
 * refresh. A draw settles a type and a quality, checks that the item table has a row for the pair,
 * and only then asks for a random id. Drawing changes no balance or inventory; PayGems and
 * StoreItems are separate calls.
 */
#include "home/ChestUICtrl.h"

#include "core/ConfigEquipment.h"
#include "core/GameConfig.h"
#include "core/LanguageKey.h"
#include "core/Randomize.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "progression/EquipManager.h"
#include "progression/UserManager.h"

#include <algorithm>

namespace {

const Config::Item* Items() { return GameConfig::Get<Config::Item>(); }

// Without a draw, so checking a row never moves the game's random sequence.
bool HasRow(int type, int quality) {
    const Config::Item* items = Items();
    if (!items) return false;
    return std::any_of(items->listData.begin(), items->listData.end(),
                       [&](const Config::ItemBase& row) { return row.type == type && row.quality == quality; });
}

Data::ItemBase NewItem(int id) { return Data::ItemBase{id, 1, -1}; }

}  // namespace

void ChestUICtrl::Init() {
    if (UIButton* button = buttonBuy.Get()) {
        button->AddListener(UIButton::Callback(this, &ChestUICtrl::ButtonBuyCallback));
    }
    // OnInit goes first so that a card can bind its data there before the first refresh.
    OnInit();
    UpdateUI();
}

std::vector<Data::ItemBase> ChestUICtrl::DrawItems(const std::vector<int>& ratio, int qualities, int count) {
    const Config::Item* items = Items();
    std::vector<Data::ItemBase> drawn;
    if (!items) return drawn;
    // With ratio {70, 25, 5} and qualities 2, only the weights 70 and 25 take part; the clamp also
    // keeps a larger count inside the list.
    const int used = std::clamp(qualities, 0, static_cast<int>(ratio.size()));
    for (int n = 0; n < count; ++n) {
        const int type = engine::Random::Range(0, itemTypeCount);
        Randomize<int> picker;
        for (int quality = 0; quality < used; ++quality) {
            if (ratio[static_cast<std::size_t>(quality)] > 0)
                picker.Add(quality, ratio[static_cast<std::size_t>(quality)]);
        }
        int quality = picker.Mix().Result();
        // The weights are the same for every item, so an empty picker now would be empty for the
        // rest too.
        if (picker.Container().empty()) break;
        if (!HasRow(type, quality)) {
            // again among the qualities this type has rows of
            Randomize<int> kept;
            for (int q = 0; q < used; ++q) {
                if (ratio[static_cast<std::size_t>(q)] > 0 && HasRow(type, q))
                    kept.Add(q, ratio[static_cast<std::size_t>(q)]);
            }
            if (kept.Container().empty()) {
                engine::Debug::LogError("chests: no item row of type " + std::to_string(type) +
                                        " for any quality the chest draws; the item is left out");
                // The type is not drawn again, so the result can be shorter than count.
                continue;
            }
            quality = kept.Mix().Result();
        }
        drawn.push_back(NewItem(items->GetRandomItemID(type, quality)));
    }
    return drawn;
}

std::optional<Data::ItemBase> ChestUICtrl::DrawItemOfQuality(int quality, int firstType) {
    const Config::Item* items = Items();
    if (!items) return std::nullopt;
    const int start = engine::Random::Range(firstType, itemTypeCount);
    for (int i = 0; i < itemTypeCount - firstType; ++i) {
        // Walks each type once from a random start, wrapping round: with firstType 1 and start 3
        // the order is 3, 4, 1, 2.
        const int type = firstType + (start - firstType + i) % (itemTypeCount - firstType);
        if (HasRow(type, quality)) return NewItem(items->GetRandomItemID(type, quality));
    }
    engine::Debug::LogError("chests: no item row of quality " + std::to_string(quality) + "; the item is left out");
    return std::nullopt;
}

int ChestUICtrl::QualityOf(const Data::ItemBase& item) {
    const Config::Item* items = Items();
    const Config::ItemBase* row = items ? items->GetData(item.id) : nullptr;
    return row ? row->quality : -1;
}

bool ChestUICtrl::PayGems(int cost) {
    UserManager& user = UserManager::Instance();
    // A negative cost would otherwise add gems below, where the cost is negated.
    cost = std::max(0, cost);
    if (user.GemData() < cost) {
        ShowMessage("notice_not_enough_gem"_key);
        return false;
    }
    if (!user.GemData(-cost)) return false;
    user.GemModifier(-cost);
    return true;
}

std::vector<Data::ItemBase> ChestUICtrl::StoreItems(std::vector<Data::ItemBase> items) {
    // An empty list skips the inventory call.
    if (!items.empty()) (void)EquipManager::Instance().AddListItem(items);
    return items;
}

void ChestUICtrl::ShowMessage(std::string_view key) {
    if (MessageUIScreen* message = PopupManager::Get<MessageUIScreen>()) message->InitUI(std::string(key));
}
