/*
 * Binds component and field names, given as strings, to C++ types and member pointers. The
 * registry learns just the fields listed here, so a new member that should be read or copied
 * through it needs its own Field call. The UI toolkit's components are registered before UIText,
 * which names the toolkit's Text as its base.
 */
#include "core/CoreComponents.h"

#include "core/NoticeNode.h"
#include "core/PoolIdentity.h"
#include "core/SpriteAsset.h"
#include "core/ui/UIText.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIRegistration.h"

void RegisterCoreComponents() {
    using engine::ComponentRegistry;
    // The string is the registered name and the member pointer the storage; renaming the C++
    // member alone leaves the registered name as it was.
    ComponentRegistry::Register<PoolIdentity>("PoolIdentity").Field("group", &PoolIdentity::group);
    ComponentRegistry::Register<NoticeNode>("NoticeNode").Field("listKeyNode", &NoticeNode::listKeyNode);
    ComponentRegistry::Register<SpriteAsset>("SpriteAsset")
        .Field("size", &SpriteAsset::size)
        .Field("shape", &SpriteAsset::shape)
        .Field("cornerRadius", &SpriteAsset::cornerRadius)
        .Field("fill", &SpriteAsset::fill)
        .Field("fill2", &SpriteAsset::fill2)
        .Field("border", &SpriteAsset::border)
        .Field("borderWidth", &SpriteAsset::borderWidth)
        .Field("sliceBorder", &SpriteAsset::sliceBorder)
        .Field("glyph", &SpriteAsset::glyph)
        .Field("glyphColor", &SpriteAsset::glyphColor)
        .Field("glyphOutline", &SpriteAsset::glyphOutline)
        .Field("glyphScale", &SpriteAsset::glyphScale)
        .Field("glyphRotation", &SpriteAsset::glyphRotation)
        .Field("glyphOffset", &SpriteAsset::glyphOffset)
        .Field("pips", &SpriteAsset::pips)
        .Field("pipColor", &SpriteAsset::pipColor);
    // the label's own settings (font size, colour ...) are the UI toolkit's text's
    engine::RegisterUIComponents();
    // Base links to the Text type, so just the two settings that UIText adds are listed.
    ComponentRegistry::Register<UIText>("UIText")
        .Base<engine::Text>()
        .Field("key", &UIText::key)
        .Field("isUpper", &UIText::isUpper);
}
