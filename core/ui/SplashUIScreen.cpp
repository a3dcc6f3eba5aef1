/*
 * Builds the start-up screen and drives its progress bar. Create assembles the widgets and
 * connects them to the component; Loading opens the screen and registers Step as a per-frame
 * callback. Step fills the bar from the elapsed time, then runs the stored action and closes.
 * Close also unregisters Step, so the countdown ends however the screen is closed.
 */
#include "core/ui/SplashUIScreen.h"

#include "core/GameUpdate.h"
#include "core/LanguageKey.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UISlider.h"
#include "core/ui/UIText.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

#include <algorithm>

SplashUIScreen::SplashUIScreen() { internalClose = true; }

SplashUIScreen& SplashUIScreen::Create(engine::Transform& layer) {
    using engine::Vector2;
    engine::RectTransform& screen = UIFactory::Rect("SplashUIScreen", layer, Placement::Fill());
    // Kept inactive while it is built and activated at the end, so content, label and bar are
    // assigned before the component's creation step runs.
    screen.gameObject().SetActive(false);

    engine::Image& content = UIFactory::Backdrop("Popup", screen, UIStyle::sky, UIStyle::skyLow, 0.55f);
    // The content stays hidden until Open shows it.
    content.gameObject().SetActive(false);

    // the emblem: a sight over the title
    engine::RectTransform& emblem =
        UIFactory::Rect("Emblem", content.transform(), Placement::Centre({0, 190}, {300, 300}));
    // Every part is centred on the same point, and a radius of half the size makes a disc. The
    // parts are decoration and must not catch taps.
    const auto part = [&emblem](const char* name, Vector2 size, engine::Color color, float radius) {
        UIFactory::Panel(name, emblem, Placement::Centre({0, 0}, size), color, radius).raycastTarget = false;
    };
    part("Ring", {260, 260}, UIStyle::gold, 130);
    // A 230 disc in the sky colour over the 260 gold one leaves a gold ring 15 wide.
    part("RingInside", {230, 230}, UIStyle::sky, 115);
    part("Vertical", {10, 300}, UIStyle::gold, 5);
    part("Horizontal", {300, 10}, UIStyle::gold, 5);
    // Covers the crossing of the two bars, leaving a gap around the dot.
    part("Centre", {80, 80}, UIStyle::sky, 40);
    part("Dot", {26, 26}, UIStyle::gold, 13);

    engine::Text& title = UIFactory::Label("Title", content.transform(), "STILLSHOT", 92, UIStyle::gold,
                                           engine::TextAnchor::MiddleCenter, Placement::Centre({0, -40}, {680, 120}));
    title.fontStyle = engine::FontStyle::Bold;
    auto& outline = title.gameObject().AddComponent<engine::Outline>();
    outline.effectColor = {0.32f, 0.18f, 0.02f, 1};
    outline.effectDistance = {3, -3};

    // the bar, with what it stands for above it
    const Placement loadingPlace{{0.5f, 0}, {0.5f, 0}, {0, 246}, {520, 50}};
    UIFactory::Label<UIText>("Loading", content.transform(), "", 30, UIStyle::textSoft,
                             engine::TextAnchor::MiddleCenter, loadingPlace)
        .key = "label_loading"_key;
    const Placement barPlace{{0.5f, 0}, {0.5f, 0}, {0, 190}, {520, 28}};
    engine::Image& track = UIFactory::Panel("ProgressBar", content.transform(), barPlace, UIStyle::well, 14);
    // The inset of 4 leaves a fill 20 high inside the 28 high track, so a radius of 10 rounds its
    // ends fully.
    engine::RectTransform& area = UIFactory::Rect("FillArea", track.transform(), Placement::Fill(4));
    engine::Image& fill = UIFactory::Panel("Fill", area, Placement::Fill(), UIStyle::gold, 10);
    auto& bar = track.gameObject().AddComponent<UISlider>();
    bar.transition = engine::Selectable::Transition::None;
    // The slider only displays progress; the player must not be able to drag it.
    bar.SetInteractable(false);
    bar.fillRect = &fill.rectTransform();
    bar.SetValue(0);

    const Placement versionPlace{{1, 0}, {1, 0}, {-130, 48}, {200, 40}};
    engine::Text& version = UIFactory::Label("Version", content.transform(), "", 26, UIStyle::textSoft,
                                             engine::TextAnchor::MiddleRight, versionPlace);

    SplashUIScreen& splash = screen.gameObject().AddComponent<SplashUIScreen>();
    splash.popup = &content.gameObject();
    splash.labelVersion = &version;
    splash.progressBar = &bar;
    screen.gameObject().SetActive(true);
    return splash;
}

void SplashUIScreen::Start() {
    if (engine::Text* version = labelVersion.Get()) version->text = "v" + std::string(engine::Device::Version());
}

void SplashUIScreen::Loading(std::function<void()> done) {
    Open();
    elapsed = 0;
    // A second call before the bar is full replaces the earlier action, which then does not run.
    onDone = std::move(done);
    if (UISlider* bar = progressBar.Get()) bar->SetValue(0);
    GameUpdate::AddUpdate(GameUpdate::FrameCallback(this, &SplashUIScreen::Step));
}

// Tests the time before adding the frame to it: with frames of 0.5 seconds, the sixth call brings
// elapsed to 3 and the seventh finishes.
void SplashUIScreen::Step(float deltaTime) {
    UISlider* bar = progressBar.Get();
    const float progress = std::clamp(elapsed / duration, 0.0f, 1.0f);
    if (bar) bar->SetValue(progress);
    // With a bar its own value decides; without one the elapsed time does, so the action still
    // runs.
    const bool full = bar ? bar->value() >= bar->maxValue() : progress >= 1;
    if (!full) {
        elapsed += deltaTime;
        return;
    }
    GameUpdate::RemoveUpdate(GameUpdate::FrameCallback(this, &SplashUIScreen::Step));
    const auto done = std::move(onDone);
    onDone = nullptr;
    if (done) done();
    // Closes after the action, so the splash still covers the screen while it runs.
    Close();
}

void SplashUIScreen::Close() {
    // Needed when the close comes from elsewhere, such as CloseAll: Step would otherwise go on
    // while hidden and run the action later.
    GameUpdate::RemoveUpdate(GameUpdate::FrameCallback(this, &SplashUIScreen::Step));
    PopupBehaviour::Close();
}
