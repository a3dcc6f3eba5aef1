/*
 * Animates a pooled floating number: Init resets the text and picks a random drift target, then
 * Update moves, scales and fades it until its lifetime is over and it despawns.
 */
#include "combat/HPChangeLabel.h"

#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void HPChangeLabel::Init(const std::string& text, engine::Color color) {
    // A reused label still carries its old age, which would despawn it on the next Update.
    timing = 0;
    if (!label) label = GetComponentInChildren<engine::Text>(true);
    engine::Text* shown = label.Get();
    if (!shown) return;
    shown->text = text;
    shown->color = color;
    // Update blends from the current position and scale, so both must be put back to their
    // starting values here.
    shown->transform().SetLocalPosition(engine::Vector3(0.0f));
    shown->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    const float x = engine::Random::Range(-50.0f, 50.0f);
    const float y = engine::Random::Range(10.0f, 50.0f);
    target = engine::Vector3(x, y, 0.0f);
}

void HPChangeLabel::Update() {
    if (timing >= lifetime) {
        ObjectPool::Despawn(gameObject());
        return;
    }
    // Blends from the current values each frame, so the motion eases out.
    const float u = lifetime > 0 ? timing / lifetime : 1.0f;
    if (engine::Text* shown = label.Get()) {
        engine::Transform& moving = shown->transform();
        moving.SetLocalPosition(engine::math::Lerp(moving.localPosition(), target, u));
        moving.SetLocalScale(engine::math::Lerp(moving.localScale(), engine::Vector3(1.5f, 1.5f, 1.0f), u));
        shown->color.a = alphaCurve.Evaluate(u);
    }
    timing += engine::Time::deltaTime();
}
