#pragma once
// The language picker: one button per offered language, in the order of the language list, each labelled with
// the language's own name; the current one is highlighted. A choice switches the language and closes the picker.
// Button i, with its own image and label, stands for language position i.

#include "core/ui/PopupBehaviour.h"

#include <string>
#include <vector>

class UIButton;
namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class LanguageUIPopup : public PopupBehaviour {
public:
    // The looks of the current language's button and of the others.
    static constexpr engine::Color currentLabel{1, 1, 1, 1};
    static constexpr engine::Color otherLabel{0.1f, 0.3f, 0.5f, 1};
    static constexpr engine::Color currentImage{0, 0.6f, 0.7f, 1};
    static constexpr engine::Color otherImage{0.95f, 0.95f, 0.8f, 1};

    std::vector<engine::Ref<engine::Image>> listButtonImage;   // per language button, its own image
    std::vector<engine::Ref<engine::Text>> listLanguageLabel;  // per language button, its first label
    engine::Ref<UIButton> buttonClose;
    engine::Ref<engine::RectTransform> content;  // the language buttons

    // The picker (closed) under `layer`.
    static LanguageUIPopup& Create(engine::Transform& layer);

    void Open() override;
    // The name on the button of language position `index`; empty for a position without a button.
    [[nodiscard]] std::string GetLanguageName(int index) const;
    // The name of language position `index` (clamped to the list) from the language texts, without a picker.
    [[nodiscard]] static std::string LanguageNameOf(int index);
    void ButtonLanguageCallback(int languageIndex);

protected:
    void Awake() override;

private:
    // The buttons under content, their images and labels, each button once; their taps choose.
    void CollectButtons();
    bool collected_ = false;
};
