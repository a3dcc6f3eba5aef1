#pragma once
// Shared set-up of the progression tests: a fresh in-memory save, the shipped tables copied into a throw-away data
// folder (so a test can replace one table), and the three managers created and started in the launcher's order.

#include "ConfigTestSupport.h"
#include "StartupTestSupport.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameHooks.h"
#include "core/GameNotice.h"
#include "core/ui/ConfirmUIPopup.h"
#include "core/ui/PopupManager.h"
#include "core/ui/ScreenFramework.h"
#include "progression/EquipManager.h"
#include "progression/ProgressionHooks.h"
#include "progression/ProgressionScene.h"
#include "progression/TalentManager.h"
#include "progression/UserManager.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace testing_support {

class ProgressionTest : public StartupTest {
protected:
    ProgressionTest() {
        GameHooks::Clear();
        ProgressionHooks::Clear();
        GameConfig::Clear();
        std::filesystem::copy(
            std::filesystem::path(STILLSHOT_SOURCE_DATA_DIR) / "DataCSV", data.Path() / "DataCSV",
            std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
        GameData::Init();
    }
    ~ProgressionTest() override {
        GameHooks::Clear();
        ProgressionHooks::Clear();
        GameConfig::Clear();
        if (!killedSaveDir.empty()) {
            engine::KeyValueStore::SetDefault(engine::KeyValueStore::OpenInMemory());
            std::error_code ignored;
            std::filesystem::remove_all(killedSaveDir, ignored);
        }
    }

    // A new empty save, for the next case of a table.
    static void FreshSave() {
        engine::KeyValueStore::SetDefault(engine::KeyValueStore::OpenInMemory());
        GameData::Init();
    }
    // Replaces one shipped table ("GeneralConfig") before Start.
    void WriteTable(std::string_view name, std::string_view text) const {
        data.Write("DataCSV/" + std::string(name), text);
    }
    // Loads the tables and starts the managers as the launcher does. `returning` marks the save as one that has
    // started before (no start values and no starting item; account level 1 and hero 1 unless the test set them).
    void Start(bool returning = false) {
        if (returning) {
            User().userStatus = 1;
            if (User().level == 0) User().level = 1;
            if (Hero().id == 0) Hero().SetDefaultHero(1);
        }
        GameConfig::Init();
        ASSERT_TRUE(GameConfig::IsInitialized());
        scene.CreateGameObject("UserManager").AddComponent<UserManager>();
        scene.CreateGameObject("TalentManager").AddComponent<TalentManager>();
        scene.CreateGameObject("EquipManager").AddComponent<EquipManager>();
        UserManager::Instance().Init();
        TalentManager::Instance().Init();
        EquipManager::Instance().Init();
    }

    // The foundation's screens (the gem top-up dialog, the short message) and the wallet behind its gem slots.
    void BuildDialogs() {
        RegisterProgression();
        BuildScreenFramework(scene);
    }
    // Confirms the open gem top-up dialog.
    static void ConfirmTopUp() {
        ConfirmUIPopup* topUp = PopupManager::Get<ConfirmUIPopup>();
        ASSERT_NE(topUp, nullptr);
        ASSERT_TRUE(topUp->IsOpen());
        topUp->OnConfirm();
    }

    static Data::User& User() { return *GameData::Load<Data::User>(); }
    static Data::Equip& Equip() { return *GameData::Load<Data::Equip>(); }
    static Data::Hero& Hero() { return *GameData::Load<Data::Hero>(); }
    static Data::Talent& Talent() { return *GameData::Load<Data::Talent>(); }
    static UserManager& Wallet() { return UserManager::Instance(); }
    static TalentManager& Talents() { return TalentManager::Instance(); }
    static EquipManager& Inventory() { return EquipManager::Instance(); }

    // The record as the store holds it now.
    template <class T>
    static T Stored() {
        T stored;
        std::string error;
        const std::string key = GameData::KeyOf(typeid(T));
        EXPECT_TRUE(RecordJson::Read(Store().GetString(key), stored, error)) << key << ": " << error;
        return stored;
    }

    // Runs `purchase` in a child process on a save file, kills the child right after it, and opens that save as
    // the game's store again; false (with a test failure) when the child did not get as far as the kill.
    bool KilledRightAfter(const std::function<bool()>& purchase) {
        char pattern[] = "/tmp/stillshot-progression-XXXXXX";
        if (!::mkdtemp(pattern)) return false;
        killedSaveDir = pattern;
        const std::filesystem::path file = killedSaveDir / "save.db";
        GameConfig::Init();  // parsed here, so the child only buys
        const pid_t child = ::fork();
        if (child == 0) {
            auto opened = engine::KeyValueStore::Open(file);
            if (!opened) ::_exit(1);
            engine::KeyValueStore::SetDefault(std::move(opened.store));
            GameData::Init();
            if (!purchase()) ::_exit(3);
            ::raise(SIGKILL);
            ::_exit(2);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            ADD_FAILURE() << "the child did not get as far as the kill";
            return false;
        }
        auto reopened = engine::KeyValueStore::Open(file);
        if (!reopened) {
            ADD_FAILURE() << reopened.error;
            return false;
        }
        engine::KeyValueStore::SetDefault(std::move(reopened.store));
        GameData::Init();
        return true;
    }

    TempDataDir data;
    std::filesystem::path killedSaveDir;
};

}  // namespace testing_support
