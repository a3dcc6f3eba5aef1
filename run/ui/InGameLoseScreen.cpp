/*
 * Reuses the inherited Build with its own type, name and title.
 */
#include "run/ui/InGameLoseScreen.h"

#include "core/LanguageKey.h"

InGameLoseScreen& InGameLoseScreen::Create(engine::Transform& layer) {
    return Build<InGameLoseScreen>(layer, "InGameLoseScreen", "label_lose_title"_key, false);
}
