/*
 * Puts the developer tools into a game scene and lets the developer view open them. Registration
 * stores a scene builder and three named entries; the builder later makes the editor, the cheat
 * runner and the sandbox, then the two screens that drive them. The entries look those screens up
 * through PopupManager when they are opened, so they do nothing while a screen is absent.
 */
#include "run/dev/DevToolsScene.h"

#include "core/GameScene.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "run/LevelManager.h"
#include "run/dev/CreativeManager.h"
#include "run/dev/DevToolsUIScreen.h"
#include "run/dev/MapCreator.h"
#include "run/dev/MapCreatorUIScreen.h"
#include "run/dev/MapMaker.h"
#include "run/dev/TestRunner.h"

namespace {

// The editor with a room half built: a few obstacles and monsters in the first of two waves, a monster selected.
void ShowEditorSample() {
    MapCreatorUIScreen* screen = PopupManager::Get<MapCreatorUIScreen>();
    MapCreator* editor = screen ? screen->mapCreator.Get() : nullptr;
    if (!editor) return;
    screen->Open();
    // ClearAll also sets the height back to 11 and drops the selection, so the height and the
    // choices come after it.
    editor->ClearAll();
    editor->SetMapHeight(15);
    editor->SelectElementObject(1);
    for (const engine::Vector3 at : {engine::Vector3(-1.5f, -1, 0), engine::Vector3(1.5f, -1, 0),
                                     engine::Vector3(-1.5f, 1, 0), engine::Vector3(0, 2.5f, 0)})
        editor->Click(at, false);
    // Choosing a monster drops the element choice, so the next clicks fill the current wave
    // instead of the obstacles.
    editor->SelectMonsterObject(0);
    for (const engine::Vector3 at : {engine::Vector3(-0.5f, 0, 0), engine::Vector3(1, 2.5f, 0)})
        editor->Click(at, false);
    editor->CreateWave();
    editor->message = "Loaded nothing yet: a room on its way";
    screen->Refresh();
}

void ShowSandboxSample() {
    if (DevToolsUIScreen* menu = PopupManager::Get<DevToolsUIScreen>()) {
        menu->Open();
        menu->OnClickSandbox();
    }
}

}  // namespace

void BuildDevTools(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    MapCreator& editor = MapCreator::Create(scene);
    editor.gameObject().AddComponent<MapMaker>();
    TestRunner& runner = scene.CreateGameObject("TestRunner").AddComponent<TestRunner>();
    CreativeManager& sandbox = CreativeManager::Instance();
    // The templates come from the run's manager if one exists by now; this is why the run's part
    // is built first.
    if (const LevelManager* run = LevelManager::Existing()) {
        sandbox.heroTemplate = run->heroTemplate;
        sandbox.coinTemplate = run->coinTemplate;
    }
    engine::RectTransform* screens = UIRoot::Layer(UILayer::Screens);
    // Without a screen layer the tools themselves still exist; only their screens are left out.
    if (!screens) return;
    MapCreatorUIScreen& editorScreen = MapCreatorUIScreen::Create(*screens, editor);
    DevToolsUIScreen::Create(*screens, runner, editorScreen);
}

void RegisterDevTools() {
    AddSceneBuilder(BuildDevTools);
    DeveloperView::Add("DevToolsUIScreen", [] {
        if (DevToolsUIScreen* menu = PopupManager::Get<DevToolsUIScreen>()) menu->Open();
    });
    DeveloperView::Add("MapCreatorUIScreen", ShowEditorSample);
    DeveloperView::Add("CreativeManager", ShowSandboxSample);
}

bool OpenDevToolsMenu() { return OpenScreenForDeveloperView("DevToolsUIScreen"); }
