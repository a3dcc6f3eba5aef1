#include "combat/CombatScene.h"

#include "combat/CameraController.h"
#include "combat/TargetManager.h"
#include "core/GameScene.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace {
// The rig stands 10 above the floor, 7 behind what it follows; the camera under it looks down the room.
constexpr float cameraPitch = 55;
}  // namespace

void BuildCombatScene(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    engine::Camera* world = engine::Camera::main();
    engine::GameObject& rig = scene.CreateGameObject("CameraRig");
    CameraController& controller = rig.AddComponent<CameraController>();
    rig.transform().SetPosition(controller.offset);
    if (world) {
        world->orthographic = true;
        world->transform().SetParent(&rig.transform(), false);
        world->transform().SetLocalPosition(engine::Vector3(0.0f));
        world->transform().SetLocalEulerAngles({cameraPitch, 0, 0});
        controller.mainCamera = world;
    }
    (void)TargetManager::Instance();  // the registry and its aim marker, ready before the first spawn
}

void RegisterCombatScene() { AddSceneBuilder(BuildCombatScene); }
