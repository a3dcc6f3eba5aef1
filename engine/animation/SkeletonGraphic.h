#pragma once
// A 2D skeletal animation shown inside the UI (the animated chest, the chapter previews): a canvas draws it among
// its own graphics (it is a Drawable2D). It holds the skeleton's pose, skin and slot states and plays named
// animations on tracks; events of an animation reach the object's AnimationEventReceiver components (the event's
// name as functionName). Stepped after Update by the animation system, in game time or real time.

#include "engine/animation/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/render/Canvas2D.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SkeletonGraphic : public Behaviour, public Drawable2D {
public:
    // Template fields.
    std::string skeletonDataAsset;  // "Skeletons/Chest"
    std::string initialSkinName;    // "" = the default skin
    std::string startingAnimation;  // played on track 0 when first enabled, "" = none
    bool startingLoop = false;
    Color color = Color::White();  // tints every slot
    float timeScale = 1.0f;
    bool ignoreTimeScale = false;

    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    [[nodiscard]] const SkeletonData* skeletonData();

    // Skin by name ("SilverChest"); false (and no change) for a skin the skeleton lacks.
    bool SetSkin(std::string_view skin);
    [[nodiscard]] const std::string& skinName() const { return skin_; }
    // Set-up pose: of the slots (colours, attachments), of the bones, or both.
    void SetSlotsToSetupPose();
    void SetBonesToSetupPose();
    void SetToSetupPose();
    // Pose the skeleton for the animations' current times now (instead of at the next step).
    void Refresh();

    // Animations on tracks (higher tracks apply over lower ones). False for an unknown name.
    bool SetAnimation(int track, std::string_view animation, bool loop);
    // Queue an animation after the current one of the track (delay: seconds after it ends, 0 = at once).
    bool AddAnimation(int track, std::string_view animation, bool loop, float delay = 0.0f);
    void ClearTracks();
    [[nodiscard]] std::string CurrentAnimation(int track) const;  // "" when the track is empty or done
    [[nodiscard]] bool IsComplete(int track) const;               // a non-looping animation reached its end

    // The current pose: where a bone is, in the view's local units; the attachment a slot shows.
    [[nodiscard]] Vector2 BonePosition(std::string_view bone) const;
    [[nodiscard]] float BoneRotation(std::string_view bone) const;  // degrees, in the view's space
    [[nodiscard]] std::string SlotAttachment(std::string_view slot) const;
    [[nodiscard]] Color SlotColor(std::string_view slot) const;

    void Step(float seconds);
    void Draw2D(DrawList2D& list, const Matrix4x4& localToTarget, const Color& tint) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Bone {
        float x, y, rotation, scaleX, scaleY;
    };
    struct Slot {
        Color color;
        std::string attachment;
    };
    struct Entry {
        const SkeletonAnimationData* animation = nullptr;
        bool loop = false;
        float time = 0.0f;
        float delay = 0.0f;
        bool started = false;
    };
    struct Track {
        Entry current;
        std::vector<Entry> queue;
    };
    // 2D affine: columns a (x axis), b (y axis), t (origin).
    struct Affine {
        Vector2 a{1, 0}, b{0, 1}, t{0, 0};
        [[nodiscard]] Vector2 Apply(Vector2 p) const { return a * p.x + b * p.y + t; }
    };
    bool EnsureData();
    void ApplyAnimations();
    [[nodiscard]] std::vector<Affine> WorldTransforms() const;

    std::shared_ptr<const SkeletonData> data_;
    std::string triedAsset_;  // the asset name last loaded (or tried)
    std::string skin_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Track> tracks_;
    bool started_ = false;
};

}  // namespace engine
