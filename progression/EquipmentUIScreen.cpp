/*
 * Builds the equipment page and redraws its equipped cards, material stacks and two totals. Create
 * assembles the hidden page and stores references to its parts; InitUI then binds the slots and
 * buttons and does the first drawing. The page keeps no item state of its own: UpdateEquippedUI
 * and UpdateMaterialUI clear what is shown and rebuild it from EquipManager's equipData, so that
 * pointer has to be bound before anything appears. UpdateAttribute differs in that it prints
 * numbers its caller has already worked out.
 */
#include "progression/EquipmentUIScreen.h"

#include "core/Config.h"
#include "core/GameConfig.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/NoticeNode.h"
#include "core/ObjectPool.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/DismantleUIScreen.h"
#include "progression/EquipHeroUICtrl.h"
#include "progression/EquipSlotUICtrl.h"
#include "progression/ForgeUIScreen.h"
#include "progression/MaterialUICtrl.h"
#include "progression/ProgressionUI.h"

#include <array>
#include <string>

namespace {

// Where each equip order's slot stands around the hero (UI units from the page's centre).
constexpr std::array<engine::Vector2, 6> slotPositions = {
    engine::Vector2{-255, 400}, engine::Vector2{-255, 240}, engine::Vector2{255, 400},
    engine::Vector2{255, 240},  engine::Vector2{-255, 80},  engine::Vector2{255, 80},
};

// The caption is anchored to the left half of the well and the value to the right half. Only the
// value text is returned, because it is the one part that changes later, through UpdateAttribute.
engine::Text& Total(engine::Transform& page, const char* name, float x, const char* art, std::string_view key) {
    engine::Image& well = UIFactory::Panel(name, page, Placement::Centre({x, -50}, {300, 70}), UIStyle::well, 20);
    engine::Image& icon =
        ProgressionUI::Icon("Icon", well.transform(), Placement{{0, 0.5f}, {0, 0.5f}, {38, 0}, {52, 52}});
    ProgressionUI::SetArt(icon, "CommonUI", art);
    ProgressionUI::Caption("Caption", well.transform(), key, 24, Placement{{0, 0}, {0.5f, 1}, {45, 0}, {-30, -10}},
                           UIStyle::textSoft, engine::TextAnchor::MiddleLeft);
    return ProgressionUI::Value("Value", well.transform(), 32, Placement{{0.5f, 0}, {1, 1}, {-8, 0}, {-16, -10}},
                                UIStyle::gold, engine::TextAnchor::MiddleRight);
}

// A null notice builds the button without a badge, as for dismantle. With a key, the badge holder
// stays inactive until NoticeNode has that key, the same order of steps as in the equip slots.
UIButton& PageButton(engine::Transform& page, const char* name, float x, std::string_view key, engine::Color color,
                     const char* notice) {
    UIButton& button = UIFactory::CaptionButton(name, page, Placement::Centre({x, -150}, {300, 88}), color, key, 36);
    if (notice) {
        engine::RectTransform& holder =
            UIFactory::Rect("Notice", button.transform(), Placement::TopRight({-6, -6}, {34, 34}));
        holder.gameObject().SetActive(false);
        engine::Image& dot = UIFactory::Panel("Dot", holder, Placement::Fill(), UIStyle::close, 17);
        dot.raycastTarget = false;
        UIFactory::Label("Mark", dot.transform(), "!", 26).fontStyle = engine::FontStyle::Bold;
        holder.gameObject().AddComponent<NoticeNode>().listKeyNode = {notice};
        holder.gameObject().SetActive(true);
    }
    return button;
}

}  // namespace

EquipmentUIScreen& EquipmentUIScreen::Create(engine::Transform& parent) {
    engine::RectTransform& page = UIFactory::Rect("EquipmentUIScreen", parent, Placement::Fill());
    // Nothing in Create switches the page on again, so the references filled in at the end are in
    // place before the page is first shown.
    page.gameObject().SetActive(false);

    EquipHeroUICtrl::Create(page, Placement::Centre({0, 250}, {300, 420}));
    std::vector<engine::Ref<EquipSlotUICtrl>> slots;
    // The index into slotPositions is the equip order, so order 2 stands at (255, 400). The slots
    // are stored in the same sequence, and Equip and Unequip look them up by order; reordering one
    // without the other would draw items in the wrong slot.
    for (std::size_t order = 0; order < slotPositions.size(); ++order) {
        slots.emplace_back(&EquipSlotUICtrl::Create(page, static_cast<int>(order), slotPositions[order]));
    }
    engine::Text& hp = Total(page, "Health", -160, "IconUI_Health", "label_hp"_key);
    engine::Text& damage = Total(page, "Damage", 160, "IconUI_Damage", "label_damage"_key);
    UIButton& forge = PageButton(page, "ButtonForge", -160, "title_btn_forge"_key, UIStyle::confirm, "Forge");
    UIButton& dismantle =
        PageButton(page, "ButtonDismantle", 160, "title_btn_dismantle"_key, {0.80f, 0.45f, 0.22f, 1}, nullptr);

    // the material stacks
    UIText& heading = ProgressionUI::Caption("MaterialHeading", page, "label_materials"_key, 30,
                                             Placement::Centre({0, -235}, {660, 44}), UIStyle::textSoft);
    heading.fontStyle = engine::FontStyle::Bold;
    engine::Image& well =
        UIFactory::Panel("Materials", page, Placement::Centre({0, -330}, {680, 140}), UIStyle::well, UIStyle::radius);
    engine::RectTransform& content = ProgressionUI::ScrollGrid(
        "MaterialList", well.transform(), Placement::Fill(8), {MaterialUICtrl::size, MaterialUICtrl::size}, 6, {8, 10});

    EquipmentUIScreen& screen = page.gameObject().AddComponent<EquipmentUIScreen>();
    screen.labelHp = &hp;
    screen.labelDmg = &damage;
    screen.buttonForge = &forge;
    screen.buttonDismantle = &dismantle;
    screen.materialContent = &content;
    // The template card lives under its own holder, outside the material list, so ClearAllMaterial
    // does not sweep it up with the copies that AddMaterial spawns from it.
    screen.materialUICtrl = &MaterialUICtrl::Create(ProgressionUI::TemplateHolder(page));
    screen.listEquipSlotUICtrl = std::move(slots);
    return screen;
}

void EquipmentUIScreen::InitUI() {
    const auto* orders = GameConfig::Get<Config::EquipOrder>();
    for (std::size_t k = 0; k < listEquipSlotUICtrl.size(); ++k) {
        EquipSlotUICtrl* slot = listEquipSlotUICtrl[k].Get();
        // A slot whose index has no table row is skipped and gets neither mark art nor a tap
        // handler here.
        const Config::EquipOrderBase* row = orders ? orders->GetData(static_cast<int>(k)) : nullptr;
        if (slot && row) slot->InitUI(*row);
    }
    if (UIButton* button = buttonForge.Get()) {
        button->RemoveAllListeners();
        button->AddListener(UIButton::Callback(this, &EquipmentUIScreen::OpenForge));
    }
    if (UIButton* button = buttonDismantle.Get()) {
        button->RemoveAllListeners();
        button->AddListener(UIButton::Callback(this, &EquipmentUIScreen::OpenDismantle));
    }
    UpdateEquippedUI();
    UpdateMaterialUI();
}

// The badge refresh is handed to the scheduler with a delay of 0 instead of being called directly.
// The callback asks for an existing manager and does nothing when there is none.
void EquipmentUIScreen::OnEnable() {
    (void)MonoUtil::Schedule(*this, 0, [] {
        if (EquipManager* inventory = EquipManager::Existing()) inventory->UpdateNotice();
    });
}

void EquipmentUIScreen::OpenForge() {
    if (ForgeUIScreen* forge = PopupManager::Get<ForgeUIScreen>()) forge->Open();
}

void EquipmentUIScreen::OpenDismantle() {
    if (DismantleUIScreen* dismantle = PopupManager::Get<DismantleUIScreen>()) dismantle->Open();
}

void EquipmentUIScreen::UpdateEquippedUI() {
    const auto* orders = GameConfig::Get<Config::EquipOrder>();
    const Data::Equip* equip = EquipManager::Instance().equipData;
    if (!orders || !equip) return;
    // All orders are emptied before any item is drawn, because an item that went back to the bag
    // no longer names its old slot and its card would otherwise stay there.
    for (const auto& row : orders->listData) Unequip(row.order);
    std::size_t shown = 0;
    for (const Data::ItemBase& item : equip->listItem) {
        // Ends the scan once as many equipped items were handled as there are orders: with six
        // orders the rest of the inventory is not walked after the sixth.
        if (shown >= orders->listData.size()) break;
        // Slot -1 marks an item in the bag. An item whose id has no table row is not drawn even
        // when it holds a slot.
        if (item.slot == -1 || !EquipManager::ItemRow(item)) continue;
        Equip(item);
        ++shown;
    }
}

void EquipmentUIScreen::Equip(const Data::ItemBase& item) {
    // The sign is tested before the cast to size_t, since a negative slot would turn into a huge
    // index. With six slots, 0 to 5 pass.
    if (item.slot < 0 || static_cast<std::size_t>(item.slot) >= listEquipSlotUICtrl.size()) return;
    if (EquipSlotUICtrl* slot = listEquipSlotUICtrl[static_cast<std::size_t>(item.slot)].Get())
        slot->Equip(item.handle);
}

void EquipmentUIScreen::Unequip(int order) {
    if (order < 0 || static_cast<std::size_t>(order) >= listEquipSlotUICtrl.size()) return;
    if (EquipSlotUICtrl* slot = listEquipSlotUICtrl[static_cast<std::size_t>(order)].Get()) slot->Unequip();
}

void EquipmentUIScreen::UpdateMaterialUI() {
    // Clearing comes before the null check, so without inventory data the list ends up empty
    // rather than showing old stacks.
    ClearAllMaterial();
    const Data::Equip* equip = EquipManager::Instance().equipData;
    const auto* materials = GameConfig::Get<Config::Material>();
    if (!equip) return;
    for (const Data::MaterialBase& stack : equip->listMaterial) {
        // a stored stack that is empty or of no known material shows nothing
        if (stack.count > 0 && materials && materials->GetData(stack.id)) AddMaterial(stack);
    }
}

void EquipmentUIScreen::AddMaterial(const Data::MaterialBase& stack) {
    MaterialUICtrl* original = materialUICtrl.Get();
    engine::RectTransform* content = materialContent.Get();
    if (!original || !content) return;
    engine::GameObject& copy = ObjectPool::Spawn(original->gameObject(), content);
    // Scale and sibling position are set on every spawn, whatever state the pool returns the copy
    // in. Moving it last keeps the cards in the order of listMaterial.
    copy.transform().SetLocalScale({1, 1, 1});
    copy.transform().SetAsLastSibling();
    if (auto* card = copy.GetComponent<MaterialUICtrl>()) {
        card->InitUI(stack);
        card->BorderEnable(false);
    }
}

void EquipmentUIScreen::ClearAllMaterial() {
    engine::RectTransform* content = materialContent.Get();
    if (!content) return;
    // The cards are gathered first so that the loop over the children is finished before Despawn
    // can change that list. Inactive children are left out, so a card that was already given back
    // is not despawned twice.
    std::vector<engine::GameObject*> active;
    for (engine::Transform* child : content->children()) {
        if (child->gameObject().activeSelf()) active.push_back(&child->gameObject());
    }
    for (engine::GameObject* card : active) ObjectPool::Despawn(*card);
}

void EquipmentUIScreen::UpdateAttribute(int hp, int damage) {
    if (engine::Text* label = labelHp.Get()) label->text = std::to_string(hp);
    if (engine::Text* label = labelDmg.Get()) label->text = std::to_string(damage);
}
