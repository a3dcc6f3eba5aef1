/*
 * Shows the result of a run and leads back home. Build makes the widgets for the win or the loss
 * screen, the Update methods fill the labels and the bar, and Open turns the run record into
 * reward cards that fade in one after another. A running delay links the cards to the button: it
 * grows with each line, and its final value decides when the button appears. Close, which the
 * button calls, starts the return home. The cards come from the pool and stay in listRewardUICtrl
 * until the next Open gives them back.
 */
#include "run/ui/InGameWinScreen.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ObjectPool.h"
#include "core/RewardData.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/RewardUICtrl.h"
#include "progression/ProgressionUI.h"
#include "run/LevelManager.h"
#include "run/ui/InGameLoseScreen.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The distinct ids of a drop list in order of first drop, each with how often it dropped.
std::vector<std::pair<int, int>> CountDrops(const std::vector<int>& drops) {
    // Found by a linear search instead of a map, so the order of the first drops is kept: drops
    // {7, 3, 7} become {7, 2}, {3, 1}.
    std::vector<std::pair<int, int>> counted;
    for (const int id : drops) {
        const auto found =
            std::find_if(counted.begin(), counted.end(), [id](const auto& entry) { return entry.first == id; });
        if (found == counted.end()) {
            counted.emplace_back(id, 1);
        } else {
            ++found->second;
        }
    }
    return counted;
}

}  // namespace

template <class T>
T& InGameWinScreen::Build(engine::Transform& layer, std::string_view name, std::string_view titleKey, bool won) {
    const DialogParts dialog = UIFactory::DialogScreen(std::string(name), layer, {640, 900});
    // The corner button is hidden, so the dialog offers no exit before the button at the bottom
    // appears.
    dialog.close.gameObject().SetActive(false);
    dialog.title.key = titleKey;
    dialog.title.color = won ? UIStyle::gold : engine::Color{1.0f, 0.55f, 0.5f, 1.0f};
    engine::Transform& body = dialog.body.transform();

    // chapter and room reached
    UIText& chapter = UIFactory::Label<UIText>("LabelChapter", body, "", 34, UIStyle::text,
                                               engine::TextAnchor::MiddleCenter, Placement::TopBand(150, 50, 40));
    UIFactory::FitToBox(chapter);
    ProgressionUI::Caption("RoomCaption", body, "label_result_room"_key, 26, Placement::TopBand(205, 40, 40),
                           UIStyle::textSoft);
    engine::Text& room = ProgressionUI::Value("LabelRoom", body, 64, Placement::TopBand(265, 80, 200), UIStyle::gold);
    room.fontStyle = engine::FontStyle::Bold;

    // the account's level and its bar
    engine::Image& bar = UIFactory::Panel("SliderExp", body, Placement::TopBand(345, 30, 110), UIStyle::well, 15);
    bar.raycastTarget = false;
    engine::Image& fill = UIFactory::Panel("Fill", bar.transform(), Placement::Fill(4), UIStyle::gem, 11);
    fill.raycastTarget = false;
    // The bar's length is driven through fillAmount, so the image is a horizontal fill. It starts
    // empty and stays so until UpdateSliderExp is called.
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    UIText& level = UIFactory::Label<UIText>("LabelLevel", body, "", 28, UIStyle::text, engine::TextAnchor::MiddleLeft,
                                             Placement{{0, 1}, {0, 1}, {65, -345}, {100, 40}});
    level.fontStyle = engine::FontStyle::Bold;
    UIFactory::FitToBox(level);

    // the rewards, and the way home
    ProgressionUI::Caption("RewardCaption", body, "title_reward"_key, 30, Placement::TopBand(405, 44, 40),
                           UIStyle::gold);
    engine::Image& well =
        UIFactory::Panel("RewardWell", body, Placement{{0, 1}, {1, 1}, {0, -585}, {-60, 300}}, UIStyle::well, 20);
    engine::RectTransform& content = ProgressionUI::ScrollGrid("Rewards", well.transform(), Placement::Fill(6),
                                                               {RewardUICtrl::size, RewardUICtrl::size}, 4, {14, 14});
    // The card that Open copies for each reward line; it is held apart from the grid, so it is not
    // itself one of the rewards shown.
    RewardUICtrl& card = RewardUICtrl::Create(ProgressionUI::TemplateHolder(body));
    UIButton& tap = UIFactory::CaptionButton("TapToClose", body, Placement{{0.5f, 0}, {0.5f, 0}, {0, 80}, {400, 90}},
                                             won ? UIStyle::confirm : UIStyle::cancel, "label_tap_to_close"_key, 36);

    T& screen = dialog.screen.gameObject().template AddComponent<T>();
    screen.popup = &dialog.content.gameObject();
    screen.internalClose = true;
    screen.labelRoom = &room;
    screen.labelLevel = &level;
    screen.labelChapter = &chapter;
    screen.tapToClose = &tap;
    screen.sliderExp = &fill;
    screen.rewardTemplate = &card;
    screen.rewardContent = &content;
    // Switched on last, since Awake needs tapToClose to be set before it can attach the listener.
    dialog.screen.gameObject().SetActive(true);
    return screen;
}

// The template's body stands in this file, so each screen type built from another file needs an
// instantiation here. A further result screen without one would fail to link.
template InGameWinScreen& InGameWinScreen::Build<InGameWinScreen>(engine::Transform&, std::string_view,
                                                                  std::string_view, bool);
template InGameLoseScreen& InGameWinScreen::Build<InGameLoseScreen>(engine::Transform&, std::string_view,
                                                                    std::string_view, bool);

InGameWinScreen& InGameWinScreen::Create(engine::Transform& layer) {
    return Build<InGameWinScreen>(layer, "InGameWinScreen", "label_win_title"_key, true);
}

void InGameWinScreen::Awake() {
    PopupBehaviour::Awake();
    if (UIButton* button = tapToClose.Get()) MonoUtil::AddListener(*button, {this, &InGameWinScreen::Close});
}

void InGameWinScreen::UpdateLabelRoom(int room) {
    if (engine::Text* label = labelRoom.Get()) label->text = std::to_string(room);
}

void InGameWinScreen::UpdateLabelLevel(int level) {
    if (UIText* label = labelLevel.Get()) label->Text("label_result_level"_key, {level});
}

void InGameWinScreen::UpdateLabelChapter(int chapter) {
    if (UIText* label = labelChapter.Get()) label->Text("label_result_chapter"_key, {chapter});
}

void InGameWinScreen::UpdateSliderExp(float normalize) {
    // Clamped, so a ratio outside 0..1 (1.2, say) shows a full or an empty bar.
    if (engine::Image* fill = sliderExp.Get()) fill->fillAmount = std::clamp(normalize, 0.0f, 1.0f);
}

void InGameWinScreen::Open() {
    // The cards of an earlier opening go back to the pool before new ones are made, or they would
    // stay in the grid beside them. The Ref skips a card that has been destroyed meanwhile.
    for (const auto& ref : listRewardUICtrl) {
        if (RewardUICtrl* card = ref.Get()) ObjectPool::Despawn(card->gameObject());
    }
    listRewardUICtrl.clear();
    // Hidden again on each opening, because the last one may have left it visible.
    if (UIButton* button = tapToClose.Get()) button->gameObject().SetActive(false);
    PopupBehaviour::Open();

    // the lines of the record, read now (the payout resets it)
    const Data::Battle* record = GameData::Load<Data::Battle>();
    const RewardUICtrl* original = rewardTemplate.Get();
    engine::Transform* content = rewardContent.Get();
    // The delay of the next card, in seconds. With coins and the items {7, 7, 3}, experience fades
    // in at 0.1, coins at 0.2, item 7 (count 2) at 0.3 and item 3 at 0.4; the button then comes at
    // 0.5. Without coins the first item moves up to 0.2.
    float delay = 0.1f;
    const auto show = [&](const RewardData& line) {
        // Without a template or a grid no card is made, but the delays still add up, so the button
        // appears and the player can leave.
        if (!original || !content) return;
        engine::GameObject& copy = ObjectPool::Spawn(original->gameObject(), content);
        // Scale and position are set anew, since a pooled copy may carry those of its last use.
        copy.transform().SetLocalScale(engine::Vector3(1.0f));
        copy.transform().SetLocalPosition(engine::Vector3(0.0f));
        auto* card = copy.GetComponent<RewardUICtrl>();
        if (!card) return;
        card->InitUI(line, false);
        card->PlayFadeInAnim(delay);
        listRewardUICtrl.emplace_back(card);
    };
    if (record) {
        // The experience line is shown even when it is 0, unlike the coins, so a run with a record
        // has at least one line.
        show({GoodsType::Exp, 0, record->userXp});
        delay = 0.2f;
        if (record->coin > 0) {
            show({GoodsType::Coin, 0, record->coin});
            delay = 0.3f;
        }
        for (const auto& [id, count] : CountDrops(record->listItem)) {
            show({GoodsType::Equip, id, count});
            delay += 0.1f;
        }
        for (const auto& [id, count] : CountDrops(record->listMaterial)) {
            show({GoodsType::Material, id, count});
            delay += 0.1f;
        }
    }
    // Without a record this is still the starting 0.1 s.
    tapDelay_ = delay;
    (void)MonoUtil::Schedule(*this, delay, [this] { ShowTapToClose(); });
}

void InGameWinScreen::ShowTapToClose() {
    // The screen may have been closed while the call was waiting; the button then stays hidden.
    if (!IsOpen()) return;
    if (UIButton* button = tapToClose.Get()) button->gameObject().SetActive(true);
}

void InGameWinScreen::Close() {
    // A second tap or a late call finds the screen closed and stops here, so the return home is
    // not started twice.
    if (!IsOpen()) return;
    PopupBehaviour::Close();
    LevelManager::Instance().BacktoHomeScreen();
}
