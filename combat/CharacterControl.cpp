/*
 * Drives the hero from joystick input to death and revival. Standing still with a target plays the
 * attack state; entering it fires a volley, and leaving it checks the target and plays it again,
 * so the animation keeps the loop going. Hits, heals and ability installs all run Recalculate,
 * which turns stats and lost health into the values combat reads. Initiallize has to come first,
 * since dragging, moving and shooting need the helpers it builds. Death leads to a delayed
 * AfterDeath, which either starts the revive routine or reports the final death.
 */
#include "combat/CharacterControl.h"

#include "combat/CameraController.h"
#include "combat/CharacterAnimationController.h"
#include "combat/CombatHooks.h"
#include "combat/DamagePipeline.h"
#include "combat/HPSliderBase.h"
#include "combat/HeroHooks.h"
#include "combat/ITarget.h"
#include "combat/Joystick.h"
#include "combat/MoveControl.h"
#include "combat/Target.h"
#include "combat/WeaponControl.h"
#include "combat/abilities/ElementAbilities.h"
#include "core/ConfigAbility.h"
#include "core/ConfigRun.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "core/GameUpdate.h"
#include "core/MonoUtil.h"
#include "core/ObjectPool.h"
#include "core/Rounding.h"
#include "engine/animation/Animator.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "progression/TalentManager.h"

#include <algorithm>
#include <cmath>
#include <string>

CharacterControl::CharacterControl() = default;
CharacterControl::~CharacterControl() = default;

const engine::GameObject* CharacterControl::GetBulletByID(int id) {
    const auto* table = GameConfig::Get<Config::Bullet>();
    const Config::BulletBase* row = table ? table->GetData(id) : nullptr;
    // A missing table ends here as well: both cases are logged and give null.
    if (!row) {
        engine::Debug::LogError("the bullet table has no row " + std::to_string(id));
        return nullptr;
    }
    return GetBulletByName(row->name);
}

// ---- set-up

void CharacterControl::OnInit() {
    Initiallize();
    const int player = engine::Layers::NameToLayer("Player");
    for (const char* other : {"Obstacle", "Water"}) {
        const int layer = engine::Layers::NameToLayer(other);
        // False means do not ignore: it turns collisions between the hero and these layers on
        // again if they had been switched off. A layer name that is not found is skipped.
        if (player >= 0 && layer >= 0) engine::Physics::IgnoreLayerCollision(player, layer, false);
    }
}

void CharacterControl::InitStats(const Stats& baseStat) {
    stats = baseStat;
    abilityShares.clear();
    // The percent share is integer arithmetic and truncates: hp 605 with 15 percent gives 605 +
    // 9075 / 100 = 695. It raises the starting health only; stats.hp keeps 605.
    health = static_cast<float>(stats.hp.baseValue + stats.hp.baseValue * stats.hpPercent.baseValue / 100);
}

void CharacterControl::Initiallize() {
    EntityBase::Initiallize();
    isDead = false;
    isMoving = false;
    if (CameraController* camera = GameMaster::cameraController.Get()) camera->target = &transform();
    BindAttackBehaviours();

    // the weapon: its model, the animator's weapon set, the bullet row
    if (engine::Animator* own = animator.Get()) own->SetInteger("WeaponID", weaponID);
    SetWeapon(weaponID);
    // Bullet rows run one ahead of weapon ids: weapon 3 fires bullet 4.
    bulletId = weaponID + 1;

    currentMoveSpeed = MoveSpeed();
    // A repeated set-up replaces both helpers, and the volley settings Recalculate wrote into the
    // old weaponControl are gone until it runs again.
    moveControl = std::make_unique<MoveControl>(*this);
    engine::GameObject* firePoint = bulletPosition.Get();
    weaponControl = std::make_unique<WeaponControl>(*this, firePoint ? &firePoint->transform() : nullptr);

    if (Joystick* pad = HeroHooks::GetJoystick()) Subscribe(*pad);
    InitHpSlider();
    SetAttackSpeed();
}

void CharacterControl::SetWeapon(int id) {
    for (std::size_t i = 0; i < listWeaponSlot.size(); ++i) {
        engine::Transform* slot = listWeaponSlot[i].Get();
        if (!slot || slot->childCount() == 0) continue;
        // Slot index i holds the model of weapon i + 1, so id 3 shows slot 2 and hides the models
        // in the other slots. An id outside the range hides them all.
        slot->GetChild(0)->gameObject().SetActive(static_cast<int>(i) + 1 == id);
    }
}

void CharacterControl::InitHpSlider() {
    // Also called on revival, because Dead gives the bar back to the pool.
    sliderBase = CombatHooks::GetHpSliderHero(HealthBarAnchor());
    UpdateHp();
}

void CharacterControl::SetAttackSpeed() {
    // The percent is the whole rate, not an increase: 100 with a fury share of 10 gives 1.1 times
    // baseAttackSpeed.
    attackSpeed = baseAttackSpeed * static_cast<float>(stats.attackSpeedPercent.baseValue + furyPercent_) / 100.0f;
    float shown = attackSpeed;
    // The room boost goes only into the number handed to the animator, and attackSpeed stays
    // without it. Calling this again after the window has ended is therefore enough to take the
    // boost away.
    if (engine::Time::time() < roomBoostUntil_) shown += attackSpeed * static_cast<float>(roomBoostPercent) / 100.0f;
    if (CombatHooks::IsGodMode()) shown *= 20;
    if (engine::Animator* own = animator.Get()) own->SetFloat("AttackSpeed", shown);
}

void CharacterControl::Subscribe(Joystick& pad) {
    // Leaves the earlier joystick first, so a change of joystick does not keep the hero listening
    // to two.
    Unsubscribe();
    joystick_ = &pad;
    pad.onJoystickPressed.AddUnique({this, &CharacterControl::OnJoystickPressed});
    pad.onJoystickDrag.AddUnique({this, &CharacterControl::OnJoystickDrag});
    pad.onJoystickRelease.AddUnique({this, &CharacterControl::OnJoystickRelease});
}

void CharacterControl::Unsubscribe() {
    Joystick* pad = joystick_.Get();
    if (!pad) return;
    pad->onJoystickPressed.Remove({this, &CharacterControl::OnJoystickPressed});
    pad->onJoystickDrag.Remove({this, &CharacterControl::OnJoystickDrag});
    pad->onJoystickRelease.Remove({this, &CharacterControl::OnJoystickRelease});
    joystick_ = nullptr;
}

void CharacterControl::OnDestroy() {
    Unsubscribe();
    // The update list holds a callback bound to this object, which must be gone before the object
    // is.
    GameUpdate::RemoveUpdate({this, &CharacterControl::OrbitStep});
}

// ---- the joystick

void CharacterControl::OnJoystickPressed() {
    if (isDead) return;
    // Raised before the clip changes: leaving the attack state leads to OnEndAttack, which would
    // start the next attack if the hero did not count as moving.
    isMoving = true;
    if (CharacterAnimationController* glue = characterAnimationController.Get()) glue->PlayAnimation("Run");
}

void CharacterControl::OnJoystickDrag(engine::Vector2 dir) {
    if (isDead || !moveControl) return;
    moveControl->SetDirection(dir);
    moveControl->SetRotate(dir, true);
    // Searching at each drag keeps the target and the aim current while the hero runs, though
    // Attack refuses to fire until the stick is released.
    FindTarget();
}

void CharacterControl::OnJoystickRelease() {
    if (isDead || !moveControl) return;
    // Has to be lowered before Attack below, which returns at once for a moving hero.
    isMoving = false;
    moveControl->SetDirection({0, 0});
    if (GetTarget() && Target::Exist() && !CombatHooks::ListMonster().empty()) {
        FindTarget();
        if (GetTarget() && Target::Exist()) Attack();
        // Returns even when the new search came up empty, without playing Idle; FixedUpdate then
        // goes on looking for a target.
        return;
    }
    if (CharacterAnimationController* glue = characterAnimationController.Get()) glue->PlayAnimation("Idle");
}

// ---- each physics step

void CharacterControl::FixedUpdate() {
    // Runs before the death test, so that windows also expire, and their visual goes off, while
    // the hero is dead.
    RefreshInvincible();
    if (isDead || !moveControl) return;
    moveControl->Move();
    StarStep();
    // Only for a hero without a target. With one, OnEndAttack carries the loop on, and calling
    // Attack here at each step would restart the clip again and again.
    if (!GetTarget() && Target::Exist()) {
        FindTarget();
        if (GetTarget() && Target::Exist()) Attack();
    }
    if (!GetTarget() && CombatHooks::ListMonster().empty() && !isMoving) {
        if (CharacterAnimationController* glue = characterAnimationController.Get()) glue->PlayAnimation("Idle");
    }
}

void CharacterControl::StarStep() {
    const float now = engine::Time::time();
    if (starRunning_) {
        if (IsInvulnerable(Invulnerability::Star)) return;
        starRunning_ = false;
        // The pause counts from the end of the window, so one full cycle lasts about starWindow
        // plus starPause. If the perk goes away during a window, that window still runs out.
        tempTime = now;
        return;
    }
    if (abilityStats.invincibilityStar != 1 || now - tempTime <= starPause) return;
    starRunning_ = true;
    StartInvulnerability(Invulnerability::Star, starWindow);
}

// ---- invulnerability windows

void CharacterControl::StartInvulnerability(Invulnerability source, float seconds) {
    // Each source has its own end time, so a short window cannot cut a longer one from another
    // source: with Star ending at 10 and Revive at 12 the hero stays invulnerable until 12.
    // Starting the same source again replaces its end, even with an earlier one.
    invulnerableUntil_[static_cast<std::size_t>(source)] = engine::Time::time() + seconds;
    RefreshInvincible();
}

bool CharacterControl::IsInvulnerable(Invulnerability source) const {
    return engine::Time::time() < invulnerableUntil_[static_cast<std::size_t>(source)];
}

void CharacterControl::RefreshInvincible() {
    const float now = engine::Time::time();
    // Derived anew from the end times at each call, so a value written to invincible directly
    // lasts only until the next refresh. To grant protection, open a window instead.
    invincible =
        std::any_of(invulnerableUntil_.begin(), invulnerableUntil_.end(), [now](float until) { return now < until; });
    if (engine::GameObject* shown = invincibleStartObject.Get(); shown && shown->activeSelf() != invincible) {
        shown->SetActive(invincible);
    }
}

void CharacterControl::InvincibleAfterRevive(float second) { StartInvulnerability(Invulnerability::Revive, second); }

// ---- targeting and the attack loop

ITarget* CharacterControl::GetTarget() const { return dynamic_cast<ITarget*>(target_.Get()); }

// Kept as a component reference and cast back in GetTarget. A null target, or one that is not a
// component, is stored as no target.
void CharacterControl::SetTarget(ITarget* value) { target_ = dynamic_cast<engine::Component*>(value); }

// Null means that no entity belongs to the target. The targeting code takes that as nothing to
// check for death, so such a target can still be aimed at.
EntityBase* CharacterControl::EntityOf(ITarget* target) {
    if (!target) return nullptr;
    if (auto* entity = dynamic_cast<EntityBase*>(target)) return entity;
    engine::Transform* at = target->target();
    return at ? at->gameObject().GetComponentInParent<EntityBase>(true) : nullptr;
}

bool CharacterControl::IsTargetVisible(const engine::Transform& t) const {
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = t.position() - from;
    const float distance = glm::length(to);
    // At zero distance there is no direction, and the division below would fail.
    if (distance <= 0) return true;
    engine::RaycastHit hit;
    // The cast ends at the target, so an obstacle behind it does not hide it. Its width means that
    // a gap narrower than the sphere does not count as a clear view.
    return !engine::Physics::SphereCast(from, sightRadius, to / distance, hit, distance, obstacleMask.value);
}

void CharacterControl::FindTarget() {
    if (isDead) return;
    // Stored before the checks, so when nothing is found the old target is already dropped by the
    // early return.
    SetTarget(Target::FindNearest(transform().position()));
    ITarget* found = GetTarget();
    if (!found) return;
    engine::Transform* at = found->target();
    // The nearest target may be behind a wall. The search for one in view then takes over and
    // replaces it; a target without a transform is handled the same way.
    if (!at || !IsTargetVisible(*at)) {
        FindVisibleTargets();
        return;
    }
    const EntityBase* entity = EntityOf(found);
    if (!entity || !entity->IsDead()) Target::Aim(found);
}

void CharacterControl::FindVisibleTargets() {
    visibleTargets_.clear();
    const engine::Vector3 at = transform().position();
    // the monsters in view, into a list reused by every search (nothing in the loop searches again)
    static std::vector<engine::Collider*> inView;
    engine::Physics::OverlapSphereNonAlloc(at, viewRadius, inView, engine::Layers::GetMask({"Enemy", "FlyEnemy"}));
    for (engine::Collider* collider : inView) {
        EntityBase* entity = collider->gameObject().GetComponentInParent<EntityBase>(true);
        if (!entity || entity->IsDead() || !IsTargetVisible(entity->transform())) continue;
        engine::Transform* t = &entity->transform();
        // One entity can own several colliders; it is entered once however many of them the sphere
        // touches.
        if (std::find(visibleTargets_.begin(), visibleTargets_.end(), t) == visibleTargets_.end()) {
            visibleTargets_.push_back(t);
        }
    }
    // With nothing in view the hero falls back to the nearest target, even one behind an obstacle,
    // instead of having none.
    if (visibleTargets_.empty()) {
        AimNearest();
        return;
    }
    SetTarget(Target::FindTargetInView(visibleTargets_, at));
    ITarget* found = GetTarget();
    const EntityBase* entity = EntityOf(found);
    if (found && (!entity || !entity->IsDead())) Target::Aim(found);
    // The list only serves this search; emptying it keeps no transforms of monsters that may soon
    // be gone.
    visibleTargets_.clear();
}

void CharacterControl::AimNearest() {
    SetTarget(Target::FindNearest(transform().position()));
    ITarget* found = GetTarget();
    const EntityBase* entity = EntityOf(found);
    if (found && (!entity || !entity->IsDead())) Target::Aim(found);
}

void CharacterControl::FaceTarget() {
    ITarget* found = GetTarget();
    engine::Transform* at = found ? found->target() : nullptr;
    if (!at || !moveControl) return;
    const engine::Vector3 to = at->position() - transform().position();
    // Directly above or below the target there is no heading to turn to, so the hero keeps the one
    // it has.
    if (to.x == 0 && to.z == 0) return;
    moveControl->SetRotate({to.x, to.z}, true);
}

void CharacterControl::Attack() {
    if (isMoving) return;
    FaceTarget();
    // Playing from time 0 restarts the state even when it is the current one, so the loop can
    // follow one attack with another. The volley itself comes from the state's entry, through
    // OnEnterAttack.
    if (engine::Animator* own = animator.Get()) own->Play("Attack", 0, 0);
}

void CharacterControl::ShootBullet() {
    // Faces the target once more, as it may have moved since Attack asked for the state.
    FaceTarget();
    if (weaponControl) weaponControl->Attack(stats.multishot.baseValue > 0 ? -10 : 0);
    if (engine::ParticleSystem* wave = attackWaveParticle.Get()) wave->Play();
    CombatHooks::PlaySound(attackSoundId);
}

void CharacterControl::OnEnterAttack() {
    if (isDead) return;
    ShootBullet();
}

void CharacterControl::OnEndAttack() {
    if (isMoving || isDead || !GetTarget()) return;
    ITarget* current = GetTarget();
    const EntityBase* entity = EntityOf(current);
    engine::Transform* at = current->target();
    // The current target is kept while it is alive, visible and in the line of sight, so a nearer
    // monster does not draw the fire away between volleys.
    if ((entity && entity->IsDead()) || !current->IsVisible() || !at || !IsTargetVisible(*at)) {
        SetTarget(nullptr);
        FindTarget();
    }
    // With no target the loop stops here, and FixedUpdate starts it again once one is found.
    if (GetTarget() && Target::Exist()) Attack();
}

// ---- damage intake

void CharacterControl::TakeDamage(int damage, HitSource hitSource, HitType /*hitType*/, EntityBase* sourceDamage,
                                  bool /*animation*/) {
    if (isDead) return;
    // A window may have ended since the last physics step, and the flag is about to decide this
    // hit.
    RefreshInvincible();
    // Comes before the defence is worked out, so the attacker is frozen even when the hit is
    // dodged or meets an invulnerable hero.
    if (abilityStats.freezeEnemiesWhoHitYou > 0 && sourceDamage) {
        ElementAbilities::FreezeWhoHitYou(*this, *sourceDamage, freezeAttackerSeconds);
    }

    DamagePipeline::HeroDefence defence;
    defence.invincible = invincible;
    defence.dodgePercent = dodgePercent;
    defence.meleeDamageReducePercent = meleeDamageReducePercent;
    defence.projectileDamageReducePercent = projectileDamageReducePercent;
    defence.isMoving = isMoving;
    const DamagePipeline::Intake intake = DamagePipeline::HeroIntake(damage, hitSource, stats, defence);
    if (intake.landed) {
        if (engine::ParticleSystem* hit = bodyHitParticle.Get()) hit->Play();
    }

    // Health falls at most once a second; a hit that costs nothing opens no free window.
    const float now = engine::Time::time();
    // With a cooldown of 1 s, a hit at 10.0 costs health, one at 10.6 does not, and one at 11.0
    // does again. A hit held off by the cooldown does not move its start.
    if (intake.amount > 0 && now - takeDamageCooldown >= damageCooldown) {
        health -= static_cast<float>(intake.amount);
        takeDamageCooldown = now;
    }

    CombatHooks::PlaySound(onHitSoundId());
    onHitCallback.Invoke();
    CombatHooks::CreateHPChange(HealthBarAnchor(), intake.amount, intake.shownAs);
    UpdateHp();
    Recalculate();
    // Comes last, because Dead gives away the health bar that the updates above still write to.
    if (health <= 0) Dead();
}

// ---- re-derivation

int CharacterControl::ReturnHealthLostPercent() const {
    const int hp = stats.hp.baseValue;
    // Avoids a division by zero before the stats are filled.
    if (hp <= 0) return 0;
    // Health 600 of hp 800 is 25 percent lost. Health above hp gives a negative share.
    return Rounding::RoundToInt((static_cast<float>(hp) - health) / static_cast<float>(hp) * 100.0f);
}

void CharacterControl::Recalculate() {
    // shot abilities
    abilityStats.invincibilityStar = stats.invinvibilityStar.baseValue;
    abilityStats.headshot = stats.headshot.baseValue;
    abilityStats.bounceWall = stats.bouncyWall.baseValue;
    abilityStats.piercingShot = stats.piercingShot.baseValue;
    abilityStats.ricochet = stats.ricochet.baseValue;

    // The lost-health perks add on top of every other source, recomputed at each call.
    const int lost = ReturnHealthLostPercent();
    // Starts from zero, so the share disappears once the perk is off.
    furyPercent_ = 0;
    if (abilityStats.fury == 1) {
        // Integer steps: with 25 percent lost, fury gives 100 / 10 = 10, rage 300 / 10 = 30, grace
        // 150 / 10 = 15 and agility 75 / 10 = 7.
        stats.hpToAttackSpeed.baseValue = lost * 4 / 10;
        furyPercent_ = stats.hpToAttackSpeed.baseValue;
    }
    if (abilityStats.rage == 1) stats.hpToDamage.baseValue = lost * 12 / 10;
    if (abilityStats.grace == 1) stats.hpToPotionRegenHpPercent.baseValue = lost * 6 / 10;
    if (abilityStats.agility == 1) stats.hpToDodge.baseValue = lost * 3 / 10;
    // Assigned anew at each call; this is what keeps the addition at the end of the method from
    // piling up.
    dodgePercent = stats.dodgePercent.baseValue + (abilityStats.agility == 1 ? stats.hpToDodge.baseValue : 0);

    UpdateHp();
    // Has to follow the fury share above, which it reads.
    SetAttackSpeed();

    // volleys (nothing here switches one off)
    if (weaponControl) {
        if (stats.frontArrow.baseValue == 1) {
            weaponControl->frontBullet = true;
            // The front count is one higher than the extra arrows, so frontArrowCount 1 gives 2;
            // the side, rear and diagonal counts are taken as they are.
            weaponControl->frontBulletCount = abilityStats.frontArrowCount + 1;
        }
        if (stats.sideArrows.baseValue == 1) {
            weaponControl->sideBullet = true;
            weaponControl->sideBulletCount = abilityStats.sideArrowCount;
        }
        if (stats.rearArrows.baseValue == 1) {
            weaponControl->rearBullet = true;
            weaponControl->rearBulletCount = abilityStats.rearArrowCount;
        }
        if (stats.diagonalArrows.baseValue == 1) {
            weaponControl->diagonalBullet = true;
            weaponControl->diagonalBulletCount = abilityStats.diagonalArrowCount;
        }
        if (stats.multishot.baseValue == 1) weaponControl->multishot = true;
    }

    // the perks that hold while at least 80 % of hp is left
    const bool high = lost <= 20;
    if (abilityStats.projectileDamageDecreaseWhenLowHp > 0) {
        // Switches as health crosses the limit: 20 percent lost keeps the full reduction, 21 sets
        // it to 0.
        projectileDamageReducePercent = high ? stats.projectileReducePercent.baseValue : 0;
    }
    if (abilityStats.bumpingDamageDecreaseWhenLowHp > 0) {
        meleeDamageReducePercent = high ? stats.collisionReducePercent.baseValue : 0;
    }
    // Must stay below the assignment of dodgePercent, which would otherwise overwrite it.
    if (abilityStats.dodgeIncreaseWhenLowHp > 0 && high) dodgePercent += abilityStats.dodgeIncreaseValue;
}

// ---- experience

void CharacterControl::GainExp(int value, int nextLevelExp, const std::function<void()>& action) {
    if (level >= maxLevel) return;
    // The bonus truncates: 15 experience with 10 percent gives 15 + 150 / 100 = 16.
    exp += value + value * stats.bonusExpPercent.baseValue / 100;
    LevelUp(nextLevelExp, action);
}

void CharacterControl::LevelUp(int nextLevelExp, const std::function<void()>& action) {
    // Grants at most one level per call. What is left over stays in exp, even if it already
    // suffices for the next level, and is looked at on the next gain.
    if (exp < maxExp) return;
    const int reached = exp;
    // Stays 0 when the last level is reached; the other branch puts the remainder back.
    exp = 0;
    if (level >= maxLevel) return;
    level += 1;
    CombatHooks::PlaySound(levelUpSoundId);
    if (level >= maxLevel) {
        maxExp = 0;
        HeroHooks::LabelLevelEnable(false);
    } else {
        // Needs the old maxExp, so it comes before the new one is stored: 130 reached with a
        // maximum of 100 leaves 30.
        exp = reached - maxExp;
        maxExp = nextLevelExp;
        const TalentManager* talents = TalentManager::Existing();
        const int heal = talents ? talents->GetStatValue(19) : 0;
        if (heal > 0) Heal(static_cast<float>(heal));
    }
    // Runs after level, exp and maxExp are set, so the caller sees the new values.
    if (action) action();
}

// ---- abilities

void CharacterControl::InstallAbility(Ability ability) {
    if (!ability) return;
    const int id = ability->id;
    // a nested install of an id that is being installed right now would recurse without end
    const bool nested = std::find(installing_.begin(), installing_.end(), id) != installing_.end();
    // an id not yet held installs whatever its stack
    const int held = CountAbility(id);
    // With a stack of 2 the first and second installs go through and the third is refused.
    if (!nested && (held == 0 || held < ability->stack)) {
        // Marks the id only while Install runs. An ability may install others from there, but not
        // itself.
        installing_.push_back(id);
        ability->Install(*this);
        installing_.pop_back();
        abilityId.push_back(id);
        abilityList.push_back(std::move(ability));
    }
    // Runs for a refused install too, so the derived values are current in either case.
    Recalculate();
}

void CharacterControl::TriggerAbility(const Ability& ability) {
    if (!ability || HasMarker(ability->id)) return;
    ability->Trigger(*this);
    // The marker makes later calls for this id do nothing until it is removed, as UninstallAbility
    // does.
    AddMarker(ability);
}

void CharacterControl::UninstallAbility(const Ability& ability) {
    if (!ability) return;
    const Ability held = ability;  // the caller's handle may be the list's own entry
    RemoveMarker(*held);
    std::erase(abilityList, held);
}

void CharacterControl::Heal(float value) {
    EntityBase::Heal(value);
    // The lost-health perks depend on health, so they have to shrink again when it rises.
    Recalculate();
}

void CharacterControl::PotionRegen() {
    const float hp = static_cast<float>(stats.hp.baseValue);
    const float percent = static_cast<float>(stats.potionRegenHpPercent.baseValue +
                                             (abilityStats.grace == 1 ? stats.hpToPotionRegenHpPercent.baseValue : 0));
    // A quarter of hp, raised by the percent, plus the flat part: hp 1000 with 20 percent and 50
    // flat heals 250 x 1.2 + 50 = 300 + 50 = 350.
    Heal(hp * 0.25f * (1.0f + percent / 100.0f) + static_cast<float>(stats.potionRegenHp.baseValue));
}

void CharacterControl::BloodThirst() {
    Heal(static_cast<float>(Rounding::RoundToInt(static_cast<float>(stats.hp.baseValue) * 15.0f / 100.0f)));
}

// ---- room entry

void CharacterControl::TriggerAbilitiesAfterEnterRoom() {
    if (abilityStats.atsBoostAfterEnterRoom > 0) {
        // Set before SetAttackSpeed, which compares the clock with it to decide whether the boost
        // applies.
        roomBoostUntil_ = engine::Time::time() + roomBoostSeconds;
        SetAttackSpeed();
        StartCoroutine(AttackSpeedBoost());
    }
    if (abilityStats.poisonAllEnemiesInRoom > 0) StartCoroutine(ElementAbilities::PoisonAllEnemiesInRoom(this));
    if (abilityStats.dealRandomLightningDamage > 0) ElementAbilities::StartLightningWaves(*this);
    if (abilityStats.randomlyBurnEnemy > 0) ElementAbilities::RandomBurnEnemies(*this);
    if (abilityStats.randomlyFreezeEnemy > 0) ElementAbilities::RandomFreezeEnemies(*this);
    if (abilityStats.flameDamageNearbyEnemies > 0) StartCoroutine(ElementAbilities::BurnNearbyEnemies(this));
    if (abilityStats.lightningDamageNearestYou > 0) {
        StartCoroutine(ElementAbilities::LightningDamageNearbyEnemies(this));
    }
    if (abilityStats.summonShadowClone > 0) {
        if (const engine::GameObject* clone = shadowClone.Get()) {
            StartCoroutine(ElementAbilities::SummonShadowClone(this, clone));
        }
    }
}

engine::Coroutine CharacterControl::AttackSpeedBoost() {
    co_await engine::WaitForSeconds{roomBoostSeconds};
    // A later entry moved the end: its own routine puts the rate back.
    if (engine::Time::time() >= roomBoostUntil_) SetAttackSpeed();
}

// ---- orbiting ability objects

void CharacterControl::AddRotateAbility(engine::Transform& t) {
    listAbilityRotate.emplace_back(&t);
    if (engine::Transform* container = rotateContainer.Get()) t.SetParent(container, false);
    // Only the first object registers the step; a registration per object would turn the container
    // several times a frame. It stays registered until OnDestroy.
    if (listAbilityRotate.size() == 1) GameUpdate::AddUpdate({this, &CharacterControl::OrbitStep});
    CalculateRotation();
}

void CharacterControl::CalculateRotation() {
    // Entries whose object is gone leave first, as the code below uses the rest without a null
    // test.
    std::erase_if(listAbilityRotate, [](const engine::Ref<engine::Transform>& t) { return !t.Get(); });
    int n = static_cast<int>(listAbilityRotate.size());
    const bool hasShield = std::any_of(listAbilityRotate.begin(), listAbilityRotate.end(),
                                       [](const auto& t) { return t.Get()->gameObject().name == "ShieldCircle"; });
    // The shield sits in the centre and takes no share of the angles.
    if (hasShield) --n;
    // Spreads the objects over half a turn in whole degrees: three stand at 0, 60 and 120. The
    // test avoids a division by zero when only the shield is there.
    const int step = n > 0 ? 180 / n : 0;
    int k = 0;
    for (const auto& ref : listAbilityRotate) {
        engine::Transform& t = *ref.Get();
        t.SetLocalPosition(engine::Vector3(0.0f));
        if (t.gameObject().name == "ShieldCircle") continue;
        t.SetLocalEulerAngles({0.0f, static_cast<float>(k * step), 0.0f});
        ++k;
    }
}

void CharacterControl::OrbitStep(float deltaTime) {
    engine::Transform* container = rotateContainer.Get();
    if (!container) return;
    const engine::Vector3 euler = container->localEulerAngles();
    // The remainder keeps the angle within one turn: 350 plus 20 becomes 10.
    container->SetLocalEulerAngles({euler.x, std::fmod(euler.y + deltaTime * angleSpeed, 360.0f), euler.z});
}

// ---- room change, death, revive

void CharacterControl::Reset() {
    isMoving = false;
    if (moveControl) moveControl->SetDirection({0, 0});
    if (CharacterAnimationController* glue = characterAnimationController.Get()) glue->PlayAnimation("Idle");
}

void CharacterControl::Dead() {
    // Set first, so that input, targeting and further hits are refused from here on.
    isDead = true;
    if (moveControl) moveControl->SetDirection({0, 0});
    if (CharacterAnimationController* glue = characterAnimationController.Get()) glue->PlayAnimation("Die");
    HeroHooks::JoystickEnable(false);
    if (HPSliderBase* bar = sliderBase.Get()) ObjectPool::Despawn(bar->gameObject());
    // The pool may hand the bar to another owner, so the hero must not keep writing to it.
    sliderBase = nullptr;
    MonoUtil::Schedule(*this, deathDelay, [this] { AfterDeath(); });
}

void CharacterControl::AfterDeath() {
    // Reported at each death, also when a revive follows; resolveDeadCallback below is reached
    // only when none does.
    onDeadCallback.Invoke(gameObject());
    // The chance revive is tried before the extra life, so a lucky roll does not spend it. A
    // chance of 30 succeeds on rolls 0 to 29, and the perk stays for the next death.
    if (abilityStats.invincibleAfterRevive > 0 && engine::Random::Range(0, 100) < abilityStats.reviveChance) {
        Revive();
        // The window opens now, not when the hero stands up, so the routine's 0.15 s wait is part
        // of it.
        InvincibleAfterRevive(static_cast<float>(abilityStats.invincibleTime));
        return;
    }
    if (abilityStats.extraLife == 1) {
        // Spent before the revival, so the next death does not find it again.
        abilityStats.extraLife = 0;
        Revive();
        StartInvulnerability(Invulnerability::ExtraLife, 2);
        return;
    }
    resolveDeadCallback.Invoke(gameObject());
}

void CharacterControl::Revive() { StartCoroutine(ReviveRoutine()); }

engine::Coroutine CharacterControl::ReviveRoutine() {
    if (engine::GameObject* flash = reviveParticleObject.Get()) flash->SetActive(true);
    co_await engine::WaitForSeconds{0.15f};
    // Looked up again, as the object may have gone during the wait.
    if (engine::GameObject* flash = reviveParticleObject.Get()) flash->SetActive(false);
    HeroHooks::JoystickEnable(true);
    SetTarget(nullptr);
    // Has to be cleared before FindTarget and OnJoystickRelease, which both do nothing for a dead
    // hero.
    isDead = false;
    // Set before the bar is fetched and the perks are recomputed, as both read it. With full hp
    // the lost share is 0.
    health = static_cast<float>(stats.hp.baseValue);
    InitHpSlider();
    Recalculate();
    if (CharacterAnimationController* glue = characterAnimationController.Get()) glue->PlayAnimation("Idle");
    FindTarget();
    // Acts as if the stick had just been let go: it stops the movement and starts attacking if
    // there is a target.
    OnJoystickRelease();
}
