// The combat core in one room, seen as a player sees it: the joystick walks a test hero up the room; let go, it
// stands and fires volleys at the monsters through its attack clock; shots fly with their trails, hit with sparks,
// numbers float up, bars drain, the aim marker sits under the target and the camera follows. Written as a picture.

#include "combat/CombatScene.h"

#include "CombatTestSupport.h"
#include "GlTestSupport.h"
#include "HeroTestSupport.h"
#include "combat/AttackBehaviour.h"
#include "combat/CameraController.h"
#include "combat/CharacterAnimationController.h"
#include "combat/HeroHooks.h"
#include "combat/Joystick.h"
#include "combat/MoveControl.h"
#include "combat/Target.h"
#include "combat/TargetManager.h"
#include "combat/WeaponControl.h"
#include "core/GameMaster.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputDriver.h"
#include "engine/ui/UISystem.h"

#include <filesystem>
#include <memory>

namespace {

using combat_test::CombatTest;
using combat_test::TestEntity;

// The hero's animator: a looping idle and run, and an attack whose start is the fire clock; the gun recoils.
const char* kHeroAnimator = R"({
  "parameters": [ { "name": "AttackSpeed", "type": "float", "default": 1 } ],
  "clips": [ { "name": "Attack", "length": 0.45,
               "tracks": [ { "path": "Gun", "property": "position", "z": [[0, 0.32], [0.08, 0.2], [0.45, 0.32]] } ] } ],
  "layers": [ { "name": "Base", "defaultState": "Idle",
    "states": [ { "name": "Idle", "length": 1, "loop": true }, { "name": "Run", "length": 0.6, "loop": true },
                { "name": "Attack", "clip": "Attack", "speedParameter": "AttackSpeed",
                  "behaviours": ["AttackBehaviour"] } ],
    "transitions": [ { "from": "Attack", "to": "Idle", "exitTime": 1.0 } ] } ]
})";

// A hero of the test's own, just enough to play: the joystick moves it, and standing still it fires at the nearest
// target each time its attack state starts.
class JoystickHero : public TestEntity {
public:
    // Null until SetUp has run, which is why FixedUpdate and OnJoystickRelease check it first.
    std::unique_ptr<MoveControl> moveControl;
    std::unique_ptr<WeaponControl> weaponControl;
    ITarget* aimed = nullptr;  // within this test's frames only: the targets never die here
    // Gates the fire loop: set by a press, cleared by a release, and read both when an attack
    // would start and when one ends.
    bool isMoving = false;
    int volleys = 0;

    // Call once the model child with its animator and the fire point exist. The controls are made
    // before the joystick's events are bound, so a handler that runs later finds them ready. From
    // then on the pad drives the hero: press, drag, release.
    void SetUp(Joystick& joystick, engine::Transform& firePoint) {
        Initiallize();
        BindAttackBehaviours();
        currentMoveSpeed = 4;
        moveControl = std::make_unique<MoveControl>(*this);
        weaponControl = std::make_unique<WeaponControl>(*this, &firePoint);
        joystick.onJoystickPressed += engine::Event<>::Handler(this, &JoystickHero::OnJoystickPressed);
        joystick.onJoystickDrag += engine::Event<engine::Vector2>::Handler(this, &JoystickHero::OnJoystickDrag);
        joystick.onJoystickRelease += engine::Event<>::Handler(this, &JoystickHero::OnJoystickRelease);
    }
    void OnJoystickPressed() override {
        isMoving = true;
        characterAnimationController->PlayAnimation("Run");
    }
    // One stick direction both moves and turns the hero. It is only stored here; the movement
    // itself happens in FixedUpdate, so a held stick keeps the hero walking without further drag
    // events.
    void OnJoystickDrag(engine::Vector2 dir) override {
        moveControl->SetDirection(dir);
        moveControl->SetRotate(dir, true);
    }
    void OnJoystickRelease() override {
        if (!moveControl) return;
        // Must be cleared before Attack is called, because Attack returns at once while the hero
        // counts as moving.
        isMoving = false;
        moveControl->SetDirection({0, 0});
        Attack();
    }
    // The shot belongs to the start of the attack state, not to the call that asked for it. Aiming
    // again first sends the volley at whichever target is nearest now, which may have changed
    // since Attack ran.
    void OnEnterAttack() override {
        ++volleys;
        FaceTarget();
        weaponControl->Attack(0);
    }
    void OnEndAttack() override {
        // Closes the loop: each finished attack starts the next one while the hero stands still. A
        // press in the middle of an attack lets that one finish and then breaks the chain.
        if (!isMoving) Attack();
    }

protected:
    void FixedUpdate() override {
        if (moveControl) moveControl->Move();
    }

private:
    // Picks the nearest target and turns towards it. With no target the null still goes to
    // Target::Aim and the hero keeps its facing.
    void FaceTarget() {
        aimed = Target::FindNearest(transform().position());
        Target::Aim(aimed);
        if (!aimed) return;
        const engine::Vector3 to = aimed->target()->position() - transform().position();
        // The ground plane is x and z, so the world z becomes the y of the 2D direction: from (1,
        // 0, 1) to a target at (3, 0, 4) gives {2, 3}.
        moveControl->SetRotate({to.x, to.z}, true);
    }
    // Only starts the attack state; the volley itself leaves from OnEnterAttack. It does nothing
    // while the hero moves or when no target is left, and in the second case the loop ends until a
    // later release.
    void Attack() {
        if (isMoving || !Target::Exist()) return;
        FaceTarget();
        // Plays from time zero, so a repeated attack starts over and enters the state again, which
        // is what counts and fires the next volley.
        animator->Play("Attack", 0, 0);
    }
};

// Splits 0xRRGGBB into channels from 0 to 1: 0x3A8FE8 gives 58, 143 and 232 of 255, about 0.23,
// 0.56 and 0.91. Alpha is passed separately.
engine::Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

class CombatSceneTest : public CombatTest {
protected:
    CombatSceneTest() {
        engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
        engine::Templates::Clear();
        // Registered under the path that Hero later gives its animator, so it has to be in place
        // before a hero is made.
        engine::AnimatorController::Add("Animators/TestHero", nlohmann::json::parse(kHeroAnimator));
        // Registers a projectile of the tests' own, based on the shipped bullet, with the
        // component values given here. The shipped template's own path is left alone.
        shot = &combat_test::ShippedWith(
            "BulletPrefab/HeroBullet_Default", "BulletPrefab/TestHeroShot",
            nlohmann::json::array(
                {{{"type", "TestBullet"}, {"root", "Model"}, {"trail", ""}, {"speed", 11}, {"knockbackForce", 4}}}));
        CombatHooks::hitParticle = [] { return engine::Templates::Get("ParticlePrefab/BasicHit"); };
        CombatHooks::hitElement = [] { return engine::Templates::Get("ParticlePrefab/Hit_Element"); };
        // The view is made anew on each call, so slimes added later are included. It should not be
        // kept while Slime runs, because growing the vector can move its elements.
        CombatHooks::listMonster = [this] { return std::span<const engine::LifeRef<engine::GameObject>>(monsters); };
    }
    ~CombatSceneTest() override {
        // The joystick hook set by some tests refers to an object of that test's scene, so it is
        // dropped here. Pooled objects are destroyed before the templates they were spawned from
        // are cleared, and the animator cache goes last so the next test registers its own.
        HeroHooks::Clear();
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
        engine::AnimatorController::ClearCache();
    }

    // Builds one coloured primitive. Position, size and angles are local to the parent; a null
    // parent puts the part at the top of the scene.
    engine::GameObject& Part(engine::Transform* parent, const char* name, engine::PrimitiveType mesh,
                             engine::Vector3 at, engine::Vector3 size, engine::Color color,
                             engine::Vector3 euler = {0, 0, 0}, const char* shader = "Lit") {
        engine::GameObject& object = scene.CreateGameObject(name, parent);
        object.transform().SetLocalPosition(at);
        object.transform().SetLocalScale(size);
        object.transform().SetLocalEulerAngles(euler);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.mesh = mesh;
        // A new material is made for each part, so changing one, as Room does with the floor's
        // texture, leaves the others as they are.
        renderer.SetSharedMaterial(engine::Material::Create(engine::Shader::Find(shader), color));
        return object;
    }

    // A floor of two close shades and its walls; the walls and a crate block shots.
    void Room() {
        // 9 by 20 tiles of 32 pixels make a texture of 288 by 640. The plane is scaled by tiles /
        // 10, so it covers 9 by 20 units and one tile is one unit, which makes distances easy to
        // read off the picture.
        constexpr int tilesX = 9, tilesZ = 20, px = 32;
        auto floor = engine::Texture::Create(tilesX * px, tilesZ * px);
        for (int y = 0; y < tilesZ * px; ++y) {
            for (int x = 0; x < tilesX * px; ++x) {
                // Tiles alternate by the parity of column plus row: (0, 0) is dark, (1, 0) light,
                // (1, 1) dark again. The seam is the first pixel row and column of each tile and
                // wins over both shades.
                const bool dark = ((x / px) + (y / px)) % 2 == 0;
                const bool seam = x % px == 0 || y % px == 0;
                floor->SetPixel(x, y, seam ? Hex(0xB9C4A6) : dark ? Hex(0xD3DCBE) : Hex(0xDCE4C8));
            }
        }
        engine::GameObject& ground = Part(nullptr, "Floor", engine::PrimitiveType::Plane, {0, 0, 6},
                                          {tilesX / 10.0f, 1, tilesZ / 10.0f}, engine::Color::White());
        ground.GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetMainTexture(floor);
        floorTexture = floor;
        // Centred at 4.9 and 0.8 wide, the side walls have their inner faces at 4.5, exactly the
        // edge of the 9-unit floor.
        Blocker("WallL", {-4.9f, 0.6f, 6}, {0.8f, 1.2f, 20}, Hex(0x5B6C8F), "Wall");
        Blocker("WallR", {4.9f, 0.6f, 6}, {0.8f, 1.2f, 20}, Hex(0x5B6C8F), "Wall");
        Blocker("WallTop", {0, 0.6f, 16.2f}, {10.6f, 1.2f, 0.8f}, Hex(0x4C5B7A), "Wall");
        Blocker("Crate", {1.8f, 0.4f, 4.6f}, {0.8f, 0.8f, 0.8f}, Hex(0xC68A4C), "Obstacle");
    }
    void Blocker(const char* name, engine::Vector3 at, engine::Vector3 size, engine::Color color, const char* layer) {
        engine::GameObject& block = Part(nullptr, name, engine::PrimitiveType::Box, at, size, color);
        block.SetTag("Obstacle");
        // The layer is what makes it block: Wall and Obstacle are the two layers in the hero's
        // obstacleMask.
        block.SetLayer(engine::Layers::NameToLayer(layer));
        block.AddComponent<engine::BoxCollider>();
    }

    // Assembles the hero from the bottom up: the model with its animator, then the visible parts
    // and the fire point, and the JoystickHero component last, since SetUp needs them all. The
    // weapon and animation settings follow SetUp because weaponControl is created there.
    JoystickHero& Hero(engine::Vector3 at, Joystick& joystick) {
        engine::GameObject& object = scene.CreateGameObject("Hero");
        object.SetLayer(engine::Layers::NameToLayer("Player"));
        object.transform().SetPosition(at);
        engine::GameObject& model = scene.CreateGameObject("Model", &object.transform());
        model.AddComponent<engine::Animator>().SetControllerPath("Animators/TestHero");
        model.AddComponent<CharacterAnimationController>();
        Part(&model.transform(), "Body", engine::PrimitiveType::Capsule, {0, 0.5f, 0}, {0.62f, 0.5f, 0.62f},
             Hex(0x3A8FE8));
        Part(&model.transform(), "Visor", engine::PrimitiveType::Box, {0, 0.72f, 0.22f}, {0.42f, 0.14f, 0.2f},
             Hex(0xF4F7FB));
        // The attack clip moves the child named Gun, so the name must match its track. The resting
        // z of 0.32 equals the clip's first and last keys, so the recoil to 0.2 begins and ends
        // without a jump. The 90 degree turn lays the cylinder along the barrel's direction.
        Part(&model.transform(), "Gun", engine::PrimitiveType::Cylinder, {0.3f, 0.45f, 0.32f}, {0.12f, 0.22f, 0.12f},
             Hex(0x3C4452), {90, 0, 0});
        engine::GameObject& firePoint = scene.CreateGameObject("FirePoint", &model.transform());
        // Attached to the model, not to the gun, so it turns with the hero while the recoil does
        // not shift where shots start.
        firePoint.transform().SetLocalPosition({0, 0.5f, 0.45f});
        JoystickHero& hero = object.AddComponent<JoystickHero>();
        hero.targetLayerMask = engine::Layers::GetMask({"Enemy", "FlyEnemy"});
        hero.obstacleMask = engine::Layers::GetMask({"Obstacle", "Wall"});
        hero.stats.damageBullet.baseValue = 60;
        hero.stats.critChancePercent.baseValue = 25;
        hero.bulletTemplate = shot;
        hero.SetUp(joystick, firePoint.transform());
        hero.weaponControl->frontBullet = true;  // a fan of three up front
        hero.weaponControl->frontBulletCount = 3;
        // The 0.45 s clip played at 1.6 lasts about 0.28 s, which is the time between volleys.
        hero.characterAnimationController->SetFloat("AttackSpeed", 1.6f);
        return hero;
    }

    // Builds a standing monster with body, health bar and aim marker. Body, eyes and marker grow
    // with size, and the health given is used both as the current value and as the base hp, so the
    // bar starts full.
    TestEntity& Slime(engine::Vector3 at, unsigned color, float size, float health) {
        TestEntity& slime = Entity("Slime", at, health);
        slime.stats.hp.baseValue = static_cast<int>(health);
        engine::Transform* model = slime.root.Get();
        Part(model, "Body", engine::PrimitiveType::Sphere, {0, 0.3f * size, 0},
             {0.9f * size, 0.62f * size, 0.9f * size}, Hex(color));
        for (float side : {-1.0f, 1.0f}) {
            // The eyes sit on the negative z side, towards the hero and the camera, which are
            // nearer the bottom of the room.
            Part(model, "Eye", engine::PrimitiveType::Sphere, {0.16f * side * size, 0.42f * size, -0.34f * size},
                 engine::Vector3(0.16f * size), engine::Color::White());
            Part(model, "Pupil", engine::PrimitiveType::Sphere, {0.16f * side * size, 0.43f * size, -0.41f * size},
                 engine::Vector3(0.08f * size), Hex(0x1B1B24));
        }
        auto& body = slime.gameObject().AddComponent<engine::CapsuleCollider>();
        body.SetRadius(0.45f * size);
        // The height does not follow size: with its centre at 0.4 the capsule reaches from -0.2 to
        // 1.0, so shots leaving at 0.5 meet even the smaller slime.
        body.SetHeight(1.2f);
        body.SetCenter({0, 0.4f, 0});
        // Kinematic, so collisions do not push the slime out of the place the picture expects.
        slime.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
        engine::GameObject& holder = scene.CreateGameObject("HealthBar", &slime.transform());
        holder.transform().SetLocalPosition({0, 0.9f * size + 0.4f, 0.5f});
        // The holder is set before the slider is requested, since the slider is created on it, and
        // UpdateHp comes after both so there is a bar to fill.
        slime.healthBarHolder = &holder.transform();
        engine::GameObject& scaler = scene.CreateGameObject("AimScaler", &slime.transform());
        scaler.transform().SetLocalScale(engine::Vector3(size));
        slime.aimScaler = &scaler.transform();
        slime.sliderBase = CombatHooks::GetHpSliderMonster(*slime.healthBarHolder);
        slime.UpdateHp();
        // Two separate registrations: Subscribe lets the hero's search find the slime, and the
        // list serves the listMonster hook.
        Target::Subscribe(slime);
        monsters.emplace_back(&slime.gameObject());
        return slime;
    }

    // The shipped hero template, firing the test's projectile.
    combat_test::TestHero& ShippedHero(engine::Vector3 at) {
        // The type name has to be registered before the template that uses it is spawned. Naming
        // CharacterControl as the base ties the test class to the component it stands in for.
        engine::ComponentRegistry::Register<combat_test::TestHero>("TestHero").Base<CharacterControl>();
        nlohmann::json json =
            nlohmann::json::parse(*engine::Resources::TryLoadText("Templates/CharacterPrefab/Hero.json"));
        // Only the type of the first component changes, so the values of the shipped prefab stay
        // in force. This relies on the hero's control being the first in the list.
        json["components"][0]["type"] = "TestHero";
        const engine::GameObject& prototype = engine::Templates::Add("CharacterPrefab/TestHero", json);
        auto& hero = *ObjectPool::Spawn(prototype, at, engine::math::Identity()).GetComponent<combat_test::TestHero>();
        hero.shot = shot;
        return hero;
    }

    // A small creep's solid body (a kinematic capsule 0.48 high), as a hatching creep appears.
    engine::GameObject& LowCreepBody(engine::Vector3 at) {
        // A body and nothing more: it is not subscribed as a target, so the hero does not fire at
        // it. The centre at half the height rests the capsule on the floor, from 0 to 0.48.
        engine::GameObject& creep = scene.CreateGameObject("Creep");
        creep.SetLayer(engine::Layers::NameToLayer("Enemy"));
        creep.transform().SetPosition(at);
        auto& body = creep.AddComponent<engine::CapsuleCollider>();
        body.SetRadius(0.19f);
        body.SetHeight(0.48f);
        body.SetCenter({0, 0.24f, 0});
        creep.AddComponent<engine::Rigidbody>().isKinematic = true;
        return creep;
    }

    // A round sprite for the joystick's pad and knob.
    static engine::SpriteRef Disc(const char* name, engine::Color fill, engine::Color rim) {
        constexpr int size = 128;
        auto texture = engine::Texture::Create(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Distance of the pixel's centre from the middle, as a share of the radius. The
                // added 0.5 keeps the disc symmetric: pixels 63 and 64 both lie half a pixel off
                // centre. Above 0.9, the outer 6.4 pixels, the rim colour is used; beyond 1
                // nothing is written.
                const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
                if (d <= 1.0f) texture->SetPixel(x, y, d > 0.9f ? rim : fill);
            }
        }
        return engine::Sprite::FromTexture(texture, name);
    }

    // Builds the pad by hand and wires its parts to the Joystick component. The touch area is as
    // wide as the 720 screen and covers its lowest 560 units.
    Joystick& JoystickOn(engine::RectTransform& canvas) {
        engine::RectTransform& area = engine::RectTransform::Create("JoystickArea", &canvas);
        area.SetAnchors({0, 0}, {0, 0});
        area.SetSizeDelta({720, 560});
        area.SetAnchoredPosition({360, 280});
        // The image is fully transparent: it gives the area a graphic to take touches without
        // showing in the picture.
        area.gameObject().AddComponent<engine::Image>().color = engine::Color::Clear();
        Joystick& stick = area.gameObject().AddComponent<Joystick>();
        auto place = [](engine::RectTransform& rect, engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size) {
            rect.SetAnchors(anchor, anchor);
            rect.SetSizeDelta(size);
            rect.SetAnchoredPosition(at);
        };
        engine::RectTransform& pin = engine::RectTransform::Create("Pin", &area);
        // The pin sits at the same point as the pad, (360, 200), marking where the pad rests.
        place(pin, {0, 0}, {360, 200}, {10, 10});
        engine::RectTransform& pad = engine::RectTransform::Create("Pad", &area);
        place(pad, {0, 0}, {360, 200}, {220, 220});
        pad.gameObject().AddComponent<engine::Image>().sprite = Disc("Pad", Hex(0x1B1F2B, 0.35f), Hex(0xFFFFFF, 0.6f));
        // Arc and knob are children of the pad, centred on it, so they travel along wherever the
        // pad is placed.
        engine::RectTransform& arc = engine::RectTransform::Create("Arc", &pad);
        place(arc, {0.5f, 0.5f}, {0, 0}, {40, 40});
        engine::RectTransform& knob = engine::RectTransform::Create("Knob", &pad);
        place(knob, {0.5f, 0.5f}, {0, 0}, {90, 90});
        knob.gameObject().AddComponent<engine::Image>().sprite = Disc("Knob", Hex(0xF4F7FB, 0.9f), Hex(0x3A8FE8));
        stick.joystick = &pad;
        stick.knob = &knob;
        stick.arc = &arc;
        stick.pinPosition = &pin;
        return stick;
    }

    // The world camera in the game's rig and the canvas over it, on the reference screen. Returns the canvas.
    engine::RectTransform& Screen() {
        // Rendering and UI get the same size, and the screenshots use it as well, so touch points
        // and layout agree with the saved picture.
        scene.GetSystem<engine::RenderSystem>().SetScreenSize(720, 1280);
        scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
        engine::GameObject& eye = scene.CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>().backgroundColor = Hex(0x2B3245);
        scene.CreateGameObject("GameMaster").AddComponent<GameMaster>();
        engine::RectTransform& canvas = engine::RectTransform::Create("Canvas");
        canvas.gameObject().AddComponent<engine::Canvas>();
        canvas.gameObject().AddComponent<engine::CanvasScaler>().screenMatchMode = engine::ScreenMatchMode::Expand;
        // Called once the camera and the GameMaster exist; afterwards the tests reach the camera
        // rig through GameMaster::cameraController.
        BuildCombatScene(scene);
        return canvas;
    }

    // The projectile template handed to every hero built here; the template registry owns it, not
    // the fixture.
    const engine::GameObject* shot = nullptr;
    std::shared_ptr<engine::Texture> floorTexture;
    std::vector<engine::LifeRef<engine::GameObject>> monsters;
};

TEST_F(CombatSceneTest, TheJoystickWalksTheHeroThatThenFiresVolleysAtTheMonsters) {
    STILLSHOT_REQUIRE_GL(scene);
    engine::RectTransform& canvas = Screen();
    engine::Canvas& screen = *canvas.gameObject().GetComponent<engine::Canvas>();
    combat_test::TestHud hud(canvas);

    Room();
    Joystick& stick = JoystickOn(canvas);
    JoystickHero& hero = Hero({0.4f, 0, 0.0f}, stick);
    // This hero is not the shipped one, so the camera is told by hand whom to follow.
    GameMaster::cameraController->SetTarget(&hero.transform());
    TestEntity& green = Slime({-1.2f, 0, 6.4f}, 0x6CC24A, 1.0f, 400);
    TestEntity& orange = Slime({1.5f, 0, 7.6f}, 0xF0A030, 0.8f, 300);
    TestEntity& purple = Slime({-0.6f, 0, 9.0f}, 0x8A54C9, 1.2f, 600);
    engine::UIInputDriver input(scene, screen);
    Frames(2);

    // walk up the room and a little left, then let go
    const engine::Vector3 start = hero.transform().position();
    const int firedBefore = hero.volleys;
    // The finger moves by (-30, 110), mostly up and a little left, in 8 steps and stays down. The
    // hero therefore keeps walking through the frames that follow, until Release lifts the same
    // finger.
    input.Drag(0, {360, 220}, {330, 330}, 8, false);
    Frames(40);
    const engine::Vector3 walked = hero.transform().position();
    EXPECT_GT(walked.z - start.z, 2.0f);
    EXPECT_LT(walked.x, start.x);
    EXPECT_EQ(hero.volleys, firedBefore);  // a moving hero does not fire
    input.Release(0, {330, 330});
    Frames(100);

    EXPECT_GE(hero.volleys, firedBefore + 2);
    // Summed over all three, because which slime is hit depends on where the walk ended and how
    // the fan of three spreads.
    const int dealt = green.TotalDamage() + orange.TotalDamage() + purple.TotalDamage();
    EXPECT_GT(dealt, 0);
    EXPECT_TRUE(TargetManager::Instance().aim && TargetManager::Instance().aim->gameObject().activeSelf());

    const std::filesystem::path path =
        std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "combat" / "joystick_volleys.png";
    ASSERT_TRUE(engine::SaveScreenshot(scene, 720, 1280, path));
    // A size check only: it catches a picture that is missing its content, not one that is wrong
    // in detail.
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

TEST_F(CombatSceneTest, TheShippedHeroStandsAndFiresAtTheTwoMonstersBeforeIt) {
    STILLSHOT_REQUIRE_GL(scene);
    engine::RectTransform& canvas = Screen();
    combat_test::TestHud hud(canvas);
    Room();
    Joystick& stick = JoystickOn(canvas);
    // Set before the hero is spawned and initialised, so that it finds the pad. The pad belongs to
    // this test's scene, and the fixture's destructor clears the hook.
    HeroHooks::joystick = [&stick] { return &stick; };

    combat_test::TestHero& hero = ShippedHero({0.2f, 0, 2.0f});
    Stats stats;
    stats.hp.baseValue = 600;
    stats.damageBullet.baseValue = 45;
    stats.attackSpeedPercent.baseValue = 140;
    // The stats go in before OnInit, and the weapon is adjusted after it. The order is kept in the
    // creep test too.
    hero.InitStats(stats);
    hero.OnInit();
    hero.weaponControl->frontBullet = true;
    hero.weaponControl->frontBulletCount = 2;
    // Written directly, so UpdateHp is needed to redraw the bar, which then stands at 470 of 600,
    // about 78 percent.
    hero.health = 470;
    hero.UpdateHp();

    // From the hero at (0.2, 2) this slime is about 3.8 away and the orange one about 5.3, so the
    // first is the nearest target throughout.
    TestEntity& green = Slime({-1.1f, 0, 5.6f}, 0x6CC24A, 1.0f, 400);
    TestEntity& orange = Slime({1.9f, 0, 7.0f}, 0xF0A030, 0.8f, 300);
    Frames(80);

    EXPECT_GE(hero.volleys, 2);
    EXPECT_GT(green.TotalDamage(), 0) << "the nearer one is shot first";
    EXPECT_EQ(hero.GetTarget(), &green);
    (void)orange;
    // The hero has not walked, so the camera must stand at its z of 2 plus the rig's offset. The
    // test sets no camera target itself.
    EXPECT_NEAR(GameMaster::cameraController->transform().position().z, 2.0f + GameMaster::cameraController->offset.z,
                0.01f);

    const std::filesystem::path path = std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "combat" / "hero_firing.png";
    ASSERT_TRUE(engine::SaveScreenshot(scene, 720, 1280, path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

// A creep hatched at the hero's feet, and one it walks into, never lift the shipped hero off the floor (up there its
// shots would fly over every monster's head).
TEST_F(CombatSceneTest, TheShippedHeroStaysOnTheFloorAmongLowCreeps) {
    STILLSHOT_REQUIRE_GL(scene);
    engine::RectTransform& canvas = Screen();
    combat_test::TestHud hud(canvas);
    Room();
    Joystick& stick = JoystickOn(canvas);
    HeroHooks::joystick = [&stick] { return &stick; };
    combat_test::TestHero& hero = ShippedHero({-2.0f, 0, 2.0f});
    Stats stats;
    stats.hp.baseValue = 600;
    hero.InitStats(stats);
    hero.OnInit();
    Frames(2);

    // Almost the hero's own position, but 0.02 to the left, so the bodies overlap deeply while the
    // way out sideways is still defined.
    LowCreepBody({-2.02f, 0, 2.0f});
    Frames(10);
    EXPECT_NEAR(hero.transform().position().y, 0.0f, 1e-5f) << "pushed off the hatching creep sideways";

    // Placed in the hero's path to the right. Walking for 90 frames unhindered would take it past
    // x = 0, so the last check shows that the creep really stopped it.
    LowCreepBody({0.0f, 0, 2.0f});
    // The handlers are called directly, without the pad, and no release follows, so the hero keeps
    // pushing against the creep for the whole wait.
    hero.OnJoystickPressed();
    hero.OnJoystickDrag({1, 0});
    Frames(90);
    EXPECT_NEAR(hero.transform().position().y, 0.0f, 1e-5f) << "stopped by the creep, not climbing it";
    EXPECT_LT(hero.transform().position().x, 0.0f);
}

}  // namespace
