/*
 * Reads a 2D skeleton from JSON into plain tables that are shared and not changed afterwards.
 * Bones come first, then the slots that hang on them, the skins that fill the slots, and last the
 * animations; each step turns names into indices of the tables before it, so an unknown name fails
 * at load time and not during playback. Shapes are reduced to outlines of points here, so drawing
 * needs no knowledge of rectangles or ellipses. Lookups at run time search these tables by name,
 * and loading by path shares one cached copy.
 */
#include "engine/animation/SkeletonData.h"

#include "engine/animation/JsonAssetCache.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

// Created at the first call and shared by Load, Add and ClearCache.
detail::JsonAssetCache<SkeletonData>& Cache() {
    static detail::JsonAssetCache<SkeletonData> cache("SkeletonData");
    return cache;
}

// Borrows the colour codec of the component templates, handing it the file and member path for its
// messages. Its error type is translated so that callers of FromJson see a JsonError for a bad
// colour, as they do for other bad members.
Color ColorFromJson(const JsonReader& j) {
    TemplateReadContext ctx;
    ctx.file = j.File();
    ctx.member = j.Path();
    Color color;
    try {
        FieldCodec<Color>::Read(j.Json(), color, ctx);
    } catch (const TemplateError& e) {
        throw JsonError(e.what());  // already names the file and the member
    }
    return color;
}

// Points of an ellipse (or a rounded rectangle's corners) counter-clockwise.
void Arc(std::vector<Vector2>& out, Vector2 center, Vector2 radius, float fromDeg, float toDeg, int steps) {
    // Both ends are included, so there is one point more than steps: -90 to 0 degrees in 5 steps
    // gives 6 points, 18 degrees apart.
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * math::deg2Rad;
        out.push_back(center + Vector2(std::cos(a) * radius.x, std::sin(a) * radius.y));
    }
}

// Builds the outline around the origin, then rotates and moves it into place, then reads the
// colours. Each type ends up as the same list of points.
SkeletonAttachment AttachmentFromJson(const std::string& name, const JsonReader& j) {
    SkeletonAttachment a;
    a.name = name;
    const std::string type = j.String("type", "rect");
    const float x = j.Float("x", 0.0f), y = j.Float("y", 0.0f);
    const float w = j.Float("width", 100.0f), h = j.Float("height", 100.0f);
    // The defaults of 100 pass; an explicit zero, negative or NaN size does not. Polygons have no
    // use for a size and skip the check.
    if (type != "polygon" && !(w > 0.0f && h > 0.0f)) j.Fail("needs a width and a height above 0");
    if (type == "rect") {
        // The corner radius is limited to half the shorter side, so the four arcs can meet but not
        // overlap.
        const float r = std::clamp(j.Float("corner", 0.0f), 0.0f, std::min(w, h) * 0.5f);
        // The centres of the corner arcs. For 200 by 110 with corner 12 this is (88, 43): the
        // first arc runs from (88, -55) to (100, -43), and the next starts at (100, 43), which
        // leaves the straight right side between them.
        const Vector2 half(w * 0.5f - r, h * 0.5f - r);
        if (r <= 0.0f) {
            a.outline = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
        } else {
            Arc(a.outline, {half.x, -half.y}, {r, r}, -90, 0, 5);
            Arc(a.outline, {half.x, half.y}, {r, r}, 0, 90, 5);
            Arc(a.outline, {-half.x, half.y}, {r, r}, 90, 180, 5);
            Arc(a.outline, {-half.x, -half.y}, {r, r}, 180, 270, 5);
        }
    } else if (type == "ellipse") {
        Arc(a.outline, {0, 0}, {w * 0.5f, h * 0.5f}, 0, 360, 40);
        // The arc from 0 to 360 degrees gives 41 points, the last on top of the first. Dropping it
        // leaves 40 distinct ones, and the shape is closed when it is drawn.
        a.outline.pop_back();
    } else if (type == "polygon") {
        for (const JsonReader& p : j.Member("points").Elements()) {
            if (!p.IsArray() || p.Size() != 2) p.Fail("expected [x, y]");
            a.outline.push_back({p.Element(0).Float(), p.Element(1).Float()});
        }
        // Fewer than three points enclose no area; Draw2D skips such outlines as well.
        if (a.outline.size() < 3) j.Fail("polygon \"" + name + "\" needs three points");
    } else {
        j.Fail("unknown attachment type \"" + type + "\" (rect, ellipse, polygon)");
    }
    const float rotation = j.Float("rotation", 0.0f) * math::deg2Rad;
    const float c = std::cos(rotation), s = std::sin(rotation);
    const bool placed = type != "polygon";
    for (Vector2& p : a.outline) {
        // Rotation comes first and the offset second, so the shape turns about its own centre: at
        // 90 degrees the point (50, 0) goes to (0, 50) and is then moved by x and y. Polygon
        // points are already in the bone's space and stay as given.
        if (placed) p = Vector2(p.x * c - p.y * s, p.x * s + p.y * c) + Vector2(x, y);
    }
    if (const auto color = j.Find("color")) a.color = ColorFromJson(*color);
    // Has to follow the reading of "color", so that without "colorBottom" both ends have the same
    // colour.
    a.colorBottom = a.color;
    if (const auto color = j.Find("colorBottom")) {
        a.colorBottom = ColorFromJson(*color);
        a.gradient = true;
    }
    return a;
}

// A key of a slot timeline: [time, value].
std::pair<float, JsonReader> TimedKey(const JsonReader& key) {
    if (!key.IsArray() || key.Size() != 2) key.Fail("expected [time, value]");
    return {key.Element(0).Float(), key.Element(1)};
}

// The steps of reading a skeleton, each on the parts read before it.
void ReadBones(SkeletonData& data, const JsonReader& json) {
    for (const JsonReader& b : json.Member("bones").Elements()) {
        SkeletonBoneData bone;
        bone.name = b.Member("name").String();
        if (const auto parent = b.Find("parent")) {
            // Searches only the bones stored so far, so a parent's index is always lower than its
            // child's, and a bone can't be its own ancestor. SkeletonGraphic relies on this to
            // compute the transforms in one pass. Without a "parent" the index stays -1, a root.
            bone.parent = data.FindBone(parent->String());
            if (bone.parent < 0) parent->Fail("bone \"" + bone.name + "\": its parent must come first");
        }
        bone.x = b.Float("x", 0.0f);
        bone.y = b.Float("y", 0.0f);
        bone.rotation = b.Float("rotation", 0.0f);
        bone.scaleX = b.Float("scaleX", 1.0f);
        bone.scaleY = b.Float("scaleY", 1.0f);
        data.bones.push_back(bone);
    }
    // ReadSlots takes the first bone as its default, which needs the list to be non-empty.
    if (data.bones.empty()) json.Member("bones").Fail("a skeleton needs a bone");
}

// The order in the file becomes the slot index, and with it the draw order. A slot that names no
// bone hangs on the first one.
void ReadSlots(SkeletonData& data, const JsonReader& json) {
    for (const JsonReader& s : json.List("slots")) {
        SkeletonSlotData slot;
        slot.name = s.Member("name").String();
        slot.bone = data.FindBone(s.String("bone", data.bones.front().name));
        if (slot.bone < 0) s.Fail("slot \"" + slot.name + "\" names no bone");
        // null (or nothing) shows no attachment at first
        if (const auto attachment = s.Find("attachment"); attachment && !attachment->IsNull()) {
            slot.attachment = attachment->String();
        }
        if (const auto color = s.Find("color")) slot.color = ColorFromJson(*color);
        data.slots.push_back(slot);
    }
}

void ReadSkins(SkeletonData& data, const JsonReader& json) {
    for (const auto& [skinName, slots] : json.Object("skins")) {
        // Creates the skin even when it lists no slots, so it can still be selected and then takes
        // its attachments from "default".
        auto& skin = data.skins[skinName];
        for (const auto& [slotName, attachments] : slots.Members()) {
            const int slot = data.FindSlot(slotName);
            if (slot < 0) attachments.Fail("skin \"" + skinName + "\" names no slot \"" + slotName + "\"");
            for (const auto& [attachmentName, a] : attachments.Members()) {
                skin[slot][attachmentName] = AttachmentFromJson(attachmentName, a);
            }
        }
    }
}

SkeletonBoneTimeline ReadBoneTimeline(const SkeletonData& data, const std::string& boneName,
                                      const JsonReader& channels) {
    SkeletonBoneTimeline timeline;
    timeline.bone = data.FindBone(boneName);
    if (timeline.bone < 0) channels.Fail("names no bone \"" + boneName + "\"");
    // Pairs each channel name with the field it fills. A channel that is absent leaves its
    // optional empty, and the bone then isn't touched on that channel, which differs from a curve
    // that evaluates to 0.
    const std::pair<const char*, std::optional<AnimationCurve>*> curves[] = {
        {"rotate", &timeline.rotate}, {"x", &timeline.x},           {"y", &timeline.y},
        {"scaleX", &timeline.scaleX}, {"scaleY", &timeline.scaleY},
    };
    for (const auto& [name, curve] : curves) {
        if (const auto keys = channels.Find(name)) *curve = CurveFromJson(*keys);
    }
    return timeline;
}

// Keys are kept in the order of the file. Playback walks them from the front and compares times,
// so they must be listed in ascending time.
SkeletonSlotTimeline ReadSlotTimeline(const SkeletonData& data, const std::string& slotName,
                                      const JsonReader& channels) {
    SkeletonSlotTimeline timeline;
    timeline.slot = data.FindSlot(slotName);
    if (timeline.slot < 0) channels.Fail("names no slot \"" + slotName + "\"");
    for (const JsonReader& key : channels.List("color")) {
        const auto [time, value] = TimedKey(key);
        timeline.colors.emplace_back(time, ColorFromJson(value));
    }
    for (const JsonReader& key : channels.List("attachment")) {
        const auto [time, value] = TimedKey(key);
        // An empty optional stands for a null key, which hides the slot from that time on.
        std::optional<std::string> name;
        if (!value.IsNull()) name = value.String();
        timeline.attachments.emplace_back(time, name);
    }
    return timeline;
}

SkeletonAnimationData ReadAnimation(const SkeletonData& data, const std::string& animationName, const JsonReader& a) {
    SkeletonAnimationData animation;
    animation.name = animationName;
    animation.duration = a.Float("duration", 1.0f);
    // Playback takes the time modulo the duration when looping, so zero can't be let through; NaN
    // fails this test too.
    if (!(animation.duration > 0.0f)) a.Fail("animation \"" + animationName + "\" needs a duration above 0");
    for (const auto& [boneName, channels] : a.Object("bones")) {
        animation.bones.push_back(ReadBoneTimeline(data, boneName, channels));
    }
    for (const auto& [slotName, channels] : a.Object("slots")) {
        animation.slots.push_back(ReadSlotTimeline(data, slotName, channels));
    }
    for (const JsonReader& e : a.List("events")) {
        AnimationEvent event;
        event.time = e.Member("time").Float();
        event.functionName = e.Member("name").String();
        event.stringParameter = e.String("string", "");
        event.floatParameter = e.Float("float", 0.0f);
        event.intParameter = e.Int("int", 0);
        animation.events.push_back(std::move(event));
    }
    // Events may be listed in any order in the file. The sort is stable, so events at the same
    // time keep the order in which they were written.
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
    return animation;
}

}  // namespace

// A linear search with an exact match; the first of several bones with the same name is found. The
// index also addresses the posed bones in SkeletonGraphic.
int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Works like FindBone. The result is the key of the per-slot maps in a skin as well as the slot's
// place in the draw order.
int SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer leads into the map and is valid as long as this object lives, so whoever keeps it
// must hold the skeleton too. The map is keyed by std::string, hence the conversion.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = animations.find(std::string(name));
    return it == animations.end() ? nullptr : &it->second;
}

const SkeletonAttachment* SkeletonData::FindAttachment(const std::string& skin, int slot,
                                                       const std::string& attachment) const {
    // Two rounds: the requested skin, then "default", marked by the null pointer. A miss at any
    // level moves on, so a skin may replace a few attachments and leave the rest to "default". The
    // cast gives both list elements the same type, which the loop needs.
    for (const std::string* name : {&skin, static_cast<const std::string*>(nullptr)}) {
        auto s = skins.find(name ? *name : std::string("default"));
        if (s == skins.end()) continue;
        auto perSlot = s->second.find(slot);
        if (perSlot == s->second.end()) continue;
        auto a = perSlot->second.find(attachment);
        if (a != perSlot->second.end()) return &a->second;
    }
    return nullptr;
}

// An error in any step throws before the result is returned, so no partly read skeleton gets out.
std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const nlohmann::json& json, const std::string& file) {
    const JsonReader root(json, file);
    if (!root.IsObject()) root.Fail("a skeleton is an object");
    auto data = std::make_shared<SkeletonData>();
    // bones, slots on the bones, skins on the slots, then the animations of bones and slots
    ReadBones(*data, root);
    ReadSlots(*data, root);
    ReadSkins(*data, root);
    for (const auto& [animationName, animation] : root.Object("animations")) {
        data->animations[animationName] = ReadAnimation(*data, animationName, animation);
    }
    return data;
}

// The path is the cache key and also the file name used in error messages. A failure is stored as
// null and not retried until the entry is replaced or the cache is cleared.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view resourcePath) {
    return Cache().Load(resourcePath,
                        [](const nlohmann::json& json, const std::string& file) { return FromJson(json, file); });
}

// Parses before touching the cache, so bad data leaves the earlier entry in place. Holders of a
// replaced skeleton keep the old one.
std::shared_ptr<const SkeletonData> SkeletonData::Add(const std::string& resourcePath, const nlohmann::json& json) {
    auto data = FromJson(json, resourcePath);
    Cache().Put(resourcePath, data);
    return data;
}

// Graphics hold a shared pointer to their skeleton, so clearing the cache doesn't pull it from
// under them; they simply won't share it with later loads.
void SkeletonData::ClearCache() { Cache().Clear(); }

}  // namespace engine
