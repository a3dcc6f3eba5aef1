#include "tools/autoplay/ScriptedPlayer.h"

#include "combat/CharacterControl.h"
#include "combat/EnemyBase.h"
#include "combat/EnemyBullet.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/RectTransform.h"
#include "run/LevelManager.h"
#include "run/NPCController.h"
#include "run/RoomControl.h"
#include "tools/autoplay/PlayerInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace autoplay {

namespace {

// Seconds between two taps, so a screen can answer (open, spin, close) before the next one.
constexpr float tapPause = 0.35f;
// The hero counts as stuck when it made less headway than this (world units) in stuckSeconds of walking.
constexpr float stuckDistance = 0.4f;
constexpr float stuckSeconds = 1.0f;
constexpr float unstickSeconds = 0.6f;
constexpr float dodgeSeconds = 0.3f;
// A monster whose centre is this close (world units) stands on the hero: closer than the two touch.
constexpr float underDistance = 0.5f;
// A step counts as open when a sphere of this radius at the hero's chest meets no wall, obstacle or water within
// this reach (about a dodge's length).
constexpr float openRadius = 0.3f;
constexpr float openReach = 0.8f;
// Seconds a known screen may show none of the buttons its answer names before any shown button will do.
constexpr float answerPatience = 5.0f;

// What to tap on each screen of a run and of the home screen, by the screen's object name: the first button of
// the list that is shown.
struct ScreenAnswer {
    std::string_view screen;
    std::array<const char*, 2> buttons;
};
constexpr std::array<ScreenAnswer, 13> answers{{
    {"AbilityUIScreen", {"ButtonAbility0", nullptr}},
    {"AngelsUIPopup", {"ButtonAbility0", nullptr}},
    {"DevilUIPopup", {"ButtonReject", "ButtonClose"}},
    {"MagicianUIRandomPopup", {"ButtonStart", nullptr}},
    {"MagicianUIAdPopup", {"ButtonStart", "ButtonBack"}},
    {"MagicianUIBeginPopup", {"ButtonStart", "ButtonBack"}},
    {"ReviveUIPopup", {"ButtonClose", nullptr}},
    {"InGameWinScreen", {"TapToClose", nullptr}},
    {"InGameLoseScreen", {"TapToClose", nullptr}},
    {"InGamePauseScreen", {"ButtonResume", nullptr}},
    // the resume offer of a run left unfinished: declined, every run starts afresh
    {"NoticeUIPopup", {"ButtonCancel", "ButtonClose"}},
    {"RatingUIPopup", {"ButtonLater", "ButtonClose"}},
    {"ChapterUnlockUIScreen", {"ButtonTapToClose", "ButtonClose"}},
}};

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

float Distance(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(Flat(a - b)); }

engine::Vector3 Normalised(engine::Vector3 v) {
    v = Flat(v);
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : engine::Vector3(0.0f);
}

// The first shown object under `root` that carries a button, depth first.
engine::GameObject* FirstShownButton(const engine::Transform& root) {
    for (int i = 0; i < root.childCount(); ++i) {
        const engine::Transform* child = root.GetChild(i);
        if (!child || !child->gameObject().activeInHierarchy()) continue;
        if (auto* button = child->gameObject().GetComponent<UIButton>(); button && button->IsInteractable()) {
            return &child->gameObject();
        }
        if (engine::GameObject* found = FirstShownButton(*child)) return found;
    }
    return nullptr;
}

// An NPC the player goes to meet: the angel ("NPC_1") and the magician ("NPC_2"); never the devil ("NPC_3").
bool IsWelcomeNpc(const engine::GameObject& npc) { return npc.name == "NPC_1" || npc.name == "NPC_2"; }

}  // namespace

void ScriptedPlayer::Step(float frameSeconds) {
    now_ += frameSeconds;
    if (HandleScreens()) return;
    LevelManager* run = LevelManager::Existing();
    CharacterControl* hero = run ? run->mainCharacter.Get() : nullptr;
    const engine::Transform* layer = UIRoot::Layer(UILayer::Home);
    const bool hudShown = layer && PlayerInput::FindShown(*layer, "InGameMainScreen");
    if (run && run->isPlaying && hero && !hero->IsDead() && hudShown) {
        if (leaveRun) {
            Stand();
            const engine::GameObject* hud = PlayerInput::FindShown(*layer, "InGameMainScreen");
            const engine::GameObject* pause = hud ? PlayerInput::FindShown(hud->transform(), "ButtonPause") : nullptr;
            if (pause && now_ >= nextTap_) Tap(*hud, *pause);
            return;
        }
        Steer(*run, *hero);
        return;
    }
    Stand();
    if (!run || !run->isPlaying) HandleHome();
}

// screens

bool ScriptedPlayer::TapNamed(const engine::GameObject& screen, const char* name) {
    engine::GameObject* button = name ? PlayerInput::FindShown(screen.transform(), name) : nullptr;
    if (!button) return false;
    if (now_ >= nextTap_) Tap(screen, *button);
    return true;
}

void ScriptedPlayer::Tap(const engine::GameObject& screen, const engine::GameObject& button) {
    std::fprintf(stderr, "autoplay: tap %s/%s\n", screen.name.c_str(), button.name.c_str());
    input_.Tap(button);
    nextTap_ = now_ + tapPause;
}

bool ScriptedPlayer::HandleScreens() {
    // the guided tutorial's overlay stands over every screen: its spotlighted button first
    if (const engine::Transform* top = UIRoot::Layer(UILayer::Top)) {
        if (const engine::GameObject* tutorial = PlayerInput::FindShown(*top, "TutorialUIScreen")) {
            if (engine::GameObject* button = FirstShownButton(tutorial->transform())) {
                Stand();
                if (now_ >= nextTap_) Tap(*tutorial, *button);
                return true;
            }
        }
    }
    PopupBehaviour* open = PopupManager::Top();
    if (!open) return false;
    const engine::GameObject& screen = open->gameObject();
    // the in-run HUD is a screen too: the run goes on under it
    if (screen.name == "InGameMainScreen") return false;
    Stand();
    // leaving the run: Home on the pause screen, and yes to the question
    if (leaveRun && (screen.name == "InGamePauseScreen" || screen.name == "NoticeUIPopup")) {
        TapNamed(screen, screen.name == "InGamePauseScreen" ? "ButtonHome" : "ButtonConfirm");
        return true;
    }
    // a screen the player knows: its answer, once shown (a reel still turns, a card fades in); one that shows
    // none of its buttons for long is treated as any other dialog
    if (screen.GetInstanceID() != waitingOn_) {
        waitingOn_ = screen.GetInstanceID();
        waitingSince_ = now_;
    }
    for (const ScreenAnswer& answer : answers) {
        if (answer.screen != screen.name) continue;
        for (const char* button : answer.buttons) {
            if (TapNamed(screen, button)) {
                waitingSince_ = now_;
                return true;
            }
        }
        if (now_ - waitingSince_ < answerPatience) return true;
    }
    // any other dialog: its close button or its tap-to-close hint (a tap there reaches the blocker that closes
    // it), else its first button
    if (TapNamed(screen, "ButtonClose") || TapNamed(screen, "TapToClose")) return true;
    if (engine::GameObject* button = FirstShownButton(screen.transform()); button && now_ >= nextTap_) {
        Tap(screen, *button);
    }
    return true;
}

bool ScriptedPlayer::AtBattlePage() const {
    if (PopupManager::Top()) return false;
    const engine::Transform* home = UIRoot::Layer(UILayer::Home);
    const engine::GameObject* play = home ? PlayerInput::FindShown(*home, "ButtonPlay") : nullptr;
    if (!play) return false;
    // the pager shows the battle page when its Play button lies on the screen
    const engine::Vector2 at = PlayerInput::ScreenCentre(*play);
    const engine::RectTransform* rootRect = engine::RectTransform::Of(*UIRoot::Current());
    const float width = rootRect ? rootRect->rect().width : 720.0f;
    return at.x > 0 && at.x < width;
}

bool ScriptedPlayer::HandleHome() {
    const engine::Transform* home = UIRoot::Layer(UILayer::Home);
    if (!home || now_ < nextTap_) return false;
    engine::GameObject* play = PlayerInput::FindShown(*home, "ButtonPlay");
    if (!play) return false;
    if (!AtBattlePage()) {
        // another page of the pager: its taskbar's battle tab
        if (engine::GameObject* pager = PlayerInput::FindShown(*home, "MainUIScreen")) {
            if (engine::GameObject* buttons = PlayerInput::FindShown(pager->transform(), "Buttons")) {
                if (engine::GameObject* tab = PlayerInput::FindShown(buttons->transform(), "Button2")) {
                    Tap(*pager, *tab);
                    return true;
                }
            }
        }
        return false;
    }
    if (!mayStartRun) return false;
    const engine::Transform* page = play->transform().parent();
    Tap(page ? page->gameObject() : *play, *play);
    ++playTaps_;
    nextTap_ = now_ + 1.0f;  // the run's first room takes a frame or two to stand
    return true;
}

// the room

void ScriptedPlayer::Steer(LevelManager& run, CharacterControl& hero) {
    const engine::Vector3 at = hero.transform().position();
    if (run.currentRoomIndex != room_) {
        room_ = run.currentRoomIndex;
        npcMet_ = false;
        dodgeUntil_ = unstickUntil_ = 0;
        progressAt_ = at;
        progressTime_ = now_;
    }

    // a projectile on its way: a step aside first, to a side with room for it (never into a wall)
    engine::Vector3 away;
    if (now_ >= dodgeUntil_ && Dodge(at, away)) {
        if (!IsOpen(at, away)) away = -away;
        if (IsOpen(at, away)) {
            dodgeDirection_ = away;
            dodgeUntil_ = now_ + dodgeSeconds;
        }
    }
    if (now_ < dodgeUntil_) {
        Walk(dodgeDirection_);
        return;
    }

    // the nearest living monster, and a boss that walked onto the hero
    const engine::Transform* nearest = nullptr;
    float nearestDistance = 0;
    const engine::Transform* over = nullptr;
    for (const auto& held : run.listMonster) {
        const engine::GameObject* object = held.Get();
        const auto* monster = object ? object->GetComponent<EnemyBase>() : nullptr;
        if (!monster || monster->IsDead() || !object->activeInHierarchy()) continue;
        const float d = Distance(object->transform().position(), at);
        if (!nearest || d < nearestDistance) {
            nearest = &object->transform();
            nearestDistance = d;
        }
        if (d < underDistance) over = &object->transform();
    }

    // a monster standing on the hero (it cannot push the hero off when a wall or an obstacle is behind it, and the
    // hero's shots then start beyond it, in the wall): out from under it first, where there is room, best towards
    // the middle of the room
    if (over && now_ >= unstickUntil_) {
        engine::Vector3 out = Normalised(at - over->position());
        if (glm::length(out) < 0.5f) out = engine::Vector3(1.0f, 0.0f, 0.0f);
        const engine::Vector3 middle = Normalised(-at);
        for (const engine::Vector3& way :
             {out, middle, engine::Vector3(-out.z, 0.0f, out.x), engine::Vector3(out.z, 0.0f, -out.x), -out}) {
            if (!IsOpen(at, way)) continue;
            unstickDirection_ = way;
            unstickUntil_ = now_ + unstickSeconds;
            break;
        }
    }
    if (now_ < unstickUntil_) {
        Walk(unstickDirection_);
        return;
    }

    // where to go: the monster until it is near and in sight, else an NPC that waits, else the open gate
    std::optional<engine::Vector3> goal;
    if (nearest) {
        if (nearestDistance > fireRange || !hero.IsTargetVisible(*nearest)) goal = nearest->position();
    } else {
        for (NPCController* npc : engine::Scene::Current()->FindObjectsOfType<NPCController>()) {
            if (npcMet_ || !IsWelcomeNpc(npc->gameObject())) continue;
            goal = npc->transform().position();
            if (Distance(*goal, at) < 0.3f) npcMet_ = true;  // touched: if nothing opened, the gate it is
            break;
        }
        RoomControl* room = run.roomControl.Get();
        if (!goal && room && room->IsGateOpen() && room->gate) goal = room->gate->transform().position();
    }
    if (!goal) {
        Stand();
        progressAt_ = at;
        progressTime_ = now_;
        return;
    }

    // walking; a hero that makes no headway steps round what holds it
    if (Distance(at, progressAt_) > stuckDistance) {
        progressAt_ = at;
        progressTime_ = now_;
    } else if (now_ - progressTime_ > stuckSeconds && now_ >= unstickUntil_) {
        const engine::Vector3 ahead = Normalised(*goal - at);
        unstickSide_ = -unstickSide_;
        unstickDirection_ = engine::Vector3(-ahead.z, 0.0f, ahead.x) * static_cast<float>(unstickSide_);
        unstickUntil_ = now_ + unstickSeconds;
        progressTime_ = now_;
        Stand();  // a finger lifted and put down again, should the pad have lost it (an advert over the room)
    }
    if (now_ < unstickUntil_) {
        Walk(unstickDirection_);
        return;
    }
    Walk(PathDirection(at, *goal));
}

bool ScriptedPlayer::Dodge(const engine::Vector3& hero, engine::Vector3& away) {
    float soonest = dodgeHorizon;
    bool found = false;
    for (EnemyBullet* bullet : engine::Scene::Current()->FindObjectsOfType<EnemyBullet>()) {
        if (bullet->IsRecycled()) continue;
        const engine::Vector3 velocity = Flat(bullet->transform().forward()) * bullet->Speed();
        const float speed2 = glm::dot(velocity, velocity);
        if (speed2 < 1e-4f) continue;
        const engine::Vector3 toHero = Flat(hero - bullet->transform().position());
        const float t = glm::dot(toHero, velocity) / speed2;
        if (t < 0 || t > soonest) continue;
        const engine::Vector3 miss = toHero - velocity * t;
        if (glm::length(miss) > dodgeMiss) continue;
        // away from the projectile's line, on the side the hero already stands
        engine::Vector3 side = Normalised(miss);
        if (glm::length(side) < 0.5f) side = Normalised(engine::Vector3(-velocity.z, 0.0f, velocity.x));
        away = side;
        soonest = t;
        found = true;
    }
    return found;
}

bool ScriptedPlayer::IsOpen(const engine::Vector3& from, const engine::Vector3& direction) {
    engine::RaycastHit hit;
    const engine::Vector3 chest = Flat(from) + engine::Vector3(0.0f, 0.5f, 0.0f);
    return !engine::Physics::SphereCast(chest, openRadius, direction, hit, openReach,
                                        engine::Layers::GetMask({"Obstacle", "Wall", "Water"}));
}

engine::Vector3 ScriptedPlayer::PathDirection(const engine::Vector3& from, const engine::Vector3& to) const {
    engine::NavMeshPath path;
    if (engine::NavMesh::CalculatePath(from, to, engine::NavMesh::allAreas, path)) {
        for (const engine::Vector3& corner : path.corners()) {
            if (Distance(corner, from) > 0.25f) return Normalised(corner - from);
        }
    }
    return Normalised(to - from);
}

engine::Vector2 ScriptedPlayer::StickCentre() const {
    // inside the joystick's area, low in the middle of the screen, where a thumb rests
    const engine::Transform* home = UIRoot::Layer(UILayer::Home);
    if (const engine::GameObject* area = home ? PlayerInput::FindShown(*home, "Joystick") : nullptr) {
        if (const engine::RectTransform* rect = engine::RectTransform::Of(*area)) {
            const auto corners = rect->GetWorldCorners();
            return {(corners[0].x + corners[2].x) / 2, corners[0].y + (corners[2].y - corners[0].y) * 0.35f};
        }
    }
    return {360, 250};
}

void ScriptedPlayer::Walk(engine::Vector3 direction) {
    const engine::Vector2 stick(direction.x, direction.z);
    if (glm::length(stick) < 0.5f) {
        Stand();
        return;
    }
    const engine::Vector2 centre = StickCentre();
    if (!walking_ || !input_.IsPressed()) {
        input_.Press(centre);
        input_.Move(centre + stick * (stickReach * 0.5f));  // past the start distance
        input_.Move(centre + stick * stickReach);
        walking_ = true;
        stickDirection_ = stick;
        return;
    }
    // a new direction when it turned by more than a few degrees
    if (glm::dot(stick, stickDirection_) < 0.998f) {
        input_.Move(centre + stick * stickReach);
        stickDirection_ = stick;
    }
}

void ScriptedPlayer::Stand() {
    if (walking_) input_.Release();
    walking_ = false;
}

}  // namespace autoplay
