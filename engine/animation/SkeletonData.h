#pragma once
// A 2D skeleton described in data (data/Skeletons/<name>.json): bones in a tree, slots that show one attachment
// each in draw order, skins that give each slot its attachments by name, and animations of bones and slots.
// Attachments are vector shapes (we ship no art): rectangles with rounded corners, ellipses and convex polygons,
// with a colour and an optional second colour at the bottom for a vertical gradient.
//
//   { "bones": [ { "name": "root" }, { "name": "lid", "parent": "root", "x": 0, "y": 60, "rotation": 0,
//                  "scaleX": 1, "scaleY": 1 } ],
//     "slots": [ { "name": "body", "bone": "root", "attachment": "body", "color": "#FFFFFF" } ],
//     "skins": { "default": { "body": { "body": { "type": "rect", "x": 0, "y": 40, "width": 200, "height": 110,
//                                                 "corner": 12, "color": "#C0C8D0", "colorBottom": "#8E99A6" } } },
//                "GoldenChest": { ... } },
//     "animations": { "Open": { "duration": 1.0,
//         "bones": { "lid": { "rotate": [[0, 0], [0.4, 25]], "x": [...], "y": [...], "scaleX": [...], "scaleY": [...] }
//         }, "slots": { "glow": { "color": [[0, "#FFFFFF00"], [0.5, "#FFFFFF"]], "attachment": [[0, null], [0.4,
//         "glow"]] } }, "events": [ { "time": 0.45, "name": "Open" } ] } } }
//
// Units are the view's local units (UI units at the reference size), y up. Bone channels are AnimationCurve key
// lists; rotations are degrees counter-clockwise, added to the set-up pose, and translations add to it, scales
// multiply it. Slot colours change linearly between keys; attachments switch at their keys (null hides the slot).
// Attachments: "rect" (x, y = centre, width, height, corner, rotation), "ellipse" (x, y, width, height, rotation),
// "polygon" ("points": [[x, y], ...], convex).

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SkeletonBoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonAttachment {
    std::string name;
    // The outline in the bone's space (counter-clockwise); a gradient colours by height.
    std::vector<Vector2> outline;
    Color color = Color::White();
    Color colorBottom = Color::White();
    bool gradient = false;
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // set-up attachment, "" = none
    Color color = Color::White();
};

struct SkeletonBoneTimeline {
    int bone = 0;
    std::optional<AnimationCurve> rotate, x, y, scaleX, scaleY;
};

struct SkeletonSlotTimeline {
    int slot = 0;
    std::vector<std::pair<float, Color>> colors;                            // linear between keys
    std::vector<std::pair<float, std::optional<std::string>>> attachments;  // stepped
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 1.0f;
    std::vector<SkeletonBoneTimeline> bones;
    std::vector<SkeletonSlotTimeline> slots;
    std::vector<AnimationEvent> events;
};

class SkeletonData {
public:
    std::vector<SkeletonBoneData> bones;  // parents before children
    std::vector<SkeletonSlotData> slots;  // in draw order
    // skin -> slot index -> attachment name -> attachment
    std::map<std::string, std::map<int, std::map<std::string, SkeletonAttachment>>> skins;
    std::map<std::string, SkeletonAnimationData> animations;

    [[nodiscard]] int FindBone(std::string_view name) const;
    [[nodiscard]] int FindSlot(std::string_view name) const;
    [[nodiscard]] const SkeletonAnimationData* FindAnimation(std::string_view name) const;
    // The attachment of a slot in a skin, falling back to the "default" skin.
    [[nodiscard]] const SkeletonAttachment* FindAttachment(const std::string& skin, int slot,
                                                           const std::string& attachment) const;

    // Parse; throws JsonError naming the file, the member and what is wrong.
    static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::json& json,
                                                        const std::string& file = "skeleton");
    // "Skeletons/Chest" under the data folder, read once; null with one log line when missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(std::string_view resourcePath);
    static std::shared_ptr<const SkeletonData> Add(const std::string& resourcePath, const nlohmann::json& json);
    static void ClearCache();
};

}  // namespace engine
