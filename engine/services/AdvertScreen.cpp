/*
 * Builds the advert card from UI elements and runs its countdown. Create stores the options and
 * builds the widgets only for a visible advert; each frame Update passes the elapsed time to
 * Advance, which marks the advert watched once and lets Refresh bring the widgets into line. Both
 * buttons lead to Close, which reports through Finish and then destroys the object. The watched_
 * and closed_ flags make each report happen at most once, and an invisible advert runs the same
 * path with null widget references.
 */
#include "engine/services/AdvertScreen.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

// Colours of the three feature cards: the card and its accent.
struct CardLook {
    Color face;
    Color accent;
};
constexpr std::array<CardLook, 3> looks{{
    {{0.16f, 0.22f, 0.42f, 1}, {1.0f, 0.80f, 0.30f, 1}},
    {{0.18f, 0.34f, 0.30f, 1}, {0.55f, 0.95f, 0.65f, 1}},
    {{0.36f, 0.20f, 0.38f, 1}, {1.0f, 0.62f, 0.85f, 1}},
}};
constexpr Color backdrop{0.02f, 0.03f, 0.07f, 0.94f};
constexpr Color textColor{0.96f, 0.97f, 1.0f, 1};
constexpr Color softText{0.80f, 0.84f, 0.94f, 1};

RectTransform& Rect(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                    Vector2 size) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.SetPlacement(anchorMin, anchorMax, position, size);
    return rect;
}

Image& Panel(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
             Vector2 size, Color color, float radius = 0) {
    Image& image = Rect(name, parent, anchorMin, anchorMax, position, size).gameObject().AddComponent<Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

// Centres a text on its parent. Best fit may shrink it to six tenths of the requested size, in
// whole numbers: 46 can go down to 27. Raycasts are off so that a caption does not take the taps
// meant for the button under it.
Text& Label(const std::string& name, Transform& parent, Vector2 position, Vector2 size, const std::string& text,
            int fontSize, Color color, FontStyle style = FontStyle::Normal) {
    Text& label = Rect(name, parent, Vector2(0.5f), Vector2(0.5f), position, size).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.fontStyle = style;
    label.alignment = TextAnchor::MiddleCenter;
    label.resizeTextForBestFit = true;
    label.resizeTextMaxSize = fontSize;
    label.resizeTextMinSize = fontSize * 6 / 10;
    label.raycastTarget = false;
    return label;
}

// A corner radius of half the height gives round ends, and makes the 84 x 84 close button a
// circle. The caption keeps a margin of 12 units at the sides and 4 above and below.
Button& TextButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                   Color color, const std::string& caption, int fontSize) {
    Image& face = Panel(name, parent, anchor, anchor, position, size, color, size.y / 2);
    Label("Caption", face.transform(), Vector2(0.0f), size - Vector2(24, 8), caption, fontSize, textColor,
          FontStyle::Bold);
    return face.gameObject().AddComponent<Button>();
}

// Replaces the first marker only; a text without one comes back unchanged. "Close in {0} s" with 3
// becomes "Close in 3 s".
std::string WithSeconds(const std::string& text, int seconds) {
    std::string result = text;
    const auto at = result.find("{0}");
    if (at != std::string::npos) result.replace(at, 3, std::to_string(seconds));
    return result;
}

}  // namespace

AdvertScreen& AdvertScreen::Create(const Options& options) {
    RectTransform& root = RectTransform::Create("AdvertScreen");
    AdvertScreen& screen = root.gameObject().AddComponent<AdvertScreen>();
    // Must come before Build, which reads the card, the kind and the texts from options_.
    screen.options_ = options;
    if (options.visible) screen.Build();
    return screen;
}

void AdvertScreen::Build() {
    Canvas& canvas = gameObject().AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = gameObject().AddComponent<CanvasScaler>();
    scaler.referenceResolution = {720, 1280};
    scaler.screenMatchMode = ScreenMatchMode::Expand;
    Transform& root = transform();

    // the backdrop takes every tap meant for the game below
    Panel("Backdrop", root, Vector2(0.0f), Vector2(1.0f), Vector2(0.0f), Vector2(0.0f), backdrop);

    // The remainder keeps any card number inside the table: card 4 uses entry 1. The cast to an
    // unsigned type comes first, so a negative number cannot give a negative index.
    const CardLook& look = looks[static_cast<std::size_t>(options_.card) % looks.size()];
    Image& card = Panel("Card", root, Vector2(0.5f), Vector2(0.5f), {0, 30}, {600, 820}, look.face, 34);
    Transform& face = card.transform();
    Image& tag = Panel("Tag", face, {0, 1}, {0, 1}, {92, -46}, {132, 46}, {0, 0, 0, 0.35f}, 23);
    Label("Label", tag.transform(), Vector2(0.0f), {120, 40}, options_.texts.label, 24, softText, FontStyle::Bold);

    // the feature's emblem: a ring, a gem and a spark of the card's accent
    Panel("Ring", face, Vector2(0.5f), Vector2(0.5f), {0, 170}, {260, 260}, look.accent, 130);
    // A smaller disc in the card's own colour covers the middle of the accent disc, leaving a ring
    // (260 - 214) / 2 = 23 units wide. It has to be created after the disc it covers.
    Panel("RingInner", face, Vector2(0.5f), Vector2(0.5f), {0, 170}, {214, 214}, look.face, 107);
    Image& gem = Panel("Gem", face, Vector2(0.5f), Vector2(0.5f), {0, 170}, {110, 110}, look.accent, 18);
    gem.transform().SetLocalEulerAngles({0, 0, 45});
    Panel("Spark", face, Vector2(0.5f), Vector2(0.5f), {78, 250}, {34, 34}, textColor, 17);

    Label("Title", face, {0, -40}, {520, 80}, options_.texts.title, 46, textColor, FontStyle::Bold);
    Text& body = Label("Body", face, {0, -150}, {500, 140}, options_.texts.body, 30, softText);
    body.lineSpacing = 1.15f;

    Image& well = Panel("CountdownWell", face, {0.5f, 0}, {0.5f, 0}, {0, 80}, {460, 76}, {0, 0, 0, 0.3f}, 38);
    // Created empty; the Refresh at the end of Build writes the first countdown text.
    countdown_ = &Label("Countdown", well.transform(), Vector2(0.0f), {440, 64}, "", 30, look.accent, FontStyle::Bold);

    close_ = &TextButton("ButtonClose", root, {1, 1}, {-70, -70}, {84, 84}, {0.82f, 0.33f, 0.30f, 1}, "\u00d7", 56);
    close_->gameObject().SetActive(false);
    if (options_.kind == Kind::RewardedVideo) {
        skip_ = &TextButton("ButtonSkip", root, {0.5f, 0}, {0, 90}, {320, 80}, {0.35f, 0.38f, 0.50f, 1},
                            options_.texts.skip, 30);
        skip_->onClick.Add(Delegate<void()>(this, &AdvertScreen::Close));
    }
    // Both buttons share one handler, because watched_ alone decides whether the owner hears of a
    // completed advert or a skip.
    close_->onClick.Add(Delegate<void()>(this, &AdvertScreen::Close));
    Refresh();
}

// Clamped because the last frame usually carries elapsed_ past the end.
float AdvertScreen::SecondsLeft() const { return std::max(0.0f, options_.seconds - elapsed_); }

void AdvertScreen::Update() {
    if (closed_) return;
    Advance(Time::unscaledDeltaTime());
    // An invisible advert ends in its first Update. Advance runs first, so with a length of 0 it
    // is already watched and onWatched comes before onClosed. If a handler has closed the screen
    // meanwhile, this call returns at once.
    if (!options_.visible) Close();
}

void AdvertScreen::Advance(float seconds) {
    if (closed_ || watched_) return;
    elapsed_ += seconds;
    // The small tolerance absorbs rounding from adding many frame times, so the countdown does not
    // last one frame longer than asked.
    if (elapsed_ + 1e-4f >= options_.seconds) {
        watched_ = true;
        // Called through a copy, since the handler may call Close, and Finish then clears the
        // onWatched member while the function is still running.
        if (const auto watched = onWatched) watched();
    }
    Refresh();
}

void AdvertScreen::Refresh() {
    // Rounds up, so 4.2 s left shows 5 and the display does not reach 0 early. Taking off 1e-4
    // first stops a value such as 3.00005 from showing as 4.
    const int left = static_cast<int>(std::ceil(SecondsLeft() - 1e-4f));
    if (Text* label = countdown_.Get()) {
        if (watched_) {
            label->text = options_.kind == Kind::RewardedVideo ? options_.texts.rewardEarned : "";
        } else {
            label->text = WithSeconds(
                options_.kind == Kind::RewardedVideo ? options_.texts.rewardIn : options_.texts.closeIn, left);
        }
    }
    // The two buttons are never active together: skip until the countdown ends, close from then
    // on. The checks cover invisible screens and interstitials, which have no skip button.
    if (Button* button = close_.Get()) button->gameObject().SetActive(watched_);
    if (Button* button = skip_.Get()) button->gameObject().SetActive(!watched_);
}

void AdvertScreen::Close() {
    if (closed_) return;
    // Reports before destroying, so closed_ is set when OnDestroy runs and the owner is not told
    // twice.
    Finish();
    scene().Destroy(gameObject());
}

void AdvertScreen::Finish() {
    // Set before the callback runs, so a handler that calls Close again has no effect.
    closed_ = true;
    // The callback is moved to a local so that it outlives the member, which is then cleared along
    // with onWatched to release whatever the two had captured.
    const auto closed = std::move(onClosed);
    onClosed = nullptr;
    onWatched = nullptr;
    if (closed) closed(watched_);
}

void AdvertScreen::OnDestroy() {
    // Torn down without a close (the scene ends): the owner still hears of the close.
    if (!closed_) Finish();
}

}  // namespace engine
