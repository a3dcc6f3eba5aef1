#pragma once
// Sending pointer events to objects: to every enabled handler component of an object, or to the first object up
// the hierarchy that has one.

#include "engine/ui/PointerEventData.h"

namespace engine {

template <class Handler>
struct EventTraits;

#define STILLSHOT_EVENT_TRAITS(Handler, Kind, Method)                                        \
    template <>                                                                              \
    struct EventTraits<Handler> {                                                            \
        static constexpr EventTriggerType type = EventTriggerType::Kind;                     \
        static void Call(Handler& handler, PointerEventData& data) { handler.Method(data); } \
    };
STILLSHOT_EVENT_TRAITS(IPointerEnterHandler, PointerEnter, OnPointerEnter)
STILLSHOT_EVENT_TRAITS(IPointerExitHandler, PointerExit, OnPointerExit)
STILLSHOT_EVENT_TRAITS(IPointerDownHandler, PointerDown, OnPointerDown)
STILLSHOT_EVENT_TRAITS(IPointerUpHandler, PointerUp, OnPointerUp)
STILLSHOT_EVENT_TRAITS(IPointerClickHandler, PointerClick, OnPointerClick)
STILLSHOT_EVENT_TRAITS(IInitializePotentialDragHandler, InitializePotentialDrag, OnInitializePotentialDrag)
STILLSHOT_EVENT_TRAITS(IBeginDragHandler, BeginDrag, OnBeginDrag)
STILLSHOT_EVENT_TRAITS(IDragHandler, Drag, OnDrag)
STILLSHOT_EVENT_TRAITS(IEndDragHandler, EndDrag, OnEndDrag)
STILLSHOT_EVENT_TRAITS(IDropHandler, Drop, OnDrop)
STILLSHOT_EVENT_TRAITS(IScrollHandler, Scroll, OnScroll)
#undef STILLSHOT_EVENT_TRAITS

class ExecuteEvents {
public:
    // Whether an enabled component of the object takes this kind of event.
    template <class Handler>
    [[nodiscard]] static bool CanHandle(const GameObject& object);
    // Send to every enabled handler on the object (the set as it stood before the first call). Returns whether
    // there was one.
    template <class Handler>
    static bool Execute(GameObject* target, PointerEventData& data);
    // The first object from `root` upward that can handle the event, or null.
    template <class Handler>
    [[nodiscard]] static GameObject* GetEventHandler(GameObject* root);
    // Send to that object; returns it (or null).
    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data);

private:
    static bool ShouldSend(const Component& component);
};

template <class Handler>
bool ExecuteEvents::CanHandle(const GameObject& object) {
    for (const auto& component : object.components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && ShouldSend(*component) && handler->WantsEvent(EventTraits<Handler>::type)) return true;
    }
    return false;
}

template <class Handler>
bool ExecuteEvents::Execute(GameObject* target, PointerEventData& data) {
    if (!target || !target->IsAlive()) return false;
    std::vector<Ref<Component>> receivers;
    for (const auto& component : target->components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && ShouldSend(*component) && handler->WantsEvent(EventTraits<Handler>::type)) {
            receivers.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        if (!component || !ShouldSend(*component)) continue;
        EventTraits<Handler>::Call(*dynamic_cast<Handler*>(component), data);
    }
    return !receivers.empty();
}

template <class Handler>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (Transform* t = root ? &root->transform() : nullptr; t; t = t->parent()) {
        if (CanHandle<Handler>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

template <class Handler>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, PointerEventData& data) {
    GameObject* handler = GetEventHandler<Handler>(root);
    if (handler) Execute<Handler>(handler, data);
    return handler;
}

}  // namespace engine
