/*
 * Runs the registration function of each subsystem in one fixed order, starting with the core and
 * combat component types. The services step runs only for PlatformServices::Desktop.
 */
#include "app/WholeGame.h"

#include "combat/CombatComponents.h"
#include "combat/CombatScene.h"
#include "core/CoreComponents.h"
#include "core/GameScene.h"
#include "core/ui/ScreenFramework.h"
#include "enemies/EnemyComponents.h"
#include "home/HomeScene.h"
#include "home/RewardScreens.h"
#include "progression/ProgressionScene.h"
#include "run/RunScene.h"
#include "services/ServicesStartup.h"
#if STILLSHOT_DEV_TOOLS
#include "run/dev/DevToolsScene.h"
#endif

namespace app {

void RegisterWholeGame(PlatformServices services) {
    RegisterCoreComponents();
    RegisterCombatComponents();
    RegisterCoreStartup();
    RegisterScreenFramework();
    if (services == PlatformServices::Desktop) RegisterServicesStartup();
    RegisterProgression();
    RegisterRewardScreens();
    RegisterCombatScene();
    RegisterRun();
    RegisterEnemyComponents();
    RegisterHome();
#if STILLSHOT_DEV_TOOLS
    // Guarded by the same macro as the include above, which brings in the developer tools' header.
    RegisterDevTools();
#endif
}

}  // namespace app
