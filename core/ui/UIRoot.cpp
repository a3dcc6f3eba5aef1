/*
 * Creates the root canvas with one full-size rect per layer and remembers the live root, so that
 * Layer can find a layer from anywhere. Awake records the root; Layer gives null while there is
 * none, which callers must check.
 */
#include "core/ui/UIRoot.h"

#include "core/GameMaster.h"
#include "core/ui/UIFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

void UIRoot::Awake() { current = this; }

engine::RectTransform* UIRoot::Layer(UILayer layer) {
    UIRoot* root = current.Get();
    return root ? root->layers[static_cast<std::size_t>(layer)].Get() : nullptr;
}

UIRoot& UIRoot::Create() {
    engine::RectTransform& rect = engine::RectTransform::Create("UI");
    rect.gameObject().AddComponent<engine::Canvas>();
    auto& scaler = rect.gameObject().AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {GameMaster::screenWidth, GameMaster::screenHeight};
    scaler.screenMatchMode = engine::ScreenMatchMode::Expand;
    UIRoot& root = rect.gameObject().AddComponent<UIRoot>();
    // Layer uses the enum value as the index, so layerNames must keep the order of UILayer.
    for (std::size_t i = 0; i < layerNames.size(); ++i) {
        root.layers[i] = &UIFactory::Rect(layerNames[i], rect, Placement::Fill());
    }
    return root;
}
