#pragma once
// The chapter picker: one preview page per chapter, page i for chapter i + 1 (a chapter without a preview keeps an
// empty page of its own, so the pages after it still match their chapters), then a coming-soon page. Chapters not
// yet open are tinted and carry their lock; the select button chooses the chapter shown for the next run while it
// is open and not already chosen. Next and previous wrap around.

#include "core/ui/PopupBehaviour.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

class MainScrollRect;
class UIButton;
class UIText;
namespace Config {
struct ChapterBase;
}
namespace engine {
class Transform;
}

class ChapterUIScreen : public PopupBehaviour {
public:
    static constexpr const char* previewList = "WorldUIPrefab";
    static constexpr const char* comingSoonPreview = "WorldUI_ComingSoon";

    int selectedChapter = 1;  // the chapter of the page shown
    engine::Color lockColor{0.3f, 0.3f, 0.3f, 1};
    engine::Color normalColor{1, 1, 1, 1};
    std::vector<engine::Ref<engine::GameObject>> listWorldUI;  // per chapter in table order; empty: no preview
    engine::Ref<UIButton> buttonBack;
    engine::Ref<UIButton> buttonSelect;
    engine::Ref<UIButton> buttonNext;
    engine::Ref<UIButton> buttonPrevious;
    engine::Ref<UIText> labelName;
    engine::Ref<UIText> labelLength;
    engine::Ref<UIText> labelDescription;
    engine::Ref<MainScrollRect> mainScrollRect;

    // The picker (closed) under `layer`.
    static ChapterUIScreen& Create(engine::Transform& layer);
    // The preview template of a chapter ("WorldUI_{id}") or of the coming-soon page; null when the list lacks it.
    [[nodiscard]] static const engine::GameObject* PreviewTemplate(const std::string& name);
    // A copy of that template as the last child of `parent` (local position 0, scale 1); null without a template.
    static engine::GameObject* CreatePreview(const std::string& name, engine::Transform& parent);
    // A chapter's name ("3. ..."), length and description on the three labels (any may be null).
    static void ShowChapter(const Config::ChapterBase& row, UIText* name, UIText* length, UIText* description);

    // Builds the pages, once (later calls do nothing).
    void InitUI();
    void Open() override;
    void UpdateUI();
    void UpdateCurrentWorldUI(int index);
    void ButtonSelectCallback();

private:
    // A copy of `name` as the last page; an empty page when the template is missing.
    engine::GameObject& CreatePage(const std::string& name, bool& found);

    bool initialized_ = false;
};
