#pragma once
// A component that reads and replaces the mesh of the graphic on its object before it is drawn (skew, shadow,
// outline). Effects run in component order each time the graphic rebuilds its mesh.

#include "engine/core/Component.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public Behaviour {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;

    // The graphic on the same object, or null.
    [[nodiscard]] Graphic* graphic() const;
    // Ask the graphic to rebuild (after a setting changed).
    void SetGraphicDirty() const;
    // Effects with plain settings fields report changes here (the graphic asks at each UI update).
    [[nodiscard]] virtual bool ConsumeEffectChange() { return false; }

    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
};

}  // namespace engine
