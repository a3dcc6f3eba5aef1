/*
 * Turns the safe area's upper-right corner from pixels into a fraction of the screen.
 */
#include "core/ui/SafeArea.h"

void SafeArea::Start() {
    panel = engine::RectTransform::Of(*this);
    Refresh();
}

void SafeArea::Refresh() {
    const engine::ScreenRect area = engine::Device::SafeArea();
    engine::RectTransform* rect = panel.Get();
    if (!rect || area == lastSafeArea) return;
    lastSafeArea = area;
    const float width = static_cast<float>(engine::Device::ScreenWidth());
    const float height = static_cast<float>(engine::Device::ScreenHeight());
    if (width <= 0 || height <= 0) return;
    // On a 1000 x 2000 screen, an area at (0, 0) sized 1000 x 1900 gives (1, 0.95).
    rect->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
}
