#include "combat/HPChangeLabel.h"

#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void HPChangeLabel::Init(const std::string& text, engine::Color color) {
    timing = 0;
    if (!label) label = GetComponentInChildren<engine::Text>(true);
    if (engine::Text* shown = label.Get()) {
        shown->text = text;
        shown->color = color;
    }
    transform().SetLocalPosition(engine::Vector3(0.0f));
    transform().SetLocalScale({0.5f, 0.5f, 1.0f});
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
    engine::Transform& own = transform();
    own.SetLocalPosition(engine::math::Lerp(own.localPosition(), target, u));
    own.SetLocalScale(engine::math::Lerp(own.localScale(), engine::Vector3(1.5f, 1.5f, 1.0f), u));
    if (engine::Text* shown = label.Get()) shown->color.a = alphaCurve.Evaluate(u);
    timing += engine::Time::deltaTime();
}
