#pragma once
// A chest card of the shop page: its name, description and price, and the buy button. The silver and golden chests
// and the golden pack derive from it. The items a chest holds are drawn here: each by a weighted quality (zero
// weights never drawn), a random item type and a uniform pick among the item rows of that type and quality; a
// quality without a row for the type is drawn again among the qualities that have one, so no chest ever holds an
// item without a row.

#include "core/Data.h"
#include "engine/core/Component.h"

#include <optional>
#include <string_view>
#include <vector>

class UIButton;
class UIText;
namespace engine {
class Text;
}

class ChestUICtrl : public engine::Behaviour {
public:
    engine::Ref<UIText> labelName;
    engine::Ref<UIText> labelDes;
    engine::Ref<engine::Text> labelPrice;
    engine::Ref<UIButton> buttonBuy;

    // A tap on the buy button buys; then OnInit and UpdateUI.
    virtual void Init();
    virtual void OnInit() = 0;
    virtual void UpdateUI() = 0;
    virtual void ButtonBuyCallback() = 0;
    virtual void BuySuccessHandler() = 0;

    // The item types a chest draws from (weapon, armour, ring, gloves, boots).
    static constexpr int itemTypeCount = 5;

    // `count` items, each of a quality drawn by `ratio` (the weight of quality i at index i; only the first
    // `qualities` entries take part) and a random type; fewer when no quality of the ratio has a row.
    [[nodiscard]] static std::vector<Data::ItemBase> DrawItems(const std::vector<int>& ratio, int qualities, int count);
    // One item of a given quality, of a random type among `firstType` .. 4 that have a row of that quality; none
    // when no such type has one.
    [[nodiscard]] static std::optional<Data::ItemBase> DrawItemOfQuality(int quality, int firstType = 0);
    // The quality of an item (from its row; -1 without one).
    [[nodiscard]] static int QualityOf(const Data::ItemBase& item);

protected:
    // Takes `cost` gems (stored and shown); false, with the short message, when the player has fewer.
    static bool PayGems(int cost);
    // Puts the items in the inventory (one save) and returns them as stored.
    static std::vector<Data::ItemBase> StoreItems(std::vector<Data::ItemBase> items);
    static void ShowMessage(std::string_view key);
};
