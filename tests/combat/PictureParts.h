#pragma once
// Plain lit shapes for the combat pictures: a colour from 0xRRGGBB and a part (primitive mesh) of a test object.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace combat_test {

inline engine::Color Hex(unsigned rgb) {
    return {static_cast<float>(rgb >> 16 & 0xFF) / 255, static_cast<float>(rgb >> 8 & 0xFF) / 255,
            static_cast<float>(rgb & 0xFF) / 255, 1};
}

inline engine::GameObject& Part(engine::Scene& scene, engine::Transform* parent, const char* name,
                                engine::PrimitiveType mesh, engine::Vector3 at, engine::Vector3 size, unsigned color) {
    engine::GameObject& object = scene.CreateGameObject(name, parent);
    object.transform().SetLocalPosition(at);
    object.transform().SetLocalScale(size);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(engine::Material::Create(engine::Shader::Find("Lit"), Hex(color)));
    return object;
}

}  // namespace combat_test
