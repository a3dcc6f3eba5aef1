#pragma once
// Registers the UI's transform and components with the component registry, so templates can carry UI
// ("transform": {"type": "RectTransform", "anchorMin": [0, 0], ...}) and UI objects can be cloned. Idempotent;
// called by the app and by tests.

namespace engine {

void RegisterUIComponents();

}  // namespace engine
