/*
 * Keeps the screen, page-opening, pacing and keyboard settings in one process-wide state that
 * setters write and getters read without a lock. The language is worked out from the environment
 * on each call and not stored. The identifier takes its own path under a mutex: read the stored
 * file, else create it, else read what another process created, else fall back to a value held in
 * memory. Opening a page checks the text, records it, then starts the opener as a separate
 * process. Key presses collect until they are cleared, so they must be read before that.
 */
#include "engine/platform/Device.h"

#include "engine/core/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SaveFolder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

extern char** environ;

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int referenceWidth = 720;
constexpr int referenceHeight = 1280;

struct DeviceState {
    int screenWidth = referenceWidth;
    int screenHeight = referenceHeight;
    bool safeAreaSet = false;
    ScreenRect safeArea;
    bool openUrlEnabled = true;
    std::string urlOpener = "xdg-open";
    std::string lastOpenedUrl;
    int targetFrameRate = 60;
    bool neverSleep = false;
    std::array<bool, static_cast<size_t>(Key::Count)> keyDown{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyWentDown{};
};

// Built on first use, so even a call made during static initialisation finds the defaults in
// place.
DeviceState& State() {
    static DeviceState state;
    return state;
}

// language

constexpr std::array<std::string_view, 9> languageNames = {"English", "Chinese", "Korean",     "Japanese", "Portuguese",
                                                           "Russian", "Spanish", "Vietnamese", "Unknown"};

// device identifier

constexpr size_t identifierMaxLength = 128;
std::mutex identifierMutex;
std::string processIdentifier;  // used only when the file cannot be kept

// Sixteen random bytes become 32 hex digits and four hyphens, grouped 8-4-4-4-12. The resulting 36
// characters pass the length and character checks in ReadIdentifier.
std::string NewIdentifier() {
    std::random_device source;
    std::array<unsigned char, 16> bytes{};
    for (auto& byte : bytes) byte = static_cast<unsigned char>(source() & 0xff);
    // The masks keep the random low bits and fix the high ones: 0xab becomes 0x4b here, and 0xff
    // in byte 8 becomes 0xbf.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // variant 1
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 0x0f];
    }
    return text;
}

// The stored identifier, or nothing when the file is missing or does not hold one.
std::optional<std::string> ReadIdentifier(const fs::path& file, bool& present) {
    std::ifstream in(file, std::ios::binary);
    // Stays true even when the content is refused below, so the caller can tell a missing file
    // from an unreadable one.
    present = static_cast<bool>(in);
    if (!present) return std::nullopt;
    std::string text;
    std::getline(in, text);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (text.empty() || text.size() > identifierMaxLength) return std::nullopt;
    // Trailing white space is already gone, so a space left inside the text refuses the whole
    // identifier, as does a control character.
    for (const char c : text) {
        if (!std::isgraph(static_cast<unsigned char>(c))) return std::nullopt;
    }
    return text;
}

// urls

// An absolute URL starts with a scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
// This also means the opener never sees a text that starts like one of its options.
bool IsAbsoluteUrl(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) {
        return false;
    }
    for (size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    // The loop above stopped at the colon. This one covers the whole text, so a line break
    // anywhere refuses the URL.
    for (const char c : url) {
        if (std::iscntrl(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool SpawnOpener(const std::string& program, const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener (and the browser it starts) gets no descriptor of ours beyond the standard three.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // argv takes pointers to writable characters, which the const parameters cannot give, so these
    // copies must live until the spawn call returns.
    std::string programArg = program;
    std::string urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t pid = 0;
    // The error code is the return value, not errno, hence strerror(rc) below. Zero means the
    // opener was started, not that it managed to show the page.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Debug::LogError("cannot start " + program + " to open " + url + ": " + std::strerror(rc));
        return false;
    }
    // Reaped in the background so no finished opener lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, and only that case tries again. The thread holds its
        // own copy of pid because this function has returned by then.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

// language

SystemLanguage Device::LanguageFromLocale(std::string_view locale) {
    // "ll_CC.codeset@modifier": only the language part counts.
    const size_t end = locale.find_first_of("_.@-");
    // Without a separator, end is npos and the whole text is taken: "pt_BR.UTF-8" gives "pt", "ko"
    // stays "ko".
    std::string language(locale.substr(0, end));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::pair<std::string_view, SystemLanguage> codes[] = {
        {"en", SystemLanguage::English},  {"zh", SystemLanguage::Chinese},    {"ko", SystemLanguage::Korean},
        {"ja", SystemLanguage::Japanese}, {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish},  {"vi", SystemLanguage::Vietnamese},
    };
    // The match is exact after lowercasing, so "PT" is found while "por" ends as Unknown.
    for (const auto& [code, value] : codes) {
        if (language == code) return value;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage Device::Language() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides, even when its language is not known: LC_ALL=C with
        // LANG=ko_KR gives Unknown, not Korean.
        if (value != nullptr && value[0] != '\0') return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

// The value indexes the name table, so the table must keep the enum's order: Portuguese is 4 and
// picks the fifth entry.
std::string_view Device::LanguageName(SystemLanguage language) { return languageNames[static_cast<size_t>(language)]; }

// identity

std::string Device::UniqueIdentifier() {
    // Held over the whole read, create and read again sequence, so threads asking at the same time
    // on a first start get one identifier.
    const std::lock_guard lock(identifierMutex);
    const fs::path file = SaveFolder::SaveDir() / "device_id";
    bool present = false;
    if (auto stored = ReadIdentifier(file, present)) return *stored;
    if (present) {
        Debug::LogWarning("the device identifier in " + file.string() + " is unreadable; making a new one");
        std::error_code ec;
        // The bad file has to go first, because creating never replaces an existing one. A failed
        // removal is not reported here; it surfaces as a failed creation below.
        fs::remove(file, ec);
    }

    std::string error;
    std::string made = NewIdentifier();
    // ReadIdentifier strips the added newline, so later starts return the same text as this one.
    if (FileSystem::CreateFileDurably(file, made + "\n", error)) return made;
    // Another process may have made it first.
    if (auto stored = ReadIdentifier(file, present)) return *stored;
    // The first failure logs the error and fixes the value; later calls that get this far return
    // it again and stay silent.
    if (processIdentifier.empty()) {
        Debug::LogError("cannot keep the device identifier: " + error);
        processIdentifier = std::move(made);
    }
    return processIdentifier;
}

std::string_view Device::ApplicationIdentifier() { return "com.stillshot.game"; }
std::string_view Device::Version() { return "1.0.4"; }

// screen

void Device::SetScreenSize(int width, int height) {
    State().screenWidth = width;
    State().screenHeight = height;
}

int Device::ScreenWidth() { return State().screenWidth; }
int Device::ScreenHeight() { return State().screenHeight; }

void Device::SetSafeArea(const ScreenRect& area) {
    State().safeArea = area;
    State().safeAreaSet = true;
}

void Device::ClearSafeArea() { State().safeAreaSet = false; }

ScreenRect Device::SafeArea() {
    const DeviceState& state = State();
    if (state.safeAreaSet) return state.safeArea;
    // Computed at each call, so the default follows later changes of screen size, while an area
    // that was set stays as given.
    return {0, 0, static_cast<float>(state.screenWidth), static_cast<float>(state.screenHeight)};
}

// urls

bool Device::OpenURL(std::string_view url) {
    if (!IsAbsoluteUrl(url)) {
        Debug::LogWarning("not opening \"" + std::string(url) + "\": not an absolute URL");
        return false;
    }
    DeviceState& state = State();
    // Recorded before the enabled check, so a disabled opener still leaves the URL to read back. A
    // refused text leaves the previous one in place.
    state.lastOpenedUrl = std::string(url);
    if (!state.openUrlEnabled) return false;
    return SpawnOpener(state.urlOpener, state.lastOpenedUrl);
}

void Device::SetOpenUrlEnabled(bool enabled) { State().openUrlEnabled = enabled; }
void Device::SetUrlOpener(std::string program) { State().urlOpener = std::move(program); }
std::string Device::LastOpenedURL() { return State().lastOpenedUrl; }

// settings

void Device::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
int Device::TargetFrameRate() { return State().targetFrameRate; }
void Device::SetNeverSleep(bool neverSleep) { State().neverSleep = neverSleep; }
bool Device::NeverSleep() { return State().neverSleep; }

// keyboard

void Device::SetKey(Key key, bool down) {
    const auto index = static_cast<size_t>(key);
    // Key::Count equals the array size, so it is ignored here and reads as not pressed below.
    if (index >= State().keyDown.size()) return;
    // Only a change from up to down counts, so repeated reports of a held key add no new press.
    // Releasing does not clear the mark: a key pressed and released within one frame is still
    // seen.
    if (down && !State().keyDown[index]) State().keyWentDown[index] = true;
    State().keyDown[index] = down;
}

bool Device::IsKeyDown(Key key) {
    const auto index = static_cast<size_t>(key);
    return index < State().keyDown.size() && State().keyDown[index];
}

bool Device::KeyWentDown(Key key) {
    const auto index = static_cast<size_t>(key);
    return index < State().keyWentDown.size() && State().keyWentDown[index];
}

void Device::ClearKeyPresses() { State().keyWentDown.fill(false); }

}  // namespace engine
