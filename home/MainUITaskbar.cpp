/*
 * Keeps the row of page buttons in step with the pager. Init gathers the buttons' rects and
 * animations and wires both directions: a tap asks the pager to scroll, and the pager's two events
 * come back to resize the buttons and move the highlight. A tap restyles no button by itself, so
 * whatever moves the pager takes the same path. Until Init has filled the lists, the index checks
 * in the helpers turn button updates into no-ops.
 */
#include "home/MainUITaskbar.h"

#include "core/ui/UIButton.h"
#include "engine/animation/Animation.h"
#include "engine/ui/RectTransform.h"
#include "home/MainScrollRect.h"

void MainUITaskbar::Init() {
    MainScrollRect* pager = mainScrollRect.Get();
    engine::RectTransform* buttons = content.Get();
    if (!pager || !buttons) return;
    listButtonRect.clear();
    listButtonAnimation.clear();
    for (int i = 0; i < buttons->childCount(); ++i) {
        engine::GameObject& button = buttons->GetChild(i)->gameObject();
        listButtonRect.emplace_back(engine::RectTransform::Of(button));
        if (auto* tap = button.GetComponent<UIButton>()) {
            const engine::Ref<MainScrollRect> target(pager);
            tap->AddListener(UIButton::Callback([target, i] {
                if (MainScrollRect* scroll = target.Get()) scroll->ScrollToPage(i);
            }));
        }
        // Added even when the button has no animation, so that an index means the same page in
        // both lists.
        listButtonAnimation.emplace_back(button.GetComponent<engine::Animation>());
    }
    pager->onPageChanged.Add(engine::Delegate<void(int)>(this, &MainUITaskbar::OnPageChanged));
    pager->onValueChanged.Add(engine::Delegate<void(engine::Vector2)>(this, &MainUITaskbar::OnValueChanged));
}

void MainUITaskbar::SetButtonWidth(int index, float width) {
    if (index < 0 || index >= static_cast<int>(listButtonRect.size())) return;
    if (engine::RectTransform* rect = listButtonRect[static_cast<std::size_t>(index)].Get()) {
        rect->SetSizeDelta({width, rect->sizeDelta().y});
    }
}

void MainUITaskbar::PlayOn(int index, const std::string& clip) {
    if (index < 0 || index >= static_cast<int>(listButtonAnimation.size())) return;
    if (engine::Animation* animation = listButtonAnimation[static_cast<std::size_t>(index)].Get()) {
        animation->Play(clip);
    }
}

void MainUITaskbar::OnPageChanged(int page) {
    // The old button is narrowed before the new one is widened, so a repeated report of the
    // current page still ends wide. Going from 2 to 3 sets button 2 to 120 and button 3 to 240.
    PlayOn(currentPage, buttonDisableAnim);
    SetButtonWidth(currentPage, narrowWidth);
    currentPage = page;
    SetButtonWidth(currentPage, wideWidth);
    PlayOn(currentPage, buttonActivedAnim);
}

void MainUITaskbar::OnValueChanged(engine::Vector2 position) {
    if (engine::RectTransform* highlight = slider.Get()) {
        // A position.x of 0.5 puts the highlight at 240, two narrow buttons along; its height is
        // kept.
        highlight->SetAnchoredPosition({position.x * sliderTravel, highlight->anchoredPosition().y});
    }
}

void MainUITaskbar::UpdateButtonLock(const std::vector<bool>& listState) {
    // The shorter list sets the end, so buttons without a state keep their icons.
    for (std::size_t i = 0; i < listState.size() && i < listButtonRect.size(); ++i) {
        engine::RectTransform* button = listButtonRect[i].Get();
        if (!button) continue;
        if (engine::Transform* icon = button->Find("Icon")) icon->gameObject().SetActive(!listState[i]);
        if (engine::Transform* lock = button->Find("IconLock")) lock->gameObject().SetActive(listState[i]);
    }
}
