/*
 * Tracks screens in two class-wide lists: registration fills one, opening and closing edit the
 * other, and each change to the open stack places the shared blocker anew. The lists are static,
 * so screens can register and open before a manager object exists; Start then hooks up the tap and
 * places the blocker for whatever is already open.
 */
#include "core/ui/PopupManager.h"

#include "core/MonoUtil.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace {

// Matches by address, so two screens of the same class count as different entries.
template <class List>
auto FindIn(List& list, const PopupBehaviour& screen) {
    return std::find_if(list.begin(), list.end(), [&screen](const auto& entry) { return entry.Get() == &screen; });
}

}  // namespace

void PopupManager::Prune() {
    const auto dead = [](const engine::Ref<PopupBehaviour>& entry) { return !entry.IsAlive(); };
    std::erase_if(listPopupBehaviour, dead);
    std::erase_if(listBehaviourOpened, dead);
}

void PopupManager::Install(PopupBehaviour& screen) {
    Prune();
    if (FindIn(listPopupBehaviour, screen) == listPopupBehaviour.end()) listPopupBehaviour.emplace_back(&screen);
}

PopupBehaviour* PopupManager::Find(const std::type_info& type) {
    for (const auto& entry : listPopupBehaviour) {
        PopupBehaviour* screen = entry.Get();
        // typeid on the dereferenced pointer gives the object's run-time class, hence the exact
        // match.
        if (screen && typeid(*screen) == type) return screen;
    }
    return nullptr;
}

// the open stack

void PopupManager::Subscribe(PopupBehaviour& screen) {
    Prune();
    if (FindIn(listBehaviourOpened, screen) == listBehaviourOpened.end()) listBehaviourOpened.emplace_back(&screen);
    UpdateBlocker();
}

void PopupManager::Unsubscribe(PopupBehaviour& screen) {
    Prune();
    const auto found = FindIn(listBehaviourOpened, screen);
    if (found != listBehaviourOpened.end()) listBehaviourOpened.erase(found);
    UpdateBlocker();
}

bool PopupManager::IsOpen(const PopupBehaviour& screen) {
    return FindIn(listBehaviourOpened, screen) != listBehaviourOpened.end();
}

int PopupManager::Count() {
    Prune();
    return static_cast<int>(listBehaviourOpened.size());
}

PopupBehaviour* PopupManager::Top() {
    Prune();
    return listBehaviourOpened.empty() ? nullptr : listBehaviourOpened.back().Get();
}

void PopupManager::CloseTop() {
    PopupBehaviour* top = Top();
    if (top && !top->internalClose) top->Close();
}

void PopupManager::CloseAll() {
    Prune();
    // Iterates over a copy because Close reaches Unsubscribe, which erases from the live list and
    // would invalidate the iteration. A screen opened meanwhile is not in the copy and stays open.
    const auto opened = listBehaviourOpened;
    for (const auto& entry : opened) {
        if (PopupBehaviour* screen = entry.Get()) screen->Close();
    }
}

// the blocker

void PopupManager::Start() {
    if (engine::GameObject* blocker = blockRaycastPanel.Get()) {
        auto& button = MonoUtil::getComponent<engine::Button>(*blocker);
        button.transition = engine::Selectable::Transition::None;
        button.onClick.AddUnique(engine::Delegate<void()>(this, &PopupManager::OnBlockerClick));
    }
    UpdateBlocker();
}

void PopupManager::OnBlockerClick() { CloseTop(); }

// The blocker becomes the first child of the topmost blocking screen's own object: it covers everything below
// that screen and lies behind the screen's content.
void PopupManager::UpdateBlocker() {
    // Without a manager or its panel there is nothing to place; the manager's Start calls this
    // again.
    PopupManager* manager = Existing();
    engine::GameObject* blocker = manager ? manager->blockRaycastPanel.Get() : nullptr;
    if (!blocker) return;
    // Searches from the newest screen down. With A (blocking) below B (not blocking), the blocker
    // goes behind A, yet a tap on it closes B, the top of the stack.
    const auto blocking = std::find_if(listBehaviourOpened.rbegin(), listBehaviourOpened.rend(),
                                       [](const auto& entry) { return entry.Get() && entry->blockOnEnable; });
    if (blocking == listBehaviourOpened.rend()) {
        blocker->SetActive(false);
        return;
    }
    blocker->SetActive(true);
    engine::Transform& panel = blocker->transform();
    panel.SetParent(&(*blocking)->transform(), false);
    panel.SetLocalPosition(engine::Vector3(0.0f));
    panel.SetLocalScale(engine::Vector3(1.0f));
    panel.SetAsFirstSibling();
}
