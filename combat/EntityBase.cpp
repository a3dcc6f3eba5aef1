/*
 * Implements what fighting entities share: component lookup, ability markers and shares, damage
 * and crit arithmetic, healing, material access and random walkable points. Initiallize fills the
 * references that later calls such as BindAttackBehaviours read, so it has to run before them. The
 * damage formulas read the entity's stats cells, which SetAbilityShare adjusts. Heal changes
 * health and then hands over to UpdateHp, which clamps it at zero and refreshes the bar.
 */
#include "combat/EntityBase.h"

#include "combat/AttackBehaviour.h"
#include "combat/CharacterAnimationController.h"
#include "combat/CombatHooks.h"
#include "combat/HPSliderBase.h"
#include "core/ConfigAbility.h"
#include "core/GameResource.h"
#include "core/GameUtil.h"
#include "core/Rounding.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

EntityBase::EntityBase() = default;
EntityBase::~EntityBase() = default;

// Takes the shader and texture from the material before ChangeShader can replace the shader;
// ChangeShader leaves these cached values alone, so the original look stays available.
void EntityBase::Awake() {
    if (engine::Material* material = GetMaterial()) {
        shader = &material->shader();
        texture = material->mainTexture();
    }
}

void EntityBase::Initiallize() {
    engine::Transform& own = transform();
    root = own.childCount() > 0 ? own.GetChild(0) : nullptr;
    triggerCollider = GetComponent<engine::CapsuleCollider>();
    characterAnimationController = GetComponentInChildren<CharacterAnimationController>(true);
    animator = GetComponentInChildren<engine::Animator>(true);
}

// ---- ability bookkeeping

int EntityBase::CountAbility(int abilityId) const {
    return static_cast<int>(std::count_if(abilityList.begin(), abilityList.end(),
                                          [&](const Ability& held) { return held && held->id == abilityId; }));
}

// Each weak handle is locked while its id is read, so the ability cannot be destroyed in between;
// an expired handle counts as no match.
bool EntityBase::HasMarker(int abilityId) const {
    return std::any_of(markerList.begin(), markerList.end(), [&](const AbilityHandle& marker) {
        const Ability held = marker.lock();
        return held && held->id == abilityId;
    });
}

void EntityBase::AddMarker(const Ability& ability) {
    // markers whose ability is gone answer nothing: drop them while here
    std::erase_if(markerList, [](const AbilityHandle& marker) { return marker.expired(); });
    // Duplicates are not filtered: an ability added twice holds two markers and needs two
    // RemoveMarker calls.
    markerList.push_back(ability);
}

// Compares object addresses, not ids, so a different ability with the same id keeps its marker.
// Expired handles lock to null and cannot match a reference.
bool EntityBase::RemoveMarker(const Config::AbilityBase& ability) {
    const auto found = std::find_if(markerList.begin(), markerList.end(),
                                    [&](const AbilityHandle& marker) { return marker.lock().get() == &ability; });
    if (found == markerList.end()) return false;
    markerList.erase(found);
    return true;
}

// Adds only the change in share to the cell. If the cell is 30, of which this cell's recorded
// share is 20, a new value of 35 makes it 30 + 35 - 20 = 45 and the other 10 survives. Passing 0
// takes the share out again.
void EntityBase::SetAbilityShare(ValueBase Stats::*cell, int value) {
    auto found = std::find_if(abilityShares.begin(), abilityShares.end(),
                              [&](const std::pair<ValueBase Stats::*, int>& share) { return share.first == cell; });
    // A first write starts from a share of 0, so the whole value is added. The iterator is taken
    // from insert because growing the vector invalidates the old one.
    if (found == abilityShares.end()) found = abilityShares.insert(abilityShares.end(), {cell, 0});
    (stats.*cell).baseValue += value - found->second;
    found->second = value;
}

// Needs the animator found by Initiallize; without one it does nothing.
void EntityBase::BindAttackBehaviours() {
    engine::Animator* own = animator.Get();
    if (!own) return;
    for (AttackBehaviour* hook : own->GetBehaviours<AttackBehaviour>()) hook->SetEntityBase(this);
}

engine::Transform& EntityBase::HealthBarAnchor() const {
    engine::Transform* holder = healthBarHolder.Get();
    return holder ? *holder : transform();
}

// The bar receives whole points, cut off rather than rounded: health of 7.9 shows as 7.
void EntityBase::UpdateHp() {
    if (health <= 0) health = 0;
    if (HPSliderBase* bar = sliderBase.Get()) bar->UpdateHp(MaxHealth(), Rounding::TruncateToInt(health));
}

// The floating number shows the full rounded amount, not the part that fitted: at 95 of 100, a
// heal of 10 shows 10 and leaves health at 100.
void EntityBase::Heal(float value) {
    if (IsDead()) return;
    const int amount = Rounding::RoundToInt(value);
    health += static_cast<float>(amount);
    CombatHooks::CreateHPChange(HealthBarAnchor(), amount, HitType::Healing);
    CombatHooks::PlaySound(15);
    const float maximum = static_cast<float>(MaxHealth());
    // Clamped before UpdateHp so that the bar is not given more than the maximum.
    if (health > maximum) health = maximum;
    UpdateHp();
}

int EntityBase::onHitSoundId() { return CombatHooks::HitSoundId(); }

// Bonuses add up and do not compound. With a base of 100, damagePercent 20, damageBoostPercent 10,
// damageToBossPercent 5 and the rest 0, kinds is 5, own is 130 and the result is 135. A source
// other than Body or Bullet leaves the base, and so the result, at 0.
int EntityBase::CalculateDamage(const HitInfo& hitInfo) {
    // The base by source, in single precision; every bonus is B x p / 100 of a whole-percent cell.
    float base = 0;
    if (hitInfo.hitType == HitSource::Body) base = static_cast<float>(stats.damageBody.baseValue);
    if (hitInfo.hitType == HitSource::Bullet) base = static_cast<float>(stats.damageBullet.baseValue);
    const auto term = [base](const ValueBase& percent) {
        return base * static_cast<float>(percent.baseValue) / 100.0f;
    };

    // Summed in this order (float addition is not associative): the five target-kind percents, which every hit
    // gets whatever the victim; the base with its equipment and boost percents; then the modifier and the rage
    // percent on top.
    float kinds = term(stats.damageToAirPercent) + term(stats.damageToGroundPercent);
    kinds = kinds + term(stats.damageToMeleePercent);
    kinds = term(stats.damageToRangePercent) + kinds;
    kinds = kinds + term(stats.damageToBossPercent);
    float own = base + term(stats.damagePercent);
    own = own + term(stats.damageBoostPercent);
    float sum = kinds + own;
    sum = term(stats.damageModifier) + sum;
    sum = term(stats.hpToDamage) + sum;

    baseDamage = base;
    // Rounded once, at the end, so fractions of the single terms still count towards the sum.
    return Rounding::RoundToInt(sum);
}

int EntityBase::CritDamage(int damage) const { return CritAmount(damage, stats.critDamagePercent.baseValue); }

// The extra comes on top of the full hit: damage 100 at 50 percent gives factor 1.5, extra 150 and
// 250 in total. Even at 0 percent the hit doubles.
int EntityBase::CritAmount(int damage, int critDamagePercent) {
    const float factor = static_cast<float>(critDamagePercent) / 100.0f + 1.0f;
    const std::int64_t extra = Rounding::TruncateToInt(factor * static_cast<float>(damage));
    // Added in 64 bits and clamped afterwards, so a huge hit does not overflow int.
    return Rounding::ClampToInt(static_cast<std::int64_t>(damage) + extra);
}

const engine::GameObject* EntityBase::GetBulletByName(std::string_view bulletName) {
    const std::string name = GameUtil::CreateString(bulletName);
    const engine::GameObject* found = GameResource::Get("BulletPrefab").GetResource<engine::GameObject>(name);
    if (!found) engine::Debug::LogError("BulletPrefab has no projectile \"" + name + "\"");
    return found;
}

engine::Material* EntityBase::GetMaterial() {
    std::vector<engine::MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    if (renderers.empty()) return nullptr;
    // The renderer's own copy: the template's shared material is never changed.
    return &renderers.front()->material();
}

void EntityBase::ChangeShader(const engine::Shader* newShader, engine::Color colorTop) {
    engine::Material* material = GetMaterial();
    if (!material) return;
    material->SetShader(newShader);
    material->SetColor(colorTop);
}

// The ray starts at world height 0.5 whatever the entity's own height. With range 1, speed 5 and a
// frame of 0.02 s it reaches 1.1.
bool EntityBase::IsPathBlocked(engine::Vector3 dir, std::uint32_t mask, float range) const {
    const engine::Vector3 at = transform().position();
    engine::RaycastHit hit;
    return engine::Physics::Raycast({at.x, 0.5f, at.z}, dir, hit, range + engine::Time::deltaTime() * currentMoveSpeed,
                                    mask);
}

// The maximum comes before the minimum in the parameters; both are floats, so swapped arguments
// would still compile.
engine::Vector3 EntityBase::GetRandomPoint(engine::Vector3 center, float maxDistance, float minDistance) const {
    const std::uint32_t blockers = engine::Layers::GetMask({"Wall", "Obstacle"});
    engine::NavMeshHit hit;
    for (int attempt = 0; attempt < randomPointTries; ++attempt) {
        // a horizontal direction and a distance in [min, max]
        const float angle = engine::Random::Range(0.0f, 360.0f) * engine::math::deg2Rad;
        const float distance = engine::Random::Range(minDistance, maxDistance);
        const engine::Vector3 candidate = center + engine::Vector3(std::cos(angle), 0.0f, std::sin(angle)) * distance;
        if (!engine::NavMesh::SamplePosition(candidate, hit, maxDistance, engine::NavMesh::allAreas)) continue;
        // Needed before the distance test below: a NaN compares false there and would pass as a
        // valid point.
        if (!std::isfinite(hit.position.x) || !std::isfinite(hit.position.y) || !std::isfinite(hit.position.z)) {
            continue;
        }
        // the walkable point may lie nearer than the candidate (beside an obstacle): the minimum still holds
        const float flat = std::hypot(hit.position.x - center.x, hit.position.z - center.z);
        // Measured on the ground plane, with a small tolerance for float error: for a minimum of
        // 3, 2.9995 passes and 2.99 is rejected.
        if (flat < minDistance - 1e-3f) continue;
        if (engine::Physics::CheckSphere(hit.position, randomPointClearance, blockers)) continue;
        return hit.position;
    }
    // Reached when all tries failed. Neither the minimum distance nor the clearance is applied to
    // this fallback, so callers may get center itself.
    if (engine::NavMesh::SamplePosition(center, hit, maxDistance, engine::NavMesh::allAreas)) return hit.position;
    return center;
}
