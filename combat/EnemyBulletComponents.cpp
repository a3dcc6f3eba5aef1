/*
 * Binds each enemy projectile class to a string name, and its tunable members to string keys, in
 * the component registry. EnemyBullet goes in first, on top of BulletBase, with the members its
 * subclasses share. The entries after it name EnemyBullet as their base and list just what they
 * add. No bullet is created here.
 */
#include "combat/EnemyBulletComponents.h"

#include "combat/CurveBullet.h"
#include "combat/EnemyBullet.h"
#include "combat/FireBreathBullet.h"
#include "combat/HealingBullet.h"
#include "combat/MeteorBullet.h"
#include "combat/ReturnBullet.h"
#include "combat/SeekingBullet.h"
#include "combat/SplitBullet.h"
#include "combat/StraightBullet.h"
#include "combat/VenomBullet.h"
#include "combat/WebBullet.h"
#include "combat/ZicZacBullet.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateRef.h"

void RegisterEnemyBulletComponents() {
    using engine::ComponentRegistry;
    // A member added to EnemyBullet for every projectile needs one new Field line here, not one
    // per subclass, because the entries below reach it through Base.
    ComponentRegistry::Register<EnemyBullet>("EnemyBullet")
        .Base<BulletBase>()
        .Field("speed", &EnemyBullet::speed)
        .Field("rotateSpeed", &EnemyBullet::rotateSpeed)
        .Field("rotateDirection", &EnemyBullet::rotateDirection)
        .Field("flyCurve", &EnemyBullet::flyCurve)
        .Field("layerMask", &EnemyBullet::layerMask);
    // Has no fields of its own, but still needs an entry for its name to be known to the registry.
    ComponentRegistry::Register<StraightBullet>("StraightBullet").Base<EnemyBullet>();
    ComponentRegistry::Register<ZicZacBullet>("ZicZacBullet")
        .Base<EnemyBullet>()
        .Field("frequency", &ZicZacBullet::frequency)
        .Field("magnitude", &ZicZacBullet::magnitude);
    // Key and member pointer are independent: renaming the C++ member leaves the key as it is,
    // while changing the key affects the templates that set it.
    ComponentRegistry::Register<CurveBullet>("CurveBullet")
        .Base<EnemyBullet>()
        .Field("randomType", &CurveBullet::randomType)
        .Field("explodeOnHit", &CurveBullet::explodeOnHit)
        .Field("explodeRadius", &CurveBullet::explodeRadius)
        .Field("explosion", &CurveBullet::explosion);
    ComponentRegistry::Register<SeekingBullet>("SeekingBullet")
        .Base<EnemyBullet>()
        .Field("duration", &SeekingBullet::duration);
    ComponentRegistry::Register<SplitBullet>("SplitBullet")
        .Base<EnemyBullet>()
        .Field("count", &SplitBullet::count)
        .Field("timeDelayBeforeSplit", &SplitBullet::timeDelayBeforeSplit)
        .Field("angleSplit", &SplitBullet::angleSplit)
        .Field("fragment", &SplitBullet::fragment);
    ComponentRegistry::Register<MeteorBullet>("MeteorBullet")
        .Base<EnemyBullet>()
        .Field("explosion", &MeteorBullet::explosion);
    // The class's remaining member is left out because it is run-time state: Init overwrites it
    // from lifeTime.
    ComponentRegistry::Register<FireBreathBullet>("FireBreathBullet")
        .Base<EnemyBullet>()
        .Field("particle", &FireBreathBullet::particle)
        .Field("lifeTime", &FireBreathBullet::lifeTime);
    ComponentRegistry::Register<HealingBullet>("HealingBullet").Base<EnemyBullet>();
    ComponentRegistry::Register<ReturnBullet>("ReturnBullet")
        .Base<EnemyBullet>()
        .Field("healOnHit", &ReturnBullet::healOnHit)
        .Field("returnOnAwake", &ReturnBullet::returnOnAwake);
    ComponentRegistry::Register<VenomBullet>("VenomBullet").Base<EnemyBullet>();
    ComponentRegistry::Register<WebBullet>("WebBullet").Base<EnemyBullet>().Field("web", &WebBullet::web);
}
