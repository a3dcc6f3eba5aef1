#pragma once
// Changes the look of a whole model (every part of a multi-part monster) and puts it back: the shader or a material
// property is set on every MeshRenderer under an object, inactive parts included, each on a copy of its material
// made at the first change, so shared template materials and the parts' own materials never change. Restore gives
// every part back the material it had before.
//
//   MaterialOverride freeze;
//   freeze.SetShader(model, Shader::Find("Ice"));
//   freeze.SetColor(model, Material::colorProperty, iceColor);
//   ...
//   freeze.Restore();
//
// Changes made to a part's material() while the override stands go to the copy and end with it.

#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Material;
class Renderer;
class Shader;
class Texture;

class MaterialOverride {
public:
    MaterialOverride() = default;
    MaterialOverride(const MaterialOverride&) = delete;
    MaterialOverride& operator=(const MaterialOverride&) = delete;
    MaterialOverride(MaterialOverride&&) = default;
    MaterialOverride& operator=(MaterialOverride&&) = default;

    // Parts added under the object after a change join at the next change.
    void SetShader(GameObject& root, const Shader* shader);
    void SetColor(GameObject& root, std::string_view property, const Color& value);
    void SetFloat(GameObject& root, std::string_view property, float value);
    void SetTexture(GameObject& root, std::string_view property, const std::shared_ptr<Texture>& value);

    // Every part gets back the material it had before the first change (parts destroyed since are skipped).
    void Restore();
    // Whether changes stand that Restore would undo.
    [[nodiscard]] bool IsApplied() const { return !saved_.empty(); }

private:
    void Apply(GameObject& root, const std::function<void(Material&)>& change);

    struct Saved {
        Ref<Renderer> renderer;
        std::shared_ptr<Material> material;  // as it was
        bool own = false;
    };
    std::vector<Saved> saved_;
};

}  // namespace engine
