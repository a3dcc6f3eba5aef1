/*
 * Plays skeleton animations on numbered tracks and draws the resulting pose as coloured triangles.
 * Setting or queueing an animation only fills the tracks; each step advances their clocks,
 * collects the events passed, writes the pose and then sends the events. Posing works in each
 * bone's local values, and the parent chain is resolved on demand when drawing or when a bone is
 * queried. The tracks point straight into the skeleton data, so they are cleared whenever that
 * data changes. Data is loaded lazily by the non-const methods, while the const queries report
 * what is there.
 */
#include "engine/animation/SkeletonGraphic.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cmath>

namespace engine {

namespace {
// Multiplies the channels, alpha included, so white leaves the other colour unchanged.
Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// A linear blend with t = 0 giving a and t = 1 giving b. t isn't clamped, so callers keep it
// within that range.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // The entries hold raw pointers to animations inside the previous data and must not outlive
    // it.
    tracks_.clear();
    skin_ = initialSkinName;
    if (data_ && !skin_.empty() && !data_->skins.count(skin_)) {
        Debug::LogWarning("SkeletonGraphic on \"" + gameObject().name + "\": no skin \"" + skin_ + "\"");
        // With no skin chosen, Draw2D falls back to the attachments of "default".
        skin_.clear();
    }
    SetToSetupPose();
}

bool SkeletonGraphic::EnsureData() {
    // one try per asset name: a missing asset is reported once, and setting up without data ends here
    if (!data_ && !skeletonDataAsset.empty() && triedAsset_ != skeletonDataAsset) {
        // Must be set before the load: SetSkeletonData resets the pose, which calls back into
        // EnsureData. After a failed load data_ is still null, and without this mark the two would
        // call each other without end.
        triedAsset_ = skeletonDataAsset;
        SetSkeletonData(SkeletonData::Load(skeletonDataAsset));
    }
    return data_ != nullptr;
}

const SkeletonData* SkeletonGraphic::skeletonData() {
    EnsureData();
    return data_.get();
}

// An unknown skin leaves the current one in place. The slots store attachment names, not pointers,
// so the next draw looks the same names up in the new skin.
bool SkeletonGraphic::SetSkin(std::string_view skin) {
    if (!EnsureData() || !data_->skins.count(std::string(skin))) return false;
    skin_ = std::string(skin);
    return true;
}

// Clears what animations have left behind in the slots. ApplyAnimations doesn't do this by itself,
// so a colour or attachment set by a finished animation stays until this is called or another key
// changes it.
void SkeletonGraphic::SetSlotsToSetupPose() {
    if (!EnsureData()) return;
    slots_.clear();
    for (const SkeletonSlotData& s : data_->slots) slots_.push_back({s.color, s.attachment});
}

// Entries are added in the order of the data, so a bone index means the same in both lists.
void SkeletonGraphic::SetBonesToSetupPose() {
    if (!EnsureData()) return;
    bones_.clear();
    for (const SkeletonBoneData& b : data_->bones) bones_.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY});
}

void SkeletonGraphic::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

// Writes the pose for the current track times without advancing them or sending events.
void SkeletonGraphic::Refresh() {
    if (!EnsureData()) return;
    ApplyAnimations();
}

// Starts at time 0 and discards whatever the track was playing or had queued. The visible pose
// changes with the next Step or Refresh.
bool SkeletonGraphic::SetAnimation(int track, std::string_view animation, bool loop) {
    if (!EnsureData() || track < 0) return false;
    const SkeletonAnimationData* data = data_->FindAnimation(animation);
    if (!data) {
        Debug::LogWarning("SkeletonGraphic on \"" + gameObject().name + "\": no animation \"" + std::string(animation) +
                          "\"");
        return false;
    }
    // Tracks are created up to the requested index: track 2 on an empty list makes three, with 0
    // and 1 idle.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<std::size_t>(track) + 1);
    tracks_[static_cast<std::size_t>(track)] = Track{Entry{data, loop, 0.0f, 0.0f, false}, {}};
    return true;
}

// Plays after what is already on the track. Unlike SetAnimation, it reports an unknown name only
// through the return value.
bool SkeletonGraphic::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
    if (!EnsureData() || track < 0) return false;
    const SkeletonAnimationData* data = data_->FindAnimation(animation);
    if (!data) return false;
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<std::size_t>(track) + 1);
    // Taken after the resize, which may move the tracks in memory.
    Track& t = tracks_[static_cast<std::size_t>(track)];
    if (!t.current.animation) {
        t.current = Entry{data, loop, 0.0f, delay, false};
    } else {
        // Step moves on to the queue only when the current entry doesn't loop, so behind a looping
        // animation this waits until SetAnimation or ClearTracks discards it.
        t.queue.push_back(Entry{data, loop, 0.0f, delay, false});
    }
    return true;
}

void SkeletonGraphic::ClearTracks() { tracks_.clear(); }

// Names the current entry even while it waits out its delay or after it has finished.
std::string SkeletonGraphic::CurrentAnimation(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return "";
    const Entry& e = tracks_[static_cast<std::size_t>(track)].current;
    return e.animation ? e.animation->name : "";
}

// A missing or idle track counts as complete and a looping animation never does. An entry still in
// its delay is at time 0 and so isn't complete.
bool SkeletonGraphic::IsComplete(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return true;
    const Entry& e = tracks_[static_cast<std::size_t>(track)].current;
    return !e.animation || (!e.loop && e.time >= e.animation->duration);
}

// Advances each track, poses once for the result and sends events last. Handlers may call back and
// change the tracks, which would invalidate the references held by the loop, so sending has to
// wait until it is over.
void SkeletonGraphic::Step(float seconds) {
    if (!EnsureData() || tracks_.empty()) return;
    const float dt = seconds * timeScale;
    std::vector<AnimationEvent> events;
    for (Track& track : tracks_) {
        Entry& e = track.current;
        if (!e.animation) continue;
        // A waiting track spends the whole step on its delay, and its clock starts with a later
        // Step.
        if (e.delay > 0.0f) {
            e.delay -= dt;
            continue;
        }
        // On the first step the range begins at -1, so an event at time 0 lies after its start.
        // Later steps begin where the last one ended.
        const float from = e.started ? e.time : -1.0f;
        e.started = true;
        // The clock isn't wrapped for loops; ApplyAnimations reduces it to a time within the
        // animation.
        e.time += dt;
        // Events once per loop (the event list reads like a looping clip's).
        AnimationClip clip;
        clip.length = e.animation->duration;
        clip.events = e.animation->events;
        CollectEvents(clip, e.loop, from, e.time, events);
        // Done and something queued: the next one starts.
        if (!e.loop && e.time >= e.animation->duration && !track.queue.empty()) {
            const float over = e.time - e.animation->duration;
            // Poses the finished animation at its end before it is replaced. Slots keep their last
            // values, so keys near the end that this step jumped over would otherwise be lost.
            ApplyAnimations();
            e = track.queue.front();
            track.queue.erase(track.queue.begin());
            // The overshoot counts towards the next entry's delay: finishing 0.05 s late turns a
            // delay of 0.2 s into 0.15 s.
            e.delay -= over;
        }
    }
    ApplyAnimations();
    // A handler may destroy this component, so the reference is checked before each event. The
    // event list is a local and doesn't depend on the component.
    const Ref<SkeletonGraphic> self(this);
    for (const AnimationEvent& event : events) {
        if (!self) return;
        SendAnimationEvent(gameObject(), event);
    }
}

// Needs data_ to be set, which the callers check. Tracks are applied in ascending order, and each
// channel is computed from the set-up pose, so where two tracks drive the same channel the higher
// one replaces the lower and nothing is blended.
void SkeletonGraphic::ApplyAnimations() {
    if (bones_.size() != data_->bones.size()) SetBonesToSetupPose();
    if (slots_.size() != data_->slots.size()) SetSlotsToSetupPose();
    // Bones start from the set-up pose each time; slots keep what the animations last set.
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const SkeletonBoneData& b = data_->bones[i];
        bones_[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    for (const Track& track : tracks_) {
        const Entry& e = track.current;
        if (!e.animation || e.delay > 0.0f) continue;
        const float d = e.animation->duration;
        // With a duration of 1 and a clock at 2.25, a looping entry is posed at 0.25, while one
        // that doesn't loop is held at its last frame, 1.
        const float t = e.loop ? std::fmod(std::max(0.0f, e.time), d) : std::clamp(e.time, 0.0f, d);
        for (const SkeletonBoneTimeline& timeline : e.animation->bones) {
            Bone& bone = bones_[static_cast<std::size_t>(timeline.bone)];
            const SkeletonBoneData& setup = data_->bones[static_cast<std::size_t>(timeline.bone)];
            if (timeline.rotate) bone.rotation = setup.rotation + timeline.rotate->Evaluate(t);
            if (timeline.x) bone.x = setup.x + timeline.x->Evaluate(t);
            if (timeline.y) bone.y = setup.y + timeline.y->Evaluate(t);
            if (timeline.scaleX) bone.scaleX = setup.scaleX * timeline.scaleX->Evaluate(t);
            if (timeline.scaleY) bone.scaleY = setup.scaleY * timeline.scaleY->Evaluate(t);
        }
        for (const SkeletonSlotTimeline& timeline : e.animation->slots) {
            Slot& slot = slots_[static_cast<std::size_t>(timeline.slot)];
            const auto& colors = timeline.colors;
            // Before the first key the slot keeps the colour it had.
            if (!colors.empty() && t >= colors.front().first) {
                std::size_t k = 0;
                while (k + 1 < colors.size() && colors[k + 1].first <= t) ++k;
                if (k + 1 < colors.size()) {
                    // Here key k is at or before t and the next key after it: with keys at 0 and
                    // 0.5 and t at 0.2, the mix is 0.4 of the way. Past the last key its colour is
                    // held.
                    const float span = colors[k + 1].first - colors[k].first;
                    slot.color =
                        Mix(colors[k].second, colors[k + 1].second, span > 0 ? (t - colors[k].first) / span : 1.0f);
                } else {
                    slot.color = colors[k].second;
                }
            }
            for (const auto& [at, name] : timeline.attachments) {
                // Later keys overwrite earlier ones, so the last key at or before t wins. A null
                // key gives the empty name, which Draw2D skips.
                if (at <= t) slot.attachment = name.value_or("");
            }
        }
    }
}

// Computed anew for each call from the current pose. One pass is enough because the data stores
// parents before their children, so the parent's entry is finished when a child reads it.
std::vector<SkeletonGraphic::Affine> SkeletonGraphic::WorldTransforms() const {
    std::vector<Affine> world(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Bone& b = bones_[i];
        const float r = b.rotation * math::deg2Rad;
        Affine local;
        local.a = Vector2(std::cos(r), std::sin(r)) * b.scaleX;
        local.b = Vector2(-std::sin(r), std::cos(r)) * b.scaleY;
        local.t = {b.x, b.y};
        const int parent = data_->bones[i].parent;
        if (parent < 0) {
            world[i] = local;
        } else {
            const Affine& p = world[static_cast<std::size_t>(parent)];
            // The child's axes are expressed through the parent's, so rotation and scale carry
            // down the chain: an unrotated parent with scaleX 2 and a child with scaleX 3 give the
            // child an x axis of (6, 0).
            world[i] = {p.a * local.a.x + p.b * local.a.y, p.a * local.b.x + p.b * local.b.y, p.Apply(local.t)};
        }
    }
    return world;
}

// In the skeleton's own space, before Draw2D's matrix is applied. An unknown bone gives the same
// (0, 0) as a skeleton that hasn't been posed.
Vector2 SkeletonGraphic::BonePosition(std::string_view bone) const {
    const int i = data_ ? data_->FindBone(bone) : -1;
    if (i < 0 || bones_.size() != data_->bones.size()) return {0, 0};
    return WorldTransforms()[static_cast<std::size_t>(i)].t;
}

float SkeletonGraphic::BoneRotation(std::string_view bone) const {
    const int i = data_ ? data_->FindBone(bone) : -1;
    if (i < 0 || bones_.size() != data_->bones.size()) return 0.0f;
    const Vector2 a = WorldTransforms()[static_cast<std::size_t>(i)].a;
    // The direction of the bone's x axis with its parents' rotations included, between -180 and
    // 180 degrees. A negative scaleX flips that axis and so shifts the result by half a turn.
    return std::atan2(a.y, a.x) * math::rad2Deg;
}

// Shows what the animations have set so far, not the set-up value. An empty result means a hidden
// slot, an unknown name or no pose yet.
std::string SkeletonGraphic::SlotAttachment(std::string_view slot) const {
    const int i = data_ ? data_->FindSlot(slot) : -1;
    return i >= 0 && static_cast<std::size_t>(i) < slots_.size() ? slots_[static_cast<std::size_t>(i)].attachment : "";
}

Color SkeletonGraphic::SlotColor(std::string_view slot) const {
    const int i = data_ ? data_->FindSlot(slot) : -1;
    return i >= 0 && static_cast<std::size_t>(i) < slots_.size() ? slots_[static_cast<std::size_t>(i)].color
                                                                 : Color::White();
}

// Draws the slots in index order, so later slots cover earlier ones. Slots with no attachment, no
// matching shape or no opacity are skipped.
void SkeletonGraphic::Draw2D(DrawList2D& list, const Matrix4x4& localToTarget, const Color& tint) {
    if (!EnsureData()) return;
    if (bones_.size() != data_->bones.size() || slots_.size() != data_->slots.size()) SetToSetupPose();
    const std::vector<Affine> world = WorldTransforms();
    const Color base = Multiply(tint, color);
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    for (std::size_t s = 0; s < slots_.size(); ++s) {
        const Slot& slot = slots_[s];
        if (slot.attachment.empty()) continue;
        const SkeletonAttachment* a = data_->FindAttachment(skin_, static_cast<int>(s), slot.attachment);
        if (!a || a->outline.size() < 3) continue;
        const Color slotColor = Multiply(base, slot.color);
        if (slotColor.a <= 0.0f) continue;
        const Affine& bone = world[static_cast<std::size_t>(data_->slots[s].bone)];
        // The height range is measured before the bone's transform, so a gradient turns with its
        // bone.
        float low = a->outline.front().y, high = low;
        for (const Vector2& p : a->outline) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        // A fan from the centre of the outline (convex shapes).
        vertices.clear();
        // Indices count from 0 for each slot, matching the vertex list that was just emptied.
        indices.clear();
        Vector2 centre(0.0f);
        for (const Vector2& p : a->outline) centre += p / static_cast<float>(a->outline.size());
        auto vertex = [&](Vector2 p) {
            // From 0 at the lowest point to 1 at the highest: in an outline from -15 to 95, a
            // point at 40 gets 0.5. Without a gradient t is 1, which picks the plain colour.
            const float t = a->gradient && high > low ? (p.y - low) / (high - low) : 1.0f;
            const Vector2 q = bone.Apply(p);
            const glm::vec4 screen = localToTarget * glm::vec4(q.x, q.y, 0.0f, 1.0f);
            vertices.push_back(
                {{screen.x, screen.y}, {0.5f, 0.5f}, Multiply(slotColor, Mix(a->colorBottom, a->color, t))});
        };
        // The centre has to be added first, since the triangles refer to it as vertex 0.
        vertex(centre);
        for (const Vector2& p : a->outline) vertex(p);
        const auto n = static_cast<std::uint32_t>(a->outline.size());
        // The modulo closes the fan: four outline points give (0,1,2), (0,2,3), (0,3,4) and
        // (0,4,1).
        for (std::uint32_t i = 0; i < n; ++i) indices.insert(indices.end(), {0u, 1 + i, 1 + (i + 1) % n});
        list.AddTriangles(vertices, indices);
    }
}

void SkeletonGraphic::OnEnable() {
    gameObject().scene().GetSystem<AnimationSystem>().Add(*this);
    // The starting animation is set once, so enabling the component again carries on with the
    // tracks it had. Without data started_ stays false, and a later enable tries again.
    if (!started_ && EnsureData()) {
        started_ = true;
        if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
        // Shows the first frame at once, without waiting for a Step.
        Refresh();
    }
}

// Stops the updates but leaves the tracks and the pose as they are. The system may not exist,
// hence the null check.
void SkeletonGraphic::OnDisable() {
    if (auto* system = gameObject().scene().FindSystem<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
