/*
 * Edits a room map in the scene and moves it to and from the JSON files under DataMap. Clicks are
 * snapped to a grid and place or remove copies of the selected template; monsters stand under the
 * object of the current wave, obstacles under one shared parent. The scene objects are themselves
 * the room's data: a copy keeps its template's numeric name, and saving reads ids and positions
 * back from the children. ClearAll brings back an empty room with one wave, which loading relies
 * on before it fills the editor and which also follows a successful save.
 */
#include "run/dev/MapCreator.h"

#include "core/Config.h"
#include "core/GameConfig.h"
#include "core/GameResource.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "run/RoomData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

constexpr engine::Color floorColor{0.36f, 0.40f, 0.34f, 1.0f};
constexpr engine::Color borderColor{0.95f, 0.85f, 0.35f, 1.0f};
constexpr engine::Color wallColor{0.22f, 0.20f, 0.26f, 1.0f};
constexpr float sideBandWidth = 0.5f;

engine::Transform& Box(const std::string& name, engine::Transform& parent, engine::Color color) {
    engine::GameObject& object = engine::Scene::Current()->CreateGameObject(name, &parent);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::PrimitiveType::Box;
    renderer.SetMaterial(engine::Material::Create(engine::Shader::Find("Unlit"), color));
    return object.transform();
}

// The templates of an asset list, ordered by their numeric names (names that are no number last, by name).
std::vector<const engine::GameObject*> TemplatesById(std::string_view list) {
    const ResourceData& assets = GameResource::Get(list);
    std::vector<std::string> names = assets.Names();
    // The whole name has to parse as a number: "7" gives 7, while "7b" stops early and gets the
    // largest int, which sorts it to the end.
    const auto number = [](const std::string& name) {
        int id = 0;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
        return ec == std::errc() && end == name.data() + name.size() ? id : std::numeric_limits<int>::max();
    };
    // Sorted by value, 9 comes before 10, which text order would reverse. Names without a number
    // tie, and the stable sort leaves them in the order Names gave.
    std::stable_sort(names.begin(), names.end(),
                     [&](const std::string& a, const std::string& b) { return number(a) < number(b); });
    std::vector<const engine::GameObject*> templates;
    for (const std::string& name : names) {
        if (const auto* found = assets.GetResource<engine::GameObject>(name)) templates.push_back(found);
    }
    return templates;
}

// A child named by a whole number, as the map's unit id.
std::optional<int> UnitId(const engine::GameObject& object) {
    int id = 0;
    const std::string& name = object.name;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return id;
}

std::vector<RoomData::UnitData> UnitsUnder(const engine::Transform& parent) {
    std::vector<RoomData::UnitData> units;
    for (int i = 0; i < parent.childCount(); ++i) {
        const engine::Transform& child = *parent.GetChild(i);
        if (const auto id = UnitId(child.gameObject())) {
            const engine::Vector3 at = child.position();
            units.push_back({*id, at.x, at.y});
        }
    }
    return units;
}

// Out of the scene at once (the destruction itself waits for the end of the frame), so nothing counts it again.
void Discard(engine::GameObject& object) {
    object.SetActive(false);
    // UnitsUnder and childCount look at inactive children as well, so hiding the object alone
    // would not keep it out of a save.
    object.transform().SetParent(nullptr);
    engine::Scene::Current()->Destroy(object);
}

const engine::GameObject* FindNamed(const std::vector<const engine::GameObject*>& templates, int id) {
    const std::string name = std::to_string(id);
    const auto found = std::find_if(templates.begin(), templates.end(),
                                    [&](const engine::GameObject* original) { return original->name == name; });
    return found == templates.end() ? nullptr : *found;
}

}  // namespace

MapCreator& MapCreator::Create(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    engine::GameObject& root = scene.CreateGameObject("MapCreator");
    root.SetActive(false);
    engine::Transform& at = root.transform();

    // the editor's own camera, looking at the plane from -z over every other camera
    engine::GameObject& cameraObject = scene.CreateGameObject("EditorCamera", &at);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.depth = 50;
    camera.backgroundColor = {0.10f, 0.11f, 0.16f, 1.0f};

    // the room's floor and its edges; placed objects stand in front of it
    engine::Transform& background = Box("Background", at, floorColor);
    engine::Transform& top = Box("BorderTop", at, borderColor);
    engine::Transform& bottom = Box("BorderBottom", at, borderColor);
    engine::Transform& left = Box("SideLeft", at, wallColor);
    engine::Transform& right = Box("SideRight", at, wallColor);
    engine::Transform& monsters = scene.CreateGameObject("ContentMonster", &at).transform();
    engine::Transform& elements = scene.CreateGameObject("ContentElement", &at).transform();

    auto& editor = root.AddComponent<MapCreator>();
    editor.editorCamera = &camera;
    editor.background = &background;
    editor.borderTop = &top;
    editor.borderBottom = &bottom;
    editor.sideLeft = &left;
    editor.sideRight = &right;
    editor.contentMonster = &monsters;
    editor.contentElement = &elements;
    editor.monsterTemplates = TemplatesById("MonsterPrefab");
    editor.elementTemplates = TemplatesById("ElementPrefab");
    // Comes last because it needs the references set above: contentMonster for the first wave, the
    // background pieces and the camera for the layout.
    editor.ResetData();
    return editor;
}

const Config::Monster* MapCreator::monsterConfig() { return GameConfig::Get<Config::Monster>(); }

// editing

void MapCreator::ResetData() {
    CreateWave();
    countdown = 0;
    mapHeight = 11;
    currentWave = 0;
    monsterIndex = elementIndex = -1;
    selected = nullptr;
    dataPath.clear();
    SelectWave(0);
    UpdateBackgroundHeight();
}

// Names count from 1, so the first is Wave_1. Only a wave made into an empty list starts active;
// later ones stay hidden until SelectWave shows them, so adding a wave does not change the current
// one.
void MapCreator::CreateWave() {
    engine::Transform* parent = contentMonster.Get();
    if (!parent) return;
    const std::string name = "Wave_" + std::to_string(listWaveObject.size() + 1);
    engine::GameObject& wave = engine::Scene::Current()->CreateGameObject(name, parent);
    wave.transform().SetAsLastSibling();
    wave.SetActive(listWaveObject.empty());
    listWaveObject.emplace_back(&wave);
}

// Hides the old wave before it shows the new one, so both may be the same wave. The index is
// clamped: with two waves, 5 picks index 1.
void MapCreator::SelectWave(int index) {
    if (listWaveObject.empty()) return;
    index = std::clamp(index, 0, WaveCount() - 1);
    if (engine::GameObject* shown =
            listWaveObject[static_cast<std::size_t>(std::clamp(currentWave, 0, WaveCount() - 1))].Get())
        shown->SetActive(false);
    currentWave = index;
    if (engine::GameObject* wave = listWaveObject[static_cast<std::size_t>(index)].Get()) wave->SetActive(true);
}

void MapCreator::SelectMonsterObject(int index) { Select(monsterTemplates, index, monsterIndex, elementIndex); }

void MapCreator::SelectElementObject(int index) { Select(elementTemplates, index, elementIndex, monsterIndex); }

// The two references are monsterIndex and elementIndex, of which at most one is 0 or more:
// CreateObject tells a monster from an element by monsterIndex. Choosing the chosen entry again
// clears the choice, and an index outside the list changes nothing.
void MapCreator::Select(const std::vector<const engine::GameObject*>& templates, int index, int& chosen, int& other) {
    if (index < 0 || index >= static_cast<int>(templates.size())) return;
    other = -1;
    if (index == chosen) {
        chosen = -1;
        selected = nullptr;
        return;
    }
    chosen = index;
    selected = templates[static_cast<std::size_t>(index)];
}

engine::Transform* MapCreator::CurrentWave() const {
    if (currentWave < 0 || currentWave >= WaveCount()) return nullptr;
    engine::GameObject* wave = listWaveObject[static_cast<std::size_t>(currentWave)].Get();
    return wave ? &wave->transform() : nullptr;
}

// Searches from the newest object back. Objects of hidden waves are inactive and do not count, so
// different waves may hold monsters on the same point. The comparison is exact, so a position has
// to come from the same snapping to match.
engine::GameObject* MapCreator::ActiveObjectAt(engine::Vector3 position) const {
    for (auto it = listObject.rbegin(); it != listObject.rend(); ++it) {
        engine::GameObject* object = it->Get();
        if (object && object->activeInHierarchy() && object->transform().position() == position) return object;
    }
    return nullptr;
}

engine::GameObject& MapCreator::PlaceCopy(const engine::GameObject& original, engine::Transform& parent,
                                          engine::Vector3 position, engine::Quaternion rotation) {
    // made under an inactive holder, so nothing of the copy wakes before its behaviours are off
    engine::Scene& scene = *engine::Scene::Current();
    engine::GameObject& holder = scene.CreateGameObject("PlaceHolder");
    holder.SetActive(false);
    engine::GameObject& copy = scene.Instantiate(original, &holder.transform());
    std::vector<engine::Behaviour*> behaviours;
    copy.GetComponentsInChildren(behaviours, true);
    for (engine::Behaviour* behaviour : behaviours) {
        // Renderers stay on, so the copy can be seen while its game behaviours are off in the
        // editor.
        if (!dynamic_cast<engine::Renderer*>(behaviour)) behaviour->SetEnabled(false);
    }
    // The name is the unit's id when the room is saved, so it has to be exactly the template's.
    copy.name = original.name;
    copy.transform().SetParent(&parent, false);
    copy.transform().SetPositionAndRotation(position, rotation);
    copy.transform().SetLocalScale(engine::Vector3(1.0f));
    scene.Destroy(holder);
    return copy;
}

void MapCreator::CreateObject(engine::Vector3 position) {
    if (!selected || ActiveObjectAt(position)) return;
    const bool monster = monsterIndex >= 0;
    engine::Transform* parent = monster ? CurrentWave() : contentElement.Get();
    if (!parent) return;
    const engine::Quaternion rotation = monster ? engine::math::Euler(monsterEuler) : engine::Quaternion(1, 0, 0, 0);
    engine::GameObject& copy = PlaceCopy(*selected, *parent, position, rotation);
    listObject.emplace_back(&copy);
}

void MapCreator::RemoveObject(engine::Vector3 position) {
    // Dead references go first, so the loop below may use each pointer without a test.
    std::erase_if(listObject, [](const engine::Ref<engine::GameObject>& held) { return !held.Get(); });
    for (auto it = listObject.rbegin(); it != listObject.rend(); ++it) {
        engine::GameObject* object = it->Get();
        if (!object->activeInHierarchy() || object->transform().position() != position) continue;
        // The base of a reverse iterator lies one past its element, so the base of the next one is
        // the element itself. Erasing invalidates the iterators, hence the return straight after.
        listObject.erase(std::next(it).base());
        Discard(*object);
        return;
    }
}

// Snaps to the nearest grid point and then tests the snapped point, not the raw one, so a click
// slightly outside can still land on the edge. With height 11 the depth limit is 10 / 4 = 2.5 each
// way, with 15 it is 3.5. The width limit keeps the point half a step inside the walls.
std::optional<engine::Vector3> MapCreator::GridPoint(engine::Vector3 onPlane) const {
    const auto snap = [](float value) { return std::round(value / gridStep) * gridStep; };
    const float x = snap(onPlane.x);
    const float y = snap(onPlane.y);
    const float halfWidth = roomWidth / 2 - gridStep / 2;
    const float halfDepth = static_cast<float>(mapHeight - 1) / 4;
    if (std::abs(x) > halfWidth || std::abs(y) > halfDepth) return std::nullopt;
    return engine::Vector3(x, y, 0);
}

void MapCreator::Click(engine::Vector3 onPlane, bool remove) {
    const auto point = GridPoint(onPlane);
    if (!point) return;
    if (remove)
        RemoveObject(*point);
    else
        CreateObject(*point);
}

// Lays out the floor, borders, side bands and camera from mapHeight, so it has to run after each
// change of it. Height 11 gives a floor 5.5 deep, border lines at 2.5 and -2.5 and side bands 5
// long. The border lines mark GridPoint's depth limit, so the two formulas have to change
// together.
void MapCreator::UpdateBackgroundHeight() {
    const float depth = static_cast<float>(mapHeight) * 0.5f;
    const float edge = static_cast<float>(mapHeight - 1) / 4;  // a float division: odd heights end on half units
    const float band = static_cast<float>(mapHeight - 1) / 2;
    if (engine::Transform* floor = background.Get()) {
        floor->SetLocalPosition({0, 0, 0.3f});
        floor->SetLocalScale({roomWidth, depth, 0.1f});
    }
    if (engine::Transform* top = borderTop.Get()) {
        top->SetLocalPosition({0, edge, 0.2f});
        top->SetLocalScale({roomWidth, 0.04f, 0.05f});
    }
    if (engine::Transform* bottom = borderBottom.Get()) {
        bottom->SetLocalPosition({0, -edge, 0.2f});
        bottom->SetLocalScale({roomWidth, 0.04f, 0.05f});
    }
    const float side = roomWidth / 2 + sideBandWidth / 2;
    if (engine::Transform* left = sideLeft.Get()) {
        left->SetLocalPosition({-side, 0, 0.3f});
        left->SetLocalScale({sideBandWidth, band, 0.1f});
    }
    if (engine::Transform* right = sideRight.Get()) {
        right->SetLocalPosition({side, 0, 0.3f});
        right->SetLocalScale({sideBandWidth, band, 0.1f});
    }
    // the whole room between the editor's bars: 700 of the reference's 1280 pixels, its centre 150 above the middle
    if (engine::Camera* camera = editorCamera.Get()) {
        const float aspect = camera->aspect() > 0 ? camera->aspect() : 720.0f / 1280;
        // The larger of two sizes wins: one fits the room with both side bands and a margin into
        // the view's width, the other fits the depth plus 0.8 into 700 of 1280 pixels. The size is
        // half the view's height, so height 11 asks for 6.3 * 1280 / 1400 = 5.76.
        const float size = std::max((roomWidth + 2 * sideBandWidth + 0.2f) / 2 / aspect, (depth + 0.8f) * 1280 / 1400);
        camera->orthographicSize = size;
        // Half the view is 640 pixels, or one size, so lowering the camera by 150 / 640 of it
        // raises the room by 150 pixels.
        camera->transform().SetLocalPosition({0, -150 * size / 640, -20});
    }
}

void MapCreator::SetMapHeight(int height) {
    mapHeight = std::clamp(height, 3, 99);
    UpdateBackgroundHeight();
}

// files

std::optional<std::filesystem::path> MapCreator::MapFile(std::string_view name, std::string& error) {
    namespace fs = std::filesystem;
    if (name.empty()) {
        error = "no map name given";
        return std::nullopt;
    }
    fs::path relative(name);
    const std::string refused = "\"" + std::string(name) + "\" is refused: maps are kept in DataMap/ only";
    if (relative.has_root_path()) {
        error = refused;
        return std::nullopt;
    }
    for (const fs::path& part : relative) {
        if (part == "..") {
            error = refused;
            return std::nullopt;
        }
    }
    if (!relative.has_extension()) relative += ".json";
    if (relative.extension() != ".json") {
        error = "\"" + std::string(name) + "\" is refused: a room map is a .json file";
        return std::nullopt;
    }
    std::error_code ec;
    // canonical fails when the folder does not exist, while weakly_canonical below also takes a
    // file that is not there yet, as the first save of a map needs.
    const fs::path root = fs::canonical(engine::Resources::DataDir() / "DataMap", ec);
    if (ec) {
        error = "the data folder has no DataMap folder (" + ec.message() + ")";
        return std::nullopt;
    }
    // links are followed: a name whose file or folder is a link out of DataMap/ is refused too
    const fs::path file = fs::weakly_canonical(root / relative, ec);
    if (ec) {
        error = "\"" + std::string(name) + "\": " + ec.message();
        return std::nullopt;
    }
    // Compared part by part and not as text, so a sibling folder such as DataMap2 does not pass
    // for DataMap. The whole root has to match, and at least one part has to follow it.
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end() || fileAt == file.end()) {
        error = refused;
        return std::nullopt;
    }
    return file;
}

// Gives up with the reason in error at the first stage that fails: the name, opening, the JSON,
// the fields, the height. It touches no editor state, so LoadData can call it before clearing
// anything and the developer menu can call it without an editor.
std::optional<RoomData> MapCreator::ReadMap(std::string_view name, std::string& error) {
    const auto file = MapFile(name, error);
    if (!file) return std::nullopt;
    const std::string shown = "DataMap/" + std::string(name);
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        error = "no map " + shown + " (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
        error = "the map " + shown + " is not JSON";
        return std::nullopt;
    }
    try {
        RoomData map = RoomData::Read(parsed, shown);
        if (map.height < 1) {
            error = shown + ": height: a room is at least 1 deep, got " + std::to_string(map.height);
            return std::nullopt;
        }
        return map;
    } catch (const engine::JsonError& fault) {
        error = fault.what();
        return std::nullopt;
    }
}

// Reads the room back from the scene objects. Empty waves are left out, so when only the first and
// third of three waves are filled, the file holds two and the third becomes the second.
RoomData MapCreator::ToRoomData() const {
    RoomData map;
    map.height = mapHeight;
    map.countdown = countdown;
    for (const auto& held : listWaveObject) {
        const engine::GameObject* wave = held.Get();
        if (!wave || wave->transform().childCount() == 0) continue;
        map.listWaveData.push_back({UnitsUnder(wave->transform())});
    }
    if (const engine::Transform* elements = contentElement.Get()) map.listObstacle = UnitsUnder(*elements);
    return map;
}

bool MapCreator::SaveData() {
    namespace fs = std::filesystem;
    if (dataPath.empty()) {
        message = "Name the map file first";
        return false;
    }
    if (PlacedObjects().empty()) {
        message = "Nothing placed: nothing to save";
        return false;
    }
    std::string error;
    const auto file = MapFile(dataPath, error);
    if (!file) {
        message = error;
        return false;
    }
    // Copied now, because ClearAll empties dataPath before the closing message is made.
    const std::string shown = "DataMap/" + dataPath;
    std::error_code ec;
    fs::create_directories(file->parent_path(), ec);

    // the whole text into a temporary file beside the map, then renamed over it: the map is never half-written
    const fs::path temporary = fs::path(*file) += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToRoomData().ToText();
        // Closing writes out what is still buffered, so the test after it also sees a late write
        // error.
        out.close();
        if (!out) {
            message = "Could not write " + shown + " (" + std::strerror(errno) + "); the room is kept";
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, *file, ec);
    if (ec) {
        message = "Could not write " + shown + " (" + ec.message() + "); the room is kept";
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    // Comes only after the rename has worked; each failure above returns with the room still in
    // the editor.
    ClearAll();
    message = "Saved " + shown;
    return true;
}

// Reads and checks the whole map before ClearAll, so a file that does not read leaves the room as
// it was. The clearing also empties dataPath, so a later save needs the name set again.
bool MapCreator::LoadData() {
    if (dataPath.empty()) {
        message = "Name the map file first";
        return false;
    }
    std::string error;
    const auto map = ReadMap(dataPath, error);
    if (!map) {
        message = error + "; nothing was changed";
        return false;
    }
    const std::string shown = "DataMap/" + dataPath;
    ClearAll();
    ShowRoomData(*map);
    message = "Loaded " + shown;
    return true;
}

// Expects an editor just cleared, with its one empty wave. Units whose id has no template of that
// name are skipped, and positions are used as stored, without snapping.
void MapCreator::ShowRoomData(const RoomData& map) {
    if (engine::Transform* elements = contentElement.Get()) {
        for (const RoomData::UnitData& unit : map.listObstacle) {
            const engine::GameObject* original = FindNamed(elementTemplates, unit.id);
            if (!original) continue;
            listObject.emplace_back(
                &PlaceCopy(*original, *elements, {unit.x, unit.y, 0}, engine::Quaternion(1, 0, 0, 0)));
        }
    }
    // the map's first wave goes into the editor's empty first wave
    for (std::size_t i = 0; i < map.listWaveData.size(); ++i) {
        if (i >= listWaveObject.size()) CreateWave();
        engine::GameObject* wave = listWaveObject[i].Get();
        if (!wave) continue;
        for (const RoomData::UnitData& unit : map.listWaveData[i].listMonster) {
            const engine::GameObject* original = FindNamed(monsterTemplates, unit.id);
            if (!original) continue;
            listObject.emplace_back(
                &PlaceCopy(*original, wave->transform(), {unit.x, unit.y, 0}, engine::math::Euler(monsterEuler)));
        }
    }
    currentWave = 0;
    SelectWave(0);
    mapHeight = map.height;
    countdown = map.countdown;
    UpdateBackgroundHeight();
}

// Both lists have to be empty before ResetData runs, since CreateWave numbers the new wave by the
// list's length and shows it only when the list is empty.
void MapCreator::ClearAll() {
    for (const auto& held : listObject) {
        if (engine::GameObject* object = held.Get()) Discard(*object);
    }
    for (const auto& held : listWaveObject) {
        if (engine::GameObject* wave = held.Get()) Discard(*wave);
    }
    listObject.clear();
    listWaveObject.clear();
    ResetData();
}

// References whose object is gone are skipped. Monsters of hidden waves count too, so SaveData's
// test for an empty room covers all waves.
std::vector<engine::GameObject*> MapCreator::PlacedObjects() const {
    std::vector<engine::GameObject*> placed;
    for (const auto& held : listObject) {
        if (engine::GameObject* object = held.Get()) placed.push_back(object);
    }
    return placed;
}
