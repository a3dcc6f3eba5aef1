#pragma once
// The developer menu (`stillshot --dev-tools`): the room editor, the sandbox room (built from the map the editor's
// bar names), the camera screenshot and the cheat flags, whose goods the key I (or Grant now) hands out. While the
// sandbox runs, the menu gives way to a small bar that ends it.

#include "core/ui/PopupBehaviour.h"

#include <string>
#include <vector>

class CreativeManager;
class MapCreatorUIScreen;
class TestRunner;
class UIButton;
namespace engine {
class Text;
}

class DevToolsUIScreen : public PopupBehaviour {
public:
    engine::Ref<TestRunner> testRunner;
    engine::Ref<MapCreatorUIScreen> editorScreen;
    engine::Ref<engine::Text> labelMessage;
    engine::Ref<engine::GameObject> sandboxBar;
    engine::Ref<engine::Text> labelSandbox;
    std::vector<engine::Ref<UIButton>> flagButtons;  // in the order of TestRunner's flags

    // The map the sandbox builds when the editor names none that reads.
    static constexpr const char* defaultSandboxMap = "Chapter1/Room_N_1_3";

    static DevToolsUIScreen& Create(engine::Transform& layer, TestRunner& runner, MapCreatorUIScreen& editor);

    void Open() override;

    void OnClickEditor();
    void OnClickSandbox();
    void OnClickEndSandbox();
    void OnClickScreenshot();
    void ToggleFlag(int index);
    void Refresh();

protected:
    void Update() override;

private:
    bool sandboxShown_ = false;
};
