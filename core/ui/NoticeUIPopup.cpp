/*
 * Builds a two-button question and passes the answer to the caller's actions. InitUI stores the
 * actions and texts and opens the dialog; the close and cancel buttons both lead to OnCancel, the
 * confirm button to OnConfirm. Either way the matching action runs first, if there is one, and the
 * dialog closes after it.
 */
#include "core/ui/NoticeUIPopup.h"

#include "core/LanguageKey.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"

NoticeUIPopup& NoticeUIPopup::Create(engine::Transform& layer) {
    using engine::TextAnchor;
    const DialogParts dialog = UIFactory::DialogScreen("NoticeUIPopup", layer, {600, 520});
    engine::Transform& body = dialog.body.transform();
    const Placement textArea{{0, 0}, {1, 1}, {0, 15}, {-88, -270}};  // between the header and the buttons
    auto& description =
        UIFactory::Label<UIText>("Description", body, "", 34, UIStyle::textSoft, TextAnchor::MiddleCenter, textArea);
    description.lineSpacing = 1.15f;

    // The two buttons sit 135 to either side of the middle, 270 apart; at 236 wide each, that
    // leaves a gap of 34 between them.
    UIButton& cancel =
        UIFactory::CaptionButton("ButtonCancel", body, Placement{{0.5f, 0}, {0.5f, 0}, {-135, 84}, {236, 92}},
                                 UIStyle::cancel, "title_btn_cancel"_key, 36);
    UIButton& confirm =
        UIFactory::CaptionButton("ButtonConfirm", body, Placement{{0.5f, 0}, {0.5f, 0}, {135, 84}, {236, 92}},
                                 UIStyle::confirm, "title_btn_confirm"_key, 36);

    NoticeUIPopup& notice = dialog.screen.gameObject().AddComponent<NoticeUIPopup>();
    notice.popup = &dialog.content.gameObject();
    notice.labelHeader = &dialog.title;
    notice.labelDescription = &description;
    notice.buttonClose = &dialog.close;
    notice.buttonCancel = &cancel;
    notice.buttonConfirm = &confirm;
    // Awake runs on this activation and wires only the buttons already assigned above.
    dialog.screen.gameObject().SetActive(true);
    return notice;
}

void NoticeUIPopup::Awake() {
    PopupBehaviour::Awake();
    for (const auto& button : {buttonClose, buttonCancel}) {
        if (UIButton* cancel = button.Get()) cancel->AddListener(UIButton::Callback(this, &NoticeUIPopup::OnCancel));
    }
    if (UIButton* confirm = buttonConfirm.Get())
        confirm->AddListener(UIButton::Callback(this, &NoticeUIPopup::OnConfirm));
}

void NoticeUIPopup::InitUI(const std::string& header, const std::string& description, std::function<void()> cancel,
                           std::function<void()> confirm) {
    onCancel = std::move(cancel);
    onConfirm = std::move(confirm);
    // True only when both actions were given. It reads the members because the parameters have
    // been moved from.
    internalClose = onCancel && onConfirm;
    if (UIText* label = labelHeader.Get()) label->Text(header);
    if (UIText* label = labelDescription.Get()) label->Text(description);
    Open();
}

void NoticeUIPopup::OnCancel() {
    // The local copy keeps the action alive while it runs, even if it calls InitUI and so replaces
    // the stored one.
    if (const auto action = onCancel) action();
    Close();
}

void NoticeUIPopup::OnConfirm() {
    if (const auto action = onConfirm) action();
    Close();
}
