/*
 * Finds the graphic on the effect's own object and marks its vertices dirty; without a graphic
 * nothing happens.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::SetGraphicDirty() const {
    if (Graphic* target = graphic()) target->SetVerticesDirty();
}

}  // namespace engine
