/*
 * Keeps a table of screen names and the actions that open them. OpenScreenForDeveloperView checks
 * the name at once, but leaves the opening to a one-shot component that looks the name up again
 * later in the frame. The entry therefore has to stay in the table until then.
 */
#include "core/ui/DeveloperView.h"

#include "core/ui/PopupManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"

#include <map>

namespace {

// The map is built on first use, so adding an entry is valid even during static initialisation.
std::map<std::string, std::function<void()>>& Entries() {
    static std::map<std::string, std::function<void()>> entries;
    return entries;
}

// Opens the screen at the end of the first frame, after every start step of the scene has run.
class DeveloperViewOpener : public engine::Behaviour {
public:
    std::string screen;

protected:
    void LateUpdate() override {
        // Disabling itself first makes this a single run; otherwise the screen would be reopened
        // each frame.
        SetEnabled(false);
        PopupManager::CloseAll();
        DeveloperView::Open(screen);
    }
};

}  // namespace

void DeveloperView::Add(const std::string& name, std::function<void()> open) { Entries()[name] = std::move(open); }

std::vector<std::string> DeveloperView::Names() {
    std::vector<std::string> names;
    for (const auto& [name, open] : Entries()) names.push_back(name);
    return names;
}

std::function<void()> DeveloperView::Entry(const std::string& name) {
    const auto found = Entries().find(name);
    return found == Entries().end() ? nullptr : found->second;
}

void DeveloperView::Clear() { Entries().clear(); }

bool DeveloperView::Open(const std::string& name) {
    const auto found = Entries().find(name);
    if (found == Entries().end() || !found->second) return false;
    // The copy keeps the action alive if it replaces or clears its own entry while running.
    const auto open = found->second;
    open();
    return true;
}

bool OpenScreenForDeveloperView(const std::string& name) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene || !Entries().contains(name)) {
        std::string known;
        for (const std::string& entry : DeveloperView::Names()) known += (known.empty() ? "" : ", ") + entry;
        engine::Debug::LogError("developer view: no screen named \"" + name + "\" (known: " + known + ")");
        return false;
    }
    scene->CreateGameObject("DeveloperView").AddComponent<DeveloperViewOpener>().screen = name;
    return true;
}
