#include "engine/platform/Device.h"

#include "engine/core/Debug.h"
#include "engine/platform/SaveFolder.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <regex>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::ScopedEnv;
using test::TempDir;
using test::WriteFile;

TEST(Device, LanguageFollowsTheLocaleEnvironment) {
    // In these fields nullopt means that the variable is not set, which is a different case from
    // an empty string.
    struct Case {
        std::optional<std::string> lcAll, lcMessages, lang;
        SystemLanguage expected;
    };
    // The language part alone decides: codeset and modifier suffixes, a missing region and letter
    // case make no difference, so "EN_us.utf8" gives English. A language outside the supported
    // set, such as "de", gives Unknown.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "zh_CN.UTF-8", SystemLanguage::Chinese},
        {std::nullopt, std::nullopt, "pt_BR.UTF-8", SystemLanguage::Portuguese},
        {std::nullopt, std::nullopt, "ko_KR", SystemLanguage::Korean},
        {std::nullopt, std::nullopt, "ja", SystemLanguage::Japanese},
        {std::nullopt, std::nullopt, "ru_RU.KOI8-R", SystemLanguage::Russian},
        {std::nullopt, std::nullopt, "es_ES@euro", SystemLanguage::Spanish},
        {std::nullopt, std::nullopt, "vi_VN.UTF-8", SystemLanguage::Vietnamese},
        {std::nullopt, std::nullopt, "EN_us.utf8", SystemLanguage::English},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", SystemLanguage::Unknown},
        {std::nullopt, std::nullopt, "C.UTF-8", SystemLanguage::Unknown},
        {std::nullopt, std::nullopt, "POSIX", SystemLanguage::Unknown},
        {std::nullopt, std::nullopt, std::nullopt, SystemLanguage::Unknown},
        // LC_ALL wins over LC_MESSAGES, which wins over LANG; empty values are skipped.
        {"ja_JP.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8", SystemLanguage::Japanese},
        {std::nullopt, "ru_RU.UTF-8", "en_US.UTF-8", SystemLanguage::Russian},
        {"", "", "vi_VN", SystemLanguage::Vietnamese},
    };
    // All three variables are controlled in each pass, so the machine's own locale cannot leak in.
    // The language has to be worked out again on each call, since the expected answer changes
    // within one process.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang.value_or("(unset)"));
        const ScopedEnv lcAll("LC_ALL", c.lcAll);
        const ScopedEnv lcMessages("LC_MESSAGES", c.lcMessages);
        const ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Device::Language(), c.expected);
    }
    EXPECT_EQ(Device::LanguageName(SystemLanguage::Vietnamese), "Vietnamese");
    EXPECT_EQ(Device::LanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST(Device, IdentifierIsMadeOnceAndKeptInTheSaveFolder) {
    TempDir dir;
    SaveFolder::SetSaveDir(dir / "saves");
    const std::string first = Device::UniqueIdentifier();
    // The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    const std::regex version4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(first, version4)) << first;
    EXPECT_EQ(Device::UniqueIdentifier(), first);
    EXPECT_EQ(ReadFile(dir / "saves/device_id"), first + "\n");

    // Another start reads what an earlier one stored.
    WriteFile(dir / "other/device_id", "stored-by-an-earlier-start\n");
    // The identifier must follow the folder; one cached from the first folder would fail here.
    // Stored text is returned without its newline and need not look like a UUID.
    SaveFolder::SetSaveDir(dir / "other");
    EXPECT_EQ(Device::UniqueIdentifier(), "stored-by-an-earlier-start");

    // Another device (save folder) gets another identifier.
    SaveFolder::SetSaveDir(dir / "third");
    EXPECT_NE(Device::UniqueIdentifier(), first);
    // An empty path removes the override, so later tests do not use a folder that belongs to this
    // one.
    SaveFolder::SetSaveDir({});
}

TEST(Device, UnreadableIdentifierIsReplaced) {
    TempDir dir;
    SaveFolder::SetSaveDir(dir.Path());
    // The space after the second escape ends it; without it, the letters b, a and d would be read
    // as more hex digits. The length counts two control bytes, the space and three letters.
    WriteFile(dir / "device_id", std::string("\x01\x02 bad", 6));
    const Debug::ScopedSilence silence;
    const std::string made = Device::UniqueIdentifier();
    // 32 hex digits and 4 hyphens make 36 characters, so the bad content was not returned.
    EXPECT_EQ(made.size(), 36u);
    EXPECT_EQ(Device::UniqueIdentifier(), made);
    SaveFolder::SetSaveDir({});
}

TEST(Device, ScreenAndSafeAreaDefaultToTheReferenceSize) {
    EXPECT_EQ(Device::ScreenWidth(), 720);
    EXPECT_EQ(Device::ScreenHeight(), 1280);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 0, 720, 1280}));
    Device::SetScreenSize(1080, 1920);
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
    // An area set by hand stays as it is when the screen size changes. It is not clamped either:
    // 40 + 1800 = 1840 reaches past the new height of 1280 and is still returned.
    Device::SetSafeArea({0, 40, 1080, 1800});
    Device::SetScreenSize(720, 1280);
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 40, 1080, 1800}));
    // From here the safe area follows the screen again, which also restores the defaults for other
    // tests.
    Device::ClearSafeArea();
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{0, 0, 720, 1280}));
}

// Two separate states are kept for a key: whether it is held, and whether it went down since the
// last clear. Clearing touches only the second, so a held key stays down.
TEST(Device, KeyPressesLastUntilCleared) {
    Device::SetKey(Key::I, true);
    EXPECT_TRUE(Device::IsKeyDown(Key::I));
    EXPECT_TRUE(Device::KeyWentDown(Key::I));
    Device::SetKey(Key::I, true);  // key repeat is not a new press
    Device::ClearKeyPresses();
    EXPECT_TRUE(Device::IsKeyDown(Key::I));
    EXPECT_FALSE(Device::KeyWentDown(Key::I));
    // pressed and released within one frame: still a press of that frame
    Device::SetKey(Key::F5, true);
    // The release ends the held state but must not erase the press, or a quick tap between two
    // frames would be lost.
    Device::SetKey(Key::F5, false);
    EXPECT_FALSE(Device::IsKeyDown(Key::F5));
    EXPECT_TRUE(Device::KeyWentDown(Key::F5));
    Device::SetKey(Key::I, false);
    Device::ClearKeyPresses();
    EXPECT_FALSE(Device::KeyWentDown(Key::F5));
    EXPECT_FALSE(Device::IsKeyDown(Key::Escape));
}

// The opener is replaced by a script that records its arguments, one per line.
TEST(Device, OpenUrlPassesTheUrlAsOneArgumentWithoutAShell) {
    TempDir dir;
    const fs::path script = dir / "opener.sh";
    const fs::path record = dir / "args.txt";
    // The script writes to a temporary name and renames it when finished, so the wait below never
    // sees a half-written record.
    WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record.string() +
                          ".tmp\"\n"
                          "mv \"" +
                          record.string() + ".tmp\" \"" + record.string() + "\"\n");
    // The script needs the execute bit to be started as a program.
    fs::permissions(script, fs::perms::owner_all);
    Device::SetUrlOpener(script.string());
    Device::SetOpenUrlEnabled(true);

    // A shell would split this at the space and the semicolon, run the touch command and expand
    // the substitutions. Passed as a single argument, it reaches the record unchanged on one line.
    const std::string url = "https://example.invalid/a b?x=1;touch " + (dir / "pwned").string() + "&y=$(id)`id`";
    ASSERT_TRUE(Device::OpenURL(url));
    EXPECT_EQ(Device::LastOpenedURL(), url);
    // OpenURL may return before the opener has finished, so the record is polled for up to ten
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ReadFile(record), url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));

    // Not URLs: refused before anything starts (a leading "-" would read as an option of the opener).
    const Debug::ScopedSilence silence;
    // Besides the leading dash, these cover an empty string, a missing scheme, a scheme that
    // starts with a digit, a space inside the scheme and a line break.
    for (const char* bad : {"--version", "", "no scheme", "1http://x", "ht tp://x", "http://x\nrm -rf /"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Device::OpenURL(bad));
    }
    // A refused string does not replace the last opened URL.
    EXPECT_EQ(Device::LastOpenedURL(), url);

    // Disabled (tests, headless): remembered, not started.
    Device::SetOpenUrlEnabled(false);
    // The result is false because nothing was started, yet the URL is still recorded.
    EXPECT_FALSE(Device::OpenURL("market://details?id=com.stillshot.game"));
    EXPECT_EQ(Device::LastOpenedURL(), "market://details?id=com.stillshot.game");
    Device::SetUrlOpener("xdg-open");
}

TEST(SaveFolder, FollowsTheDataHomeAndCanBeOverridden) {
    TempDir dir;
    // Points the home folder at the temporary one, so the default path never touches the real
    // home.
    const ScopedEnv home("HOME", dir.Path().string());
    {
        const ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").string());
        EXPECT_EQ(SaveFolder::SaveDir(), dir / "xdg/stillshot");
        EXPECT_TRUE(fs::is_directory(dir / "xdg/stillshot"));
    }
    {
        // The XDG rules accept only absolute paths here, so a relative value falls back to the
        // folder under HOME.
        const ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(SaveFolder::DefaultSaveDir(), dir / ".local/share/stillshot");
    }
    {
        const ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(SaveFolder::SaveDir(), dir / ".local/share/stillshot");
        // The override wins over the default, and its missing parent folders are created too.
        SaveFolder::SetSaveDir(dir / "cli/saves");
        EXPECT_EQ(SaveFolder::SaveDir(), dir / "cli/saves");
        EXPECT_TRUE(fs::is_directory(dir / "cli/saves"));
        SaveFolder::SetSaveDir({});
        EXPECT_EQ(SaveFolder::SaveDir(), dir / ".local/share/stillshot");
    }
}

}  // namespace
}  // namespace engine
