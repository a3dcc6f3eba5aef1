#pragma once
// The device the game runs on: system language, a stable identifier, the application's identity, the screen and
// its safe area, opening web and store pages, the frame-rate and sleep settings, and the keyboard state that the
// developer tools read. The executable feeds the screen size and keys; the game reads them. Main thread only.

#include <string>
#include <string_view>

namespace engine {

// The languages the game knows by name; anything else is Unknown.
enum class SystemLanguage { English, Chinese, Korean, Japanese, Portuguese, Russian, Spanish, Vietnamese, Unknown };

// Keyboard keys, independent of the window library.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Escape,
    Space,
    Enter,
    Tab,
    Backspace,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Left,
    Right,
    Up,
    Down,
    Count
};

// A rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const ScreenRect&) const = default;
};

class Device {
public:
    // Language: from the locale environment (LC_ALL, then LC_MESSAGES, then LANG; the first one set and non-empty).
    [[nodiscard]] static SystemLanguage Language();
    // "pt_BR.UTF-8" -> Portuguese; "C", "POSIX" and languages the game lacks -> Unknown.
    [[nodiscard]] static SystemLanguage LanguageFromLocale(std::string_view locale);
    // "English", ..., "Unknown": the names the language files use.
    [[nodiscard]] static std::string_view LanguageName(SystemLanguage language);

    // Identity. The device identifier is made once (random, 36 characters like "3f2a...-...") and kept in the save
    // folder's "device_id", so it is the same at every start. When it cannot be stored it holds for this process.
    [[nodiscard]] static std::string UniqueIdentifier();
    [[nodiscard]] static std::string_view ApplicationIdentifier();
    [[nodiscard]] static std::string_view Version();

    // Screen, in pixels. Default 720 x 1280; the safe area is the whole screen unless set.
    static void SetScreenSize(int width, int height);
    [[nodiscard]] static int ScreenWidth();
    [[nodiscard]] static int ScreenHeight();
    static void SetSafeArea(const ScreenRect& area);
    static void ClearSafeArea();  // back to the whole screen
    [[nodiscard]] static ScreenRect SafeArea();

    // Opens a page ("https://...", "market://...") with the desktop's opener, the URL passed as one argument and
    // never through a shell. False for a text that is not an absolute URL, when opening is disabled (tests, headless)
    // or when the opener cannot be started; the URL is remembered in every accepted case.
    static bool OpenURL(std::string_view url);
    static void SetOpenUrlEnabled(bool enabled);
    static void SetUrlOpener(std::string program);  // default "xdg-open", looked up in PATH
    [[nodiscard]] static std::string LastOpenedURL();

    // Settings the executable applies: frames per second to pace to (default 60), and keeping the screen awake.
    static void SetTargetFrameRate(int framesPerSecond);
    [[nodiscard]] static int TargetFrameRate();
    static void SetNeverSleep(bool neverSleep);
    [[nodiscard]] static bool NeverSleep();

    // Keyboard: the executable reports key changes; KeyWentDown is true in the frames between a press and the next
    // ClearKeyPresses, which the frame loop calls once per frame after the game's updates.
    static void SetKey(Key key, bool down);
    [[nodiscard]] static bool IsKeyDown(Key key);
    [[nodiscard]] static bool KeyWentDown(Key key);
    static void ClearKeyPresses();
};

}  // namespace engine
