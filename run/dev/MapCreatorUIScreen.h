#pragma once
// The room editor's screen over the editor's plane: a click on the room places the selected template on the
// half-unit grid, a right click removes; the wave bar (and the keys 1 to 9, Left and Right) selects the wave; the
// palette selects a monster or an obstacle; the save and load bar names the map file under DataMap/ (chapter, room
// kind, room and variant) and says how the last save or load went.

#include "core/ui/PopupBehaviour.h"
#include "engine/ui/PointerEventData.h"

#include <array>
#include <string>
#include <vector>

class MapCreator;
class UIButton;
namespace engine {
class Text;
}

class MapCreatorUIScreen : public PopupBehaviour, public engine::IPointerClickHandler {
public:
    engine::Ref<MapCreator> mapCreator;
    engine::Ref<engine::GameObject> clickArea;
    engine::Ref<engine::Text> labelWave;
    engine::Ref<engine::Text> labelHeight;
    engine::Ref<engine::Text> labelSelection;
    engine::Ref<engine::Text> labelName;
    engine::Ref<engine::Text> labelMessage;
    std::vector<engine::Ref<UIButton>> monsterButtons;
    std::vector<engine::Ref<UIButton>> elementButtons;
    engine::Ref<UIButton> buttonKind;
    std::vector<engine::Ref<engine::Text>> pickerLabels;  // chapter, room, variant

    // the map name's parts: DataMap/Chapter{chapter}/Room_{kind}_{room}_{variant}
    static constexpr std::array<char, 4> roomKinds{'N', 'M', 'E', 'B'};
    int chapter = 1;
    int kindIndex = 0;
    int room = 1;
    int variant = 3;

    // The screen under `layer`, editing with `editor`.
    static MapCreatorUIScreen& Create(engine::Transform& layer, MapCreator& editor);

    void Open() override;
    void Close() override;

    // "Chapter1/Room_N_1_3"
    [[nodiscard]] std::string MapName() const;
    void OnClickSave();
    void OnClickLoad();
    // Labels, captions and the palette's colours as the editor stands.
    void Refresh();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // The point of the editor's plane under a screen point; false when the ray misses it.
    bool PlanePoint(engine::Vector2 screen, engine::Vector3& onPlane) const;

protected:
    void Update() override;
};
