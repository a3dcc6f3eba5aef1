#include "core/ui/ItemLabel.h"

#include "core/GameMaster.h"
#include "core/GameUpdate.h"
#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// Ties a pooled label to one target, moves it in the late update and parks it when the target is
// gone or inactive.
void ItemLabel::InitUI(engine::Transform& follow, engine::Transform* hero, const std::string& text) {
    target = &follow;
    player = hero;
    rect = engine::RectTransform::Of(*this);
    label = GetComponentInChildren<engine::Text>(true);
    if (engine::Text* shown = label.Get()) shown->text = text;
    following = true;
}

void ItemLabel::OnEnable() { GameUpdate::AddLateUpdate(GameUpdate::Callback(this, &ItemLabel::FollowTarget)); }

void ItemLabel::OnDisable() {
    // Existing() does not create a hub, so disabling during scene teardown leaves no new object
    // behind.
    if (GameUpdate* hub = GameUpdate::Existing())
        hub->RemoveLateUpdate(GameUpdate::Callback(this, &ItemLabel::FollowTarget));
}

void ItemLabel::FollowTarget() {
    // A label enabled before InitUI has no target yet and must not park itself.
    if (!following) return;
    engine::Transform* followed = target.Get();
    if (followed) {
        if (engine::RectTransform* own = rect.Get()) {
            own->SetAnchoredPosition(
                GameMaster::WorldToScreenPoint(followed->position() + engine::Vector3(0, 0, raise)));
        }
        if (followed->gameObject().activeInHierarchy()) return;
    }
    // Cleared before parking, so that a reused label waits for its next InitUI.
    following = false;
    ObjectPool::Despawn(gameObject());
}
