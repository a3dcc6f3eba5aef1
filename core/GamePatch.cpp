#include "core/GamePatch.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "engine/platform/KeyValueStore.h"

void GamePatch::Init() { FixTutorialForOldUser(); }

void GamePatch::FixTutorialForOldUser() {
    Data::User* user = GameData::Load<Data::User>();
    Data::Tutorial* tutorial = GameData::Load<Data::Tutorial>();
    if (!user || !tutorial) return;
    engine::KeyValueStore& store = engine::KeyValueStore::Default();

    // A first start: no profile yet, so nothing to migrate.
    if (user->userStatus < 0) {
        (void)store.SetString(tutorialMarkerKey, "");
        return;
    }
    // A profile from before the marker: the pages open; the flags reach the store with the next save-all.
    if (!store.HasKey(tutorialMarkerKey)) {
        tutorial->unlockEquip = true;
        tutorial->unlockTalent = true;
        return;
    }
    if (tutorial->unlockEquip && tutorial->unlockTalent) (void)store.DeleteKey(tutorialMarkerKey);
}
