#include "engine/animation/SkeletonData.h"

#include "engine/animation/JsonAssetCache.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

detail::JsonAssetCache<SkeletonData>& Cache() {
    static detail::JsonAssetCache<SkeletonData> cache("SkeletonData");
    return cache;
}

Color ColorFromJson(const nlohmann::json& j, const std::string& what) {
    TemplateReadContext ctx;
    ctx.file = "skeleton";
    ctx.member = what;
    Color color;
    try {
        FieldCodec<Color>::Read(j, color, ctx);
    } catch (const TemplateError& e) {
        throw std::runtime_error(e.what());
    }
    return color;
}

// Points of an ellipse (or a rounded rectangle's corners) counter-clockwise.
void Arc(std::vector<Vector2>& out, Vector2 center, Vector2 radius, float fromDeg, float toDeg, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * math::Deg2Rad;
        out.push_back(center + Vector2(std::cos(a) * radius.x, std::sin(a) * radius.y));
    }
}

SkeletonAttachment AttachmentFromJson(const std::string& name, const nlohmann::json& j) {
    SkeletonAttachment a;
    a.name = name;
    const std::string type = j.value("type", "rect");
    const float x = j.value("x", 0.0f), y = j.value("y", 0.0f);
    const float w = j.value("width", 100.0f), h = j.value("height", 100.0f);
    if (type == "rect") {
        const float r = std::clamp(j.value("corner", 0.0f), 0.0f, std::min(w, h) * 0.5f);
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
        a.outline.pop_back();
    } else if (type == "polygon") {
        for (const auto& p : j.at("points")) a.outline.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
        if (a.outline.size() < 3) throw std::runtime_error("polygon \"" + name + "\" needs three points");
    } else {
        throw std::runtime_error("unknown attachment type \"" + type + "\" (rect, ellipse, polygon)");
    }
    const float rotation = j.value("rotation", 0.0f) * math::Deg2Rad;
    const float c = std::cos(rotation), s = std::sin(rotation);
    const bool placed = type != "polygon";
    for (Vector2& p : a.outline) {
        if (placed) p = Vector2(p.x * c - p.y * s, p.x * s + p.y * c) + Vector2(x, y);
    }
    if (j.contains("color")) a.color = ColorFromJson(j["color"], name + ".color");
    a.colorBottom = a.color;
    if (j.contains("colorBottom")) {
        a.colorBottom = ColorFromJson(j["colorBottom"], name + ".colorBottom");
        a.gradient = true;
    }
    return a;
}

}  // namespace

int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = animations.find(std::string(name));
    return it == animations.end() ? nullptr : &it->second;
}

const SkeletonAttachment* SkeletonData::FindAttachment(const std::string& skin, int slot,
                                                       const std::string& attachment) const {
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

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const nlohmann::json& json) {
    auto data = std::make_shared<SkeletonData>();
    for (const auto& b : json.at("bones")) {
        SkeletonBoneData bone;
        bone.name = b.at("name").get<std::string>();
        if (b.contains("parent")) {
            bone.parent = data->FindBone(b["parent"].get<std::string>());
            if (bone.parent < 0) throw std::runtime_error("bone \"" + bone.name + "\": its parent must come first");
        }
        bone.x = b.value("x", 0.0f);
        bone.y = b.value("y", 0.0f);
        bone.rotation = b.value("rotation", 0.0f);
        bone.scaleX = b.value("scaleX", 1.0f);
        bone.scaleY = b.value("scaleY", 1.0f);
        data->bones.push_back(bone);
    }
    if (data->bones.empty()) throw std::runtime_error("a skeleton needs a bone");
    for (const auto& s : json.value("slots", nlohmann::json::array())) {
        SkeletonSlotData slot;
        slot.name = s.at("name").get<std::string>();
        slot.bone = data->FindBone(s.value("bone", data->bones.front().name));
        if (slot.bone < 0) throw std::runtime_error("slot \"" + slot.name + "\" names no bone");
        slot.attachment =
            s.contains("attachment") && s["attachment"].is_string() ? s["attachment"].get<std::string>() : "";
        if (s.contains("color")) slot.color = ColorFromJson(s["color"], slot.name + ".color");
        data->slots.push_back(slot);
    }
    // (value() returns a copy: keep it alive for the loop over its items)
    const nlohmann::json skinsJson = json.value("skins", nlohmann::json::object());
    for (const auto& [skinName, slots] : skinsJson.items()) {
        auto& skin = data->skins[skinName];
        for (const auto& [slotName, attachments] : slots.items()) {
            const int slot = data->FindSlot(slotName);
            if (slot < 0) throw std::runtime_error("skin \"" + skinName + "\" names no slot \"" + slotName + "\"");
            for (const auto& [attachmentName, a] : attachments.items()) {
                skin[slot][attachmentName] = AttachmentFromJson(attachmentName, a);
            }
        }
    }
    const nlohmann::json animationsJson = json.value("animations", nlohmann::json::object());
    for (const auto& [animationName, a] : animationsJson.items()) {
        SkeletonAnimationData animation;
        animation.name = animationName;
        animation.duration = a.value("duration", 1.0f);
        if (!(animation.duration > 0.0f))
            throw std::runtime_error("animation \"" + animationName + "\" needs a duration");
        const nlohmann::json bonesJson = a.value("bones", nlohmann::json::object());
        for (const auto& [boneName, channels] : bonesJson.items()) {
            SkeletonBoneTimeline timeline;
            timeline.bone = data->FindBone(boneName);
            if (timeline.bone < 0)
                throw std::runtime_error("animation \"" + animationName + "\" names no bone \"" + boneName + "\"");
            if (channels.contains("rotate")) timeline.rotate = CurveFromJson(channels["rotate"]);
            if (channels.contains("x")) timeline.x = CurveFromJson(channels["x"]);
            if (channels.contains("y")) timeline.y = CurveFromJson(channels["y"]);
            if (channels.contains("scaleX")) timeline.scaleX = CurveFromJson(channels["scaleX"]);
            if (channels.contains("scaleY")) timeline.scaleY = CurveFromJson(channels["scaleY"]);
            animation.bones.push_back(std::move(timeline));
        }
        const nlohmann::json slotsJson = a.value("slots", nlohmann::json::object());
        for (const auto& [slotName, channels] : slotsJson.items()) {
            SkeletonSlotTimeline timeline;
            timeline.slot = data->FindSlot(slotName);
            if (timeline.slot < 0)
                throw std::runtime_error("animation \"" + animationName + "\" names no slot \"" + slotName + "\"");
            for (const auto& key : channels.value("color", nlohmann::json::array())) {
                timeline.colors.emplace_back(key.at(0).get<float>(), ColorFromJson(key.at(1), slotName + ".color"));
            }
            for (const auto& key : channels.value("attachment", nlohmann::json::array())) {
                std::optional<std::string> name;
                if (key.at(1).is_string()) name = key.at(1).get<std::string>();
                timeline.attachments.emplace_back(key.at(0).get<float>(), name);
            }
            animation.slots.push_back(std::move(timeline));
        }
        for (const auto& e : a.value("events", nlohmann::json::array())) {
            AnimationEvent event;
            event.time = e.at("time").get<float>();
            event.functionName = e.at("name").get<std::string>();
            event.stringParameter = e.value("string", "");
            event.floatParameter = e.value("float", 0.0f);
            event.intParameter = e.value("int", 0);
            animation.events.push_back(std::move(event));
        }
        std::stable_sort(animation.events.begin(), animation.events.end(),
                         [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
        data->animations[animationName] = std::move(animation);
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view resourcePath) {
    return Cache().Load(resourcePath, [](const nlohmann::json& json, const std::string&) { return FromJson(json); });
}

std::shared_ptr<const SkeletonData> SkeletonData::Add(const std::string& resourcePath, const nlohmann::json& json) {
    auto data = FromJson(json);
    Cache().Put(resourcePath, data);
    return data;
}

void SkeletonData::ClearCache() { Cache().Clear(); }

}  // namespace engine
