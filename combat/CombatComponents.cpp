/*
 * Tells the component registry which combat classes exist, under which names, and which of their
 * members a template can set. Engine and core registrations come first, then the ability
 * catalogue, then combat's own classes, with the enemy-bullet and hero groups left to their own
 * functions. A derived class names its base through Base, so the base's fields are listed once. A
 * member without a Field entry is left to code, such as CameraController's mainCamera, which
 * BuildCombatScene assigns.
 */
#include "combat/CombatComponents.h"

#include "combat/AttackBehaviour.h"
#include "combat/BulletBase.h"
#include "combat/CameraController.h"
#include "combat/CharacterAnimationController.h"
#include "combat/EnemyBulletComponents.h"
#include "combat/EntityBase.h"
#include "combat/HPChangeLabel.h"
#include "combat/HPSliderBase.h"
#include "combat/HPSliderHero.h"
#include "combat/HeroComponents.h"
#include "combat/Joystick.h"
#include "combat/MeleeDetection.h"
#include "combat/PlayerBullet.h"
#include "combat/SecondBullet.h"
#include "combat/SliderBase.h"
#include "combat/TargetManager.h"
#include "combat/abilities/AbilityCatalogue.h"
#include "core/CoreComponents.h"
#include "core/ui/ScreenFramework.h"
#include "core/ui/UISlider.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void RegisterCombatComponents() {
    using engine::ComponentRegistry;
    // what combat templates are made of
    engine::RegisterNavigationComponents();  // with the physics components
    engine::RegisterRenderComponents();
    engine::RegisterAnimationComponents();
    RegisterCoreComponents();
    RegisterCoreUIComponents();
    // the ability classes the ability table names
    AbilityCatalogue::Register();

    // The entity model: kind, anchors and masks, set on each entity's template.
    ComponentRegistry::Register<EntityBase>("EntityBase")
        .Field("unitType", &EntityBase::unitType)
        .Field("moveType", &EntityBase::moveType)
        .Field("isFly", &EntityBase::isFly)
        .Field("isMelee", &EntityBase::isMelee)
        .Field("isBoss", &EntityBase::isBoss)
        .Field("healthBarHolder", &EntityBase::healthBarHolder)
        .Field("targetLayerMask", &EntityBase::targetLayerMask)
        .Field("obstacleMask", &EntityBase::obstacleMask)
        .Field("bulletId", &EntityBase::bulletId)
        .Field("baseAttackSpeed", &EntityBase::baseAttackSpeed)
        .Field("aimScaler", &EntityBase::aimScaler)
        .Field("bulletPosition", &EntityBase::bulletPosition)
        .Field("attackSoundId", &EntityBase::attackSoundId);
    // Without a Field entry the registry learns only the class and its name, so no member of it is
    // offered to templates.
    ComponentRegistry::Register<CharacterAnimationController>("CharacterAnimationController");
    ComponentRegistry::Register<MeleeDetection>("MeleeDetection").Field("targetTag", &MeleeDetection::targetTag);
    // This goes to the animator's hook registry, not the component registry. The name is the
    // class's own constant, so the registration follows when that constant changes.
    engine::StateMachineBehaviours::Register<AttackBehaviour>(AttackBehaviour::behaviourName);

    // Input and targeting.
    ComponentRegistry::Register<Joystick>("Joystick")
        .Field("joystick", &Joystick::joystick)
        .Field("knob", &Joystick::knob)
        .Field("arc", &Joystick::arc)
        .Field("pinPosition", &Joystick::pinPosition);
    // Only aim is exposed to templates; whatever else the manager holds has to be filled by code.
    ComponentRegistry::Register<TargetManager>("TargetManager").Field("aim", &TargetManager::aim);

    // Projectiles: the base's template fields, inherited by every projectile class.
    ComponentRegistry::Register<BulletBase>("BulletBase")
        .Field("root", &BulletBase::root)
        .Field("rotate", &BulletBase::rotate)
        .Field("trail", &BulletBase::trail);
    RegisterEnemyBulletComponents();
    // Base<BulletBase> brings in root, rotate and trail, so only the members beyond those are
    // listed. A field added to the BulletBase entry above reaches this class without another line
    // here.
    ComponentRegistry::Register<PlayerBullet>("PlayerBullet")
        .Base<BulletBase>()
        .Field("speed", &PlayerBullet::speed)
        .Field("rotateSpeed", &PlayerBullet::rotateSpeed)
        .Field("rotateDirection", &PlayerBullet::rotateDirection)
        .Field("knockbackForce", &PlayerBullet::knockbackForce);
    // speed is not among the fields registered for BulletBase, so each projectile class that has
    // one lists it itself.
    ComponentRegistry::Register<SecondBullet>("SecondBullet")
        .Base<BulletBase>()
        .Field("speed", &SecondBullet::speed)
        .Field("layerMask", &SecondBullet::layerMask);

    // Feedback.
    ComponentRegistry::Register<HPSliderBase>("HPSliderBase")
        .Field("fillBarHealth", &HPSliderBase::fillBarHealth)
        .Field("fillBarBehind", &HPSliderBase::fillBarBehind);
    // The hero's bar takes fillBarHealth and fillBarBehind from the base entry and adds only its
    // line size and label.
    ComponentRegistry::Register<HPSliderHero>("HPSliderHero")
        .Base<HPSliderBase>()
        .Field("healthPerLine", &HPSliderHero::healthPerLine)
        .Field("labelHealth", &HPSliderHero::labelHealth);
    ComponentRegistry::Register<HPChangeLabel>("HPChangeLabel")
        .Field("label", &HPChangeLabel::label)
        .Field("lifetime", &HPChangeLabel::lifetime)
        .Field("alphaCurve", &HPChangeLabel::alphaCurve);
    ComponentRegistry::Register<SliderBase>("SliderBase")
        .Field("sliderMinWidth", &SliderBase::sliderMinWidth)
        .Field("sliderMaxWidth", &SliderBase::sliderMaxWidth)
        .Field("slider", &SliderBase::slider);
    // BuildCombatScene also reads offset, to place the rig of a controller it makes in code, so
    // the member's default value matters as well as a template's.
    ComponentRegistry::Register<CameraController>("CameraController")
        .Field("shakeAmount", &CameraController::shakeAmount)
        .Field("screenWidthFixed", &CameraController::screenWidthFixed)
        .Field("offset", &CameraController::offset);

    // The hero's group comes last, after the entity, projectile and slider classes above have been
    // registered.
    RegisterHeroComponents();
}
