#include "core/CoreComponents.h"

#include "core/NoticeNode.h"
#include "core/PoolIdentity.h"

#include "engine/core/ComponentRegistry.h"

void RegisterCoreComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PoolIdentity>("PoolIdentity").Field("group", &PoolIdentity::group);
    ComponentRegistry::Register<NoticeNode>("NoticeNode").Field("listKeyNode", &NoticeNode::listKeyNode);
}
