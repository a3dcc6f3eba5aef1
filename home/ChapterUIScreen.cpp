/*
 * Builds the chapter picker and keeps its pages, labels and select button in step with the saved
 * battle progress. Opening it makes the pages on the first call, refreshes locks and tints, shows
 * the popup and moves the pager to the chosen chapter. From then on the pager reports each page
 * change, and the labels and the select button are worked out again from the page index. Pages
 * count from 0 and chapters from 1, so nearly every step converts between the two. The preview and
 * label helpers are static because the new-chapter screen uses them too.
 */
#include "home/ChapterUIScreen.h"

#include "core/ConfigRun.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameResource.h"
#include "core/GameUtil.h"
#include "core/LanguageKey.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "home/MainScrollRect.h"
#include "progression/ProgressionUI.h"
#include "run/BattleManager.h"

#include <vector>

namespace {

const Data::Battle* Progress() { return GameData::Load<Data::Battle>(); }

// The corner radius 44 is half of the 88 side, which makes the button a circle. One arrow picture
// serves both directions: the previous button turns it by 180 degrees and the next button leaves
// it as it is.
UIButton& ArrowButton(const std::string& name, engine::Transform& parent, float x, float rotation) {
    UIButton& button = UIFactory::Button(name, parent, Placement::Centre({x, 150}, {88, 88}), UIStyle::header);
    button.GetComponent<engine::Image>()->cornerRadius = 44;
    engine::Image& arrow = ProgressionUI::Icon("Arrow", button.transform(), Placement::Fill(14));
    arrow.sprite = ProgressionUI::Art("CommonUI", "IconChapterUI_Arrow");
    arrow.rectTransform().SetLocalEulerAngles({0, 0, rotation});
    return button;
}

}  // namespace

ChapterUIScreen& ChapterUIScreen::Create(engine::Transform& layer) {
    engine::RectTransform& screen = UIFactory::Rect("ChapterUIScreen", layer, Placement::Fill());
    // The screen stays inactive while it is put together and is activated at the end, when its
    // component has all its references. The popup inside stays inactive beyond that, so the
    // finished picker starts closed.
    screen.gameObject().SetActive(false);
    engine::RectTransform& content = UIFactory::Rect("Popup", screen, Placement::Fill());
    content.gameObject().SetActive(false);
    UIFactory::Backdrop("Backdrop", content, {0.05f, 0.07f, 0.14f, 0.97f}, UIStyle::skyLow, 0.5f);
    UIText& title = ProgressionUI::Caption("Title", content, "title_choose_chapter"_key, 44,
                                           Placement::TopBand(190, 80, 60), UIStyle::gold);
    title.fontStyle = engine::FontStyle::Bold;

    // the pager of the previews, the arrows beside it
    engine::RectTransform& view = UIFactory::Rect("MainScrollRect", content, Placement::Centre({0, 150}, {720, 600}));
    UIFactory::Panel("Touch", view, Placement::Fill(), {0, 0, 0, 0});
    engine::RectTransform& pages = UIFactory::Rect("Pages", view, Placement::Fill());
    MainScrollRect& pager = view.gameObject().AddComponent<MainScrollRect>();
    pager.content = &pages;
    UIButton& previous = ArrowButton("ButtonPrevious", content, -300, 180);
    UIButton& next = ArrowButton("ButtonNext", content, 300, 0);

    UIText& name =
        ProgressionUI::Caption("LabelName", content, "", 46, Placement::Centre({0, -200}, {640, 70}), UIStyle::gold);
    name.fontStyle = engine::FontStyle::Bold;
    UIText& length = ProgressionUI::Caption("LabelLength", content, "label_chapter_length"_key, 30,
                                            Placement::Centre({0, -260}, {600, 46}), UIStyle::gem);
    UIText& description = ProgressionUI::Caption("LabelDescription", content, "", 30,
                                                 Placement::Centre({0, -340}, {600, 100}), UIStyle::textSoft);
    UIButton& back = UIFactory::CaptionButton("ButtonBack", content, Placement::Centre({-170, -490}, {260, 96}),
                                              UIStyle::cancel, "label_back"_key, 34);
    UIButton& select = UIFactory::CaptionButton("ButtonSelect", content, Placement::Centre({170, -490}, {260, 96}),
                                                UIStyle::confirm, "label_select"_key, 34);

    ChapterUIScreen& picker = screen.gameObject().AddComponent<ChapterUIScreen>();
    picker.popup = &content.gameObject();
    picker.buttonBack = &back;
    picker.buttonSelect = &select;
    picker.buttonNext = &next;
    picker.buttonPrevious = &previous;
    picker.labelName = &name;
    picker.labelLength = &length;
    picker.labelDescription = &description;
    picker.mainScrollRect = &pager;
    screen.gameObject().SetActive(true);
    return picker;
}

const engine::GameObject* ChapterUIScreen::PreviewTemplate(const std::string& name) {
    return GameResource::Get(previewList).GetResource<engine::GameObject>(name);
}

engine::GameObject* ChapterUIScreen::CreatePreview(const std::string& name, engine::Transform& parent) {
    const engine::GameObject* original = PreviewTemplate(name);
    if (!original) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*original, &parent);
    copy.transform().SetAsLastSibling();
    copy.transform().SetLocalPosition({0, 0, 0});
    copy.transform().SetLocalScale({1, 1, 1});
    return &copy;
}

void ChapterUIScreen::ShowChapter(const Config::ChapterBase& row, UIText* name, UIText* length, UIText* description) {
    // The id becomes the text "3." and goes in as an argument of the translated name, so the
    // number's place is decided by the translation.
    if (name) name->Text(row.name, {FormatArg(GameUtil::CreateString("{0}.", row.id))});
    // Only the argument is given here; the text key of this label was set when the label was
    // created, so a label passed in must already have its key.
    if (length) length->Text(std::vector<FormatArg>{FormatArg(row.length)});
    if (description) description->Text(row.des);
}

engine::GameObject& ChapterUIScreen::CreatePage(const std::string& name, bool& found) {
    engine::RectTransform& pages = *mainScrollRect->content;
    engine::GameObject* preview = CreatePreview(name, pages);
    found = preview != nullptr;
    if (found) return *preview;
    engine::Debug::LogWarning("chapter picker: no preview \"" + name + "\" in " + previewList);
    return UIFactory::Rect(name, pages, Placement::Fill()).gameObject();
}

void ChapterUIScreen::InitUI() {
    MainScrollRect* pager = mainScrollRect.Get();
    // The flag is set only after the pager and its content are known to exist, so a call that
    // comes too early does nothing and a later one can still build the pages.
    if (initialized_ || !pager || !pager->content) return;
    initialized_ = true;
    listWorldUI.clear();
    if (const auto* chapters = GameConfig::Get<Config::Chapter>()) {
        for (const Config::ChapterBase& row : chapters->listData) {
            bool found = false;
            engine::GameObject& page = CreatePage("WorldUI_" + std::to_string(row.id), found);
            listWorldUI.emplace_back(found ? &page : nullptr);
        }
    }
    bool found = false;
    (void)CreatePage(comingSoonPreview, found);
    // The coming-soon page was not added to listWorldUI, so UpdateUI neither tints it nor looks
    // for a lock on it. Without saved progress the labels start on chapter 1, page 0.
    const Data::Battle* battle = Progress();
    UpdateCurrentWorldUI((battle ? battle->selectChapter : 1) - 1);

    if (UIButton* button = buttonSelect.Get()) {
        button->AddListener(UIButton::Callback(this, &ChapterUIScreen::ButtonSelectCallback));
    }
    if (UIButton* button = buttonNext.Get()) button->AddListener(UIButton::Callback(pager, &MainScrollRect::NextPage));
    if (UIButton* button = buttonPrevious.Get()) {
        button->AddListener(UIButton::Callback(pager, &MainScrollRect::PreviousPage));
    }
    if (UIButton* button = buttonBack.Get()) button->AddListener(UIButton::Callback(this, &ChapterUIScreen::Close));
    // Init runs once the last page is in place, and the page listener is added after it, so the
    // labels filled above stay until the first page change that follows. Adding pages after this
    // point would bypass that set-up.
    pager->Init(true, false);
    pager->onPageChanged.Add(engine::Delegate<void(int)>(this, &ChapterUIScreen::UpdateCurrentWorldUI));
}

// Takes a page index and looks the row up by chapter number. With five chapters, page 4 finds
// chapter 5, while page 5 asks for chapter 6, gets no row and is shown as the coming-soon page
// with the select button hidden.
void ChapterUIScreen::UpdateCurrentWorldUI(int index) {
    selectedChapter = index + 1;
    const auto* chapters = GameConfig::Get<Config::Chapter>();
    const Config::ChapterBase* row = chapters ? chapters->GetData(selectedChapter) : nullptr;
    UIText* name = labelName.Get();
    UIText* length = labelLength.Get();
    UIText* description = labelDescription.Get();
    UIButton* select = buttonSelect.Get();
    if (!row) {
        // the coming-soon page
        if (name) name->Text("Null"_key);
        if (length) length->Text(std::vector<FormatArg>{FormatArg("???")});
        if (description) description->Text("Null"_key);
        if (select) select->gameObject().SetActive(false);
        return;
    }
    ShowChapter(*row, name, length, description);
    const Data::Battle* battle = Progress();
    // highestChapter is an index like the page: with a value of 2, page 2 (chapter 3) is open and
    // page 3 is not. Without saved progress no chapter counts as open, so the button stays hidden.
    const bool open = battle && battle->highestChapter >= index;
    if (select) select->gameObject().SetActive(open && battle->selectChapter != selectedChapter);
}

// Refreshes the previews from the progress on every opening, since a run may have opened a chapter
// since the last one. With highestChapter 1, entries 0 and 1 get the normal colour and entry 2
// onwards the lock colour.
void ChapterUIScreen::UpdateUI() {
    const Data::Battle* battle = Progress();
    const int highest = battle ? battle->highestChapter : 0;
    for (std::size_t i = 0; i < listWorldUI.size(); ++i) {
        engine::GameObject* preview = listWorldUI[i].Get();
        if (!preview) continue;
        const bool locked = highest < static_cast<int>(i);
        std::vector<engine::SkeletonGraphic*> graphics;
        preview->GetComponentsInChildren(graphics, true);
        // Only the first skeleton found in the preview is tinted; further ones keep their own
        // colour.
        if (!graphics.empty()) graphics.front()->color = locked ? lockColor : normalColor;
        const engine::Transform& root = preview->transform();
        // The lock is found by position, as the last child of the preview's root. A template must
        // keep it last, or another part of the preview would be switched on and off in its place.
        if (root.childCount() > 0) root.GetChild(root.childCount() - 1)->gameObject().SetActive(locked);
    }
}

// The pages must exist before they can be tinted or turned to, hence InitUI first. Each opening
// goes back to the chosen chapter, whatever page was looked at before closing.
void ChapterUIScreen::Open() {
    InitUI();
    UpdateUI();
    PopupBehaviour::Open();
    const Data::Battle* battle = Progress();
    const int chapter = battle ? battle->selectChapter : 1;
    selectedChapter = chapter;
    if (MainScrollRect* pager = mainScrollRect.Get()) pager->SetPage(chapter - 1);
    UpdateCurrentWorldUI(chapter - 1);  // also when the pager already stood on that page
}

// Does not test again whether the chapter is open; it relies on UpdateCurrentWorldUI, which shows
// this button only for an open chapter that is not the chosen one. Any other caller must keep to
// that rule.
void ChapterUIScreen::ButtonSelectCallback() {
    BattleManager::Instance().SelectChapter(selectedChapter);
    if (UIButton* select = buttonSelect.Get()) select->gameObject().SetActive(false);
    Close();
}
