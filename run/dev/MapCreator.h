#pragma once
// The room map editor: monsters and obstacles placed on the map plane (x across the room, y along its depth, 0 at
// the centre; the plane is the world's x-y plane, seen by the editor's own camera from -z), one wave object per
// wave, and the map read from and written to a room map file. Maps live only under the data folder's DataMap/: a
// name that leaves it (an absolute path, "..", a link pointing out) is refused with a message. A save writes a
// temporary file and renames it over the map, and clears the editor only when that succeeded; a load of a missing
// or malformed map says so and clears nothing. Every outcome is left in `message` for the editor's bar.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RoomData;
namespace Config {
class Monster;
}
namespace engine {
class Camera;
class Scene;
class Transform;
}  // namespace engine

class MapCreator : public engine::Behaviour {
public:
    // the map
    std::string dataPath;  // the map's name under DataMap/ ("Chapter1/Room_N_1_3"; ".json" is added)
    int countdown = 0;     // carried with the map; the game never reads it
    int mapHeight = 11;    // depth class of the room: the plane is mapHeight x 0.5 units deep
    int currentWave = 0;

    // the selection: positions in monsterTemplates / elementTemplates, -1 = nothing selected
    int monsterIndex = -1;
    int elementIndex = -1;
    const engine::GameObject* selected = nullptr;
    // the templates of the asset lists "MonsterPrefab" and "ElementPrefab", by id
    std::vector<const engine::GameObject*> monsterTemplates;
    std::vector<const engine::GameObject*> elementTemplates;

    // the editor's objects
    engine::Ref<engine::Transform> contentMonster;  // parent of the wave objects
    engine::Ref<engine::Transform> contentElement;  // parent of the placed obstacles
    engine::Ref<engine::Transform> background;
    engine::Ref<engine::Transform> borderTop;
    engine::Ref<engine::Transform> borderBottom;
    engine::Ref<engine::Transform> sideLeft;
    engine::Ref<engine::Transform> sideRight;
    engine::Ref<engine::Camera> editorCamera;
    std::vector<engine::Ref<engine::GameObject>> listWaveObject;  // "Wave_1", "Wave_2", ...
    std::vector<engine::Ref<engine::GameObject>> listObject;      // every placed object, in placing order

    // The outcome of the last save, load or refusal, for the editor's bar.
    std::string message;

    // A monster's rotation on the editor plane, and the room's width on it.
    static constexpr engine::Vector3 monsterEuler{55, 180, 0};
    static constexpr float roomWidth = 5.5f;
    static constexpr float gridStep = 0.5f;

    // The editor's objects (camera, plane, borders, contents) as one inactive tree in `scene`, its templates read
    // from the asset lists.
    static MapCreator& Create(engine::Scene& scene);

    // The monster table (Config::Monster), for the palette's names.
    [[nodiscard]] static const Config::Monster* monsterConfig();

    // editing
    void ResetData();
    void CreateWave();
    // Hides the current wave and shows wave `index`, clamped to the waves there are.
    void SelectWave(int index);
    // Selecting the selected one again clears the selection; selecting one kind clears the other.
    void SelectMonsterObject(int index);
    void SelectElementObject(int index);
    // A copy of the selected template at `position`, unless an active placed object stands exactly there.
    void CreateObject(engine::Vector3 position);
    // The last active placed object exactly at `position` goes.
    void RemoveObject(engine::Vector3 position);
    // The point of the room's half-unit grid nearest to a point of the plane; nullopt outside the room.
    [[nodiscard]] std::optional<engine::Vector3> GridPoint(engine::Vector3 onPlane) const;
    // A click on the plane: the left button places there, the right one removes.
    void Click(engine::Vector3 onPlane, bool remove);
    void UpdateBackgroundHeight();
    void SetMapHeight(int height);

    // files
    // Writes the map; true when it is on disk (the editor is cleared then). False with `message` saying why.
    bool SaveData();
    // Reads the map into the editor; false (nothing cleared) with `message` saying why.
    bool LoadData();
    void ClearAll();

    // what the editor holds, as a map, and a map shown in the editor
    [[nodiscard]] RoomData ToRoomData() const;
    void ShowRoomData(const RoomData& map);

    // The file a map name stands for, inside the data folder's DataMap/ (".json" added when the name has no
    // extension). nullopt, with the reason in `error`, for an empty name or one that leaves that folder.
    [[nodiscard]] static std::optional<std::filesystem::path> MapFile(std::string_view name, std::string& error);
    // The map of a name, read and parsed; nullopt with the reason in `error`.
    [[nodiscard]] static std::optional<RoomData> ReadMap(std::string_view name, std::string& error);

    // what is shown
    [[nodiscard]] int WaveCount() const { return static_cast<int>(listWaveObject.size()); }
    // The placed objects that still stand, in placing order.
    [[nodiscard]] std::vector<engine::GameObject*> PlacedObjects() const;

private:
    // Selects templates[index] as `chosen` (again: clears it) and clears the other kind's selection `other`.
    void Select(const std::vector<const engine::GameObject*>& templates, int index, int& chosen, int& other);
    // A copy of a template that only shows: its behaviours other than renderers switched off before it wakes.
    engine::GameObject& PlaceCopy(const engine::GameObject& original, engine::Transform& parent,
                                  engine::Vector3 position, engine::Quaternion rotation);
    [[nodiscard]] engine::Transform* CurrentWave() const;
    [[nodiscard]] engine::GameObject* ActiveObjectAt(engine::Vector3 position) const;
};
