/*
 * Builds the shop page, fills it with chest cards and decides when the shop shows a notice. Create
 * lays out a scrolling list with empty sections and stores references to them; Init must follow,
 * as it makes the cards in those sections and subscribes to network and talent events. The
 * file-local helpers build the pieces that the cards have in common and hand the references to the
 * card controllers. TrackingNotice works from the saved user and shop data alone, so it does not
 * need the page to be open.
 */
#include "home/ShopManager.h"

#include "core/ConfigShop.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameNetwork.h"
#include "core/GameNotice.h"
#include "core/GameResource.h"
#include "core/LanguageKey.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "home/ChestGoldenPackUICtrl.h"
#include "home/ChestGoldenUICtrl.h"
#include "home/ChestSilverUICtrl.h"
#include "home/PackUICtrl.h"
#include "progression/ProgressionUI.h"
#include "progression/TalentManager.h"
#include "progression/UserManager.h"

namespace {

constexpr engine::Vector2 chestCardSize{330, 560};
constexpr engine::Vector2 packCardSize{680, 330};
// The list is inset by this much at the top and by 150 at the bottom: its height shrinks by 250 +
// 150 = 400 and its centre moves down by (250 - 150) / 2 = 50, which puts the top edge 200 + 50 =
// 250 down and the bottom edge 200 - 50 = 150 up.
constexpr float listTop = 250;  // below the page title and the currency bar

engine::Image& Art(const std::string& name, engine::Transform& parent, const Placement& placement,
                   std::string_view sprite) {
    engine::Image& image = ProgressionUI::Icon(name, parent, placement);
    image.sprite = ProgressionUI::Art("CommonUI", sprite);
    return image;
}

UIText& Caption(const std::string& name, engine::Transform& parent, int fontSize, const Placement& placement,
                engine::Color color = UIStyle::text) {
    return ProgressionUI::Caption(name, parent, "", fontSize, placement, color);
}

// A price line inside the buy button: an icon and a value; returns the line's object and sets `value`.
engine::GameObject& PriceLine(const std::string& name, engine::Transform& button, std::string_view icon,
                              engine::Text*& value) {
    engine::RectTransform& line = UIFactory::Rect(name, button, Placement::Fill());
    // No icon name means a price in gems, which uses the factory's gem icon in place of a sprite
    // from the list.
    if (icon.empty()) {
        UIFactory::GemIcon(line, Placement::Centre({-50, 0}, {44, 44}));
    } else {
        Art("Icon", line, Placement::Centre({-50, 0}, {56, 56}), icon);
    }
    // Seen from the button's centre, the icon ends at -22 and the value starts at -20, so a
    // left-aligned number follows right after the icon.
    value = &UIFactory::Label("Value", line, "", 34, UIStyle::text, engine::TextAnchor::MiddleLeft,
                              Placement::Centre({40, 0}, {120, 56}));
    value->fontStyle = engine::FontStyle::Bold;
    return line.gameObject();
}

// The silver or golden chest card: name, sub-title (golden), chest, description, countdown and the buy button with
// its three faces (gems, keys, free).
template <class Card>
Card& ChestCard(const std::string& name, engine::Transform& parent, engine::Vector2 centre, std::string_view art,
                std::string_view keyIcon, bool withSub) {
    engine::Image& face = UIFactory::Dialog(name, parent, Placement{{0.5f, 1}, {0.5f, 1}, centre, chestCardSize}, 0);
    engine::Transform& root = face.transform();
    Card& card = root.gameObject().template AddComponent<Card>();
    UIText& title = Caption("Name", root, 36, Placement::TopBand(46, 56, 16), UIStyle::gold);
    title.fontStyle = engine::FontStyle::Bold;
    card.labelName = &title;
    // The test is made at compile time, so the template also accepts a card class without a
    // labelSub member; withSub then decides at run time whether the line is made.
    if constexpr (requires { card.labelSub; }) {
        if (withSub) card.labelSub = &Caption("Sub", root, 24, Placement::TopBand(92, 34, 16), UIStyle::textSoft);
    }
    Art("Chest", root, Placement::Centre({0, 55}, {180, 180}), art);
    card.labelDes = &Caption("Des", root, 24, Placement::Centre({0, -75}, {290, 64}), UIStyle::textSoft);
    UIText& remain = Caption("Remain", root, 26, Placement::Centre({0, -130}, {290, 38}), UIStyle::gem);
    remain.key = std::string("chest_free_in"_key);
    card.labelRemain = &remain;

    UIButton& buy = UIFactory::Button("ButtonBuy", root, {{0.5f, 0}, {0.5f, 0}, {0, 64}, {260, 84}}, UIStyle::confirm);
    card.buttonBuy = &buy;
    engine::Text* price = nullptr;
    // The three faces fill the same button and lie on top of each other. The card keeps a
    // reference to each so that its own code can switch between them.
    card.layoutBase = &PriceLine("LayoutBase", buy.transform(), "", price);
    card.labelPrice = price;
    engine::Text* keys = nullptr;
    card.layoutKey = &PriceLine("LayoutKey", buy.transform(), keyIcon, keys);
    card.labelKey = keys;
    engine::RectTransform& free = UIFactory::Rect("LayoutFree", buy.transform(), Placement::Fill());
    UIText& freeLabel = Caption("Free", free, 34, Placement::Fill(8));
    freeLabel.fontStyle = engine::FontStyle::Bold;
    // withSub also picks the wording of the free face: the golden card, which passes true, reads
    // "chest_free", and the silver one "chest_free_video".
    freeLabel.Text(withSub ? "chest_free"_key : "chest_free_video"_key);
    card.layoutFree = &free.gameObject();
    return card;
}

// Wide layout: the chest at the left and the texts in a column centred at 450, which ends at 450 +
// 210 = 660 of the card's 680. It has a price in gems and no key or free face.
ChestGoldenPackUICtrl& PackCard(engine::Transform& parent) {
    engine::Image& face =
        UIFactory::Dialog("ChestGoldenPack", parent, Placement{{0.5f, 1}, {0.5f, 1}, {0, -170}, packCardSize}, 0);
    engine::Transform& root = face.transform();
    auto& card = root.gameObject().AddComponent<ChestGoldenPackUICtrl>();
    Art("Chest", root, Placement{{0, 0.5f}, {0, 0.5f}, {150, 0}, {230, 230}}, "IconChestUI_Pack");
    UIText& title = Caption("Name", root, 36, Placement{{0, 1}, {0, 1}, {450, -50}, {420, 56}}, UIStyle::gold);
    title.fontStyle = engine::FontStyle::Bold;
    card.labelName = &title;
    card.labelSub = &Caption("Sub", root, 24, Placement{{0, 1}, {0, 1}, {450, -96}, {420, 34}}, UIStyle::textSoft);
    card.labelDes = &Caption("Des", root, 24, Placement{{0, 1}, {0, 1}, {450, -150}, {420, 70}}, UIStyle::textSoft);
    UIButton& buy = UIFactory::Button("ButtonBuy", root, {{0, 0}, {0, 0}, {450, 64}, {260, 84}}, UIStyle::confirm);
    card.buttonBuy = &buy;
    // PriceLine sets this pointer. Its returned object is dropped, since there is no second face
    // to switch to.
    engine::Text* price = nullptr;
    (void)PriceLine("LayoutBase", buy.transform(), "", price);
    card.labelPrice = price;
    return card;
}

// The lower section of the list: the coin packs under their heading, anchored to the list's bottom.
engine::RectTransform& BuildCoinSection(engine::Transform& content) {
    engine::RectTransform& gem = UIFactory::Rect("ContentGem", content, {{0, 0}, {1, 0}, {0, 0}, {0, 420}});
    // With pivot and anchors at the bottom, the section stays at the list's end even if the
    // content's height changes.
    gem.SetPivot({0.5f, 0});
    gem.SetAnchoredPosition({0, 0});
    UIText& title = Caption("Title", gem, 36, Placement::TopBand(40, 56, 40), UIStyle::gold);
    title.Text("shop_coin_title"_key);
    title.fontStyle = engine::FontStyle::Bold;
    engine::RectTransform& coins = UIFactory::Rect("ContentCoin", gem, {{0, 0}, {1, 1}, {0, -40}, {-30, -100}});
    auto& row = coins.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // The row places the coin cards but does not resize them: they keep their own size and are
    // centred as a group, 16 apart.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    row.spacing = 16;
    return gem;
}

}  // namespace

ShopManager& ShopManager::Create(engine::Transform& parent) {
    engine::RectTransform& holder = UIFactory::Rect("ShopManager", parent, Placement::Fill());
    engine::RectTransform& page = UIFactory::Rect("ShopUIPage", holder, Placement::Fill());
    // The page starts hidden, while the holder that carries ShopManager stays on, so the manager
    // is not switched off with its page.
    page.gameObject().SetActive(false);
    UIText& title = Caption("Title", page, 44, Placement::TopBand(160, 64, 40), UIStyle::gold);
    title.Text("home_page_shop"_key);
    title.fontStyle = engine::FontStyle::Bold;

    // one vertical list: the chests, then the pack
    engine::Image& view =
        UIFactory::Panel("List", page, {{0, 0}, {1, 1}, {0, -(listTop - 150) / 2}, {0, -listTop - 150}}, {0, 0, 0, 0});
    view.gameObject().AddComponent<engine::RectMask2D>();
    auto& list = view.gameObject().AddComponent<engine::ScrollRect>();
    list.horizontal = false;
    list.movementType = engine::ScrollRect::MovementType::Clamped;
    engine::RectTransform& content = UIFactory::Rect("Content", view.transform(), {{0, 1}, {1, 1}, {0, 0}, {0, 1400}});
    // The pivot at the top keeps the list's start in place if its height changes.
    content.SetPivot({0.5f, 1});
    list.content = &content;
    // The sections share the 1400 units of content: chests from 0 to 600, the pack from 600 to 960
    // and the coins in the last 420, from 980 on. A change to one height has to be matched in the
    // others and in the total.
    engine::RectTransform& single = UIFactory::Rect("ContentChestSingle", content, Placement::TopBand(300, 600));
    engine::RectTransform& combo = UIFactory::Rect("ContentChestCombo", content, Placement::TopBand(780, 360));
    engine::RectTransform& gem = BuildCoinSection(content);

    ShopManager& shop = holder.gameObject().AddComponent<ShopManager>();
    shop.contentChestSingle = &single;
    shop.contentChestCombo = &combo;
    shop.shopPage = &page.gameObject();
    shop.shopScroll = &list;
    shop.contentGem = &gem;
    // Found by name, so the string must match the one used in BuildCoinSection.
    if (engine::Transform* coins = gem.Find("ContentCoin")) {
        shop.contentCoin = engine::RectTransform::Of(coins->gameObject());
    }
    // The coin pack card's template goes under a template holder and not into the row, where it
    // would take up a place.
    shop.packUICtrl = &PackUICtrl::Create(ProgressionUI::TemplateHolder(page));
    return shop;
}

// Needs the sections that Create stored. The data is loaded before the subscriptions, so the chest
// cards have had their chance to be made when the first event arrives.
void ShopManager::Init() {
    LoadChestData();
    LoadCoinPackData();
    GameNetwork::onInitialized.Add(engine::Delegate<void()>(this, &ShopManager::OnNetworkReconnected));
    TalentManager::Instance().onTalentUpgraded.Add(
        engine::Delegate<void(int, int)>(this, &ShopManager::OnTalentUpgraded));
}

// Seeds the chest countdowns on the user's first start, then makes the three chest cards. The
// seeding comes first, so a card's Init that reads the countdowns finds the table's values.
void ShopManager::LoadChestData() {
    Data::User* user = GameData::Load<Data::User>();
    Data::Shop* shop = GameData::Load<Data::Shop>();
    const auto* silverTable = GameConfig::Get<Config::ChestSilver>();
    const auto* goldenTable = GameConfig::Get<Config::ChestGolden>();
    // On later starts the saved countdowns are kept; seeding them again would restart the wait. A
    // missing table leaves that chest's value as it is.
    if (user && shop && user->IsFirstOpen()) {
        if (silverTable && silverTable->data) shop->chestSilverRemain = silverTable->data->remain;
        if (goldenTable && goldenTable->data) shop->chestGoldenRemain = goldenTable->data->remain;
        (void)GameData::Save<Data::Shop>();
    }
    engine::RectTransform* single = contentChestSingle.Get();
    engine::RectTransform* combo = contentChestCombo.Get();
    // A set silver pointer marks the cards as made, so a repeated call adds no duplicates. Without
    // both sections no card is made.
    if (!single || !combo || silver) return;
    // Centres at -172 and 172 with 330 wide cards leave 14 units between them; 560 high and
    // centred 300 down, they keep 20 free above and below in the 600 high section.
    silver = &ChestCard<ChestSilverUICtrl>("ChestSilver", *single, {-172, -300}, "IconChestUI_Silver",
                                           "IconCurrencyUI_SilverKey", false);
    golden = &ChestCard<ChestGoldenUICtrl>("ChestGolden", *single, {172, -300}, "IconChestUI_Golden",
                                           "IconCurrencyUI_GoldenKey", true);
    pack = &PackCard(*combo);
    // The three cards exist before the first Init runs, so none of these calls meets a half-built
    // set.
    silver->Init();
    golden->Init();
    pack->Init();
}

// Returns without notifying when the user or shop data is missing, so this call leaves the notice
// as it was.
void ShopManager::TrackingNotice() {
    const Data::User* user = GameData::Load<Data::User>();
    const Data::Shop* shop = GameData::Load<Data::Shop>();
    if (!user || !shop) return;
    // One reason is enough: a key in hand, a chest whose countdown has reached 0, or a free coin
    // ad left for the day. With no keys, both countdowns at 600 and the ads used up, the notice
    // goes off; one silver key turns it on again.
    const bool on = user->silverKey > 0 || shop->chestSilverRemain <= 0 || user->goldenKey > 0 ||
                    shop->chestGoldenRemain <= 0 || shop->freeCoinAdWatched < Config::ShopCoin::maxFreeCoinInDay;
    GameNotice::Notify("Shop", on);
}
