/*
 * Ties a screen's content object to the manager's lists; with no content set, Open and Close still
 * update the open stack.
 */
#include "core/ui/PopupBehaviour.h"

#include "core/ui/PopupManager.h"

void PopupBehaviour::Awake() { PopupManager::Install(*this); }

void PopupBehaviour::Open() {
    PopupManager::Subscribe(*this);
    if (engine::GameObject* content = popup.Get()) content->SetActive(true);
}

void PopupBehaviour::Close() {
    if (engine::GameObject* content = popup.Get()) content->SetActive(false);
    PopupManager::Unsubscribe(*this);
}

bool PopupBehaviour::IsOpen() const { return PopupManager::IsOpen(*this); }
