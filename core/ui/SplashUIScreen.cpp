#include "core/ui/SplashUIScreen.h"

#include "core/GameUpdate.h"
#include "core/ui/UISlider.h"

#include "engine/platform/Device.h"
#include "engine/ui/Text.h"

#include <algorithm>

SplashUIScreen::SplashUIScreen() { internalClose = true; }

void SplashUIScreen::Start() {
    if (engine::Text* version = labelVersion.Get()) version->text = "v" + std::string(engine::Device::Version());
}

void SplashUIScreen::Loading(std::function<void()> done) {
    Open();
    elapsed = 0;
    onDone = std::move(done);
    if (UISlider* bar = progressBar.Get()) bar->SetValue(0);
    GameUpdate::AddUpdate(GameUpdate::FrameCallback(this, &SplashUIScreen::Step));
}

void SplashUIScreen::Step(float deltaTime) {
    UISlider* bar = progressBar.Get();
    const float progress = std::clamp(elapsed / duration, 0.0f, 1.0f);
    if (bar) bar->SetValue(progress);
    const bool full = bar ? bar->value() >= bar->maxValue() : progress >= 1;
    if (!full) {
        elapsed += deltaTime;
        return;
    }
    GameUpdate::RemoveUpdate(GameUpdate::FrameCallback(this, &SplashUIScreen::Step));
    const auto done = std::move(onDone);
    onDone = nullptr;
    if (done) done();
    Close();
}

void SplashUIScreen::Close() {
    GameUpdate::RemoveUpdate(GameUpdate::FrameCallback(this, &SplashUIScreen::Step));
    PopupBehaviour::Close();
}
