/*
 * Gives each part a private material copy the first time it is touched and edits that copy from
 * then on. The four setters only wrap their value in a lambda; Apply does the walking, saving and
 * copying. saved_ is the shared record: Apply adds to it, Restore plays it back and empties it, so
 * the next change saves afresh.
 */
#include "engine/render/MaterialOverride.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

void MaterialOverride::Apply(GameObject& root, const std::function<void(Material&)>& change) {
    std::vector<MeshRenderer*> parts;
    root.GetComponentsInChildren(parts, true);
    for (MeshRenderer* part : parts) {
        // A part already in saved_ keeps its first entry and its copy, so a colour set after a
        // shader lands on the same copy.
        const bool saved =
            std::any_of(saved_.begin(), saved_.end(), [part](const Saved& s) { return s.renderer.Get() == part; });
        if (!saved) {
            // Must come before SetMaterial, because the entry reads the state that the swap
            // replaces.
            saved_.push_back({Ref<Renderer>(part), part->sharedMaterial(), part->HasOwnMaterial()});
            part->SetMaterial(std::make_shared<Material>(*part->sharedMaterial()));
        }
        change(part->material());
    }
}

void MaterialOverride::SetShader(GameObject& root, const Shader* shader) {
    Apply(root, [shader](Material& m) { m.SetShader(shader); });
}

void MaterialOverride::SetColor(GameObject& root, std::string_view property, const Color& value) {
    Apply(root, [property, &value](Material& m) { m.SetColor(property, value); });
}

void MaterialOverride::SetFloat(GameObject& root, std::string_view property, float value) {
    Apply(root, [property, value](Material& m) { m.SetFloat(property, value); });
}

void MaterialOverride::SetTexture(GameObject& root, std::string_view property, const std::shared_ptr<Texture>& value) {
    Apply(root, [property, &value](Material& m) { m.SetTexture(property, value); });
}

void MaterialOverride::Restore() {
    for (const Saved& s : saved_) {
        Renderer* renderer = s.renderer.Get();
        if (!renderer) continue;
        // A part that had its own material gets it back as its own; the others return to sharing.
        if (s.own) {
            renderer->SetMaterial(s.material);
        } else {
            renderer->SetSharedMaterial(s.material);
        }
    }
    saved_.clear();
}

}  // namespace engine
