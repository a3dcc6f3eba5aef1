#pragma once
// On a vertical list inside a home page: a drag that starts mostly sideways (more than 45 degrees off vertical) goes
// to the home pager, any other to the list, decided on the drag's first step. Without a pager it changes nothing.
// The list receives its own drag events while it is enabled; this component hands the pager its share.

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class MainScrollRect;
namespace engine {
class ScrollRect;
}

class SubScrollRect : public engine::Behaviour,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    bool firstDrag = true;
    engine::Ref<engine::ScrollRect> scrollRect;  // the list on this object
    engine::Ref<MainScrollRect> mainScrollRect;  // may be empty

    // Whether a first step in this direction moves the pager: strictly between 45 and 135 degrees from up.
    [[nodiscard]] static bool GoesToThePager(engine::Vector2 step);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
};
