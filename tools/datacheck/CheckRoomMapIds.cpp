// Every id a room map names exists: monsters have a monster row, obstacles are elements, and every map's
// height has a room model of its chapter reserved in DataMap/RoomModels. Once the asset lists are written
// (data/Templates/<list>/), the monster, element and room model templates must exist there too.
#include "core/Config.h"
#include "engine/platform/Resources.h"
#include "tools/datacheck/CheckSupport.h"
#include "tools/datacheck/RoomElements.h"
#include "tools/datacheck/StageRoomMaps.h"

#include <set>
#include <sstream>

namespace {

// Serves as the path for RawText and, with ".txt" added, as the file name in the reports.
constexpr std::string_view roomModelList = "DataMap/RoomModels";

// The asset names of a template list, or nullopt while the list has not been written.
std::optional<std::set<std::string, std::less<>>> TemplateNames(std::string_view list) {
    const auto paths = engine::Resources::List("Templates/" + std::string(list));
    // An empty listing counts as a list not written yet. The caller gets nullopt instead of an
    // empty set, in which every name would be missing.
    if (paths.empty()) return std::nullopt;
    std::set<std::string, std::less<>> names;
    // Keeps what follows the last slash, so a path ending in "MonsterPrefab/17" gives "17".
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    for (const auto& path : paths) names.insert(path.substr(path.rfind('/') + 1));
    return names;
}

void RequireTemplate(DataCheckContext& data, const std::string& file,
                     const std::optional<std::set<std::string, std::less<>>>& names, std::string_view list,
                     const std::string& name, std::string_view what) {
    // A list that is nullopt makes this a silent pass, so callers need not test it first.
    if (names && names->find(name) == names->end()) {
        data.Report(file, 0, std::string(what) + " has no template \"" + name + "\" in Templates/" + std::string(list));
    }
}

// An absent file gives one report and an empty set, which CheckRoomMapIds takes as a sign to skip
// the reservation test.
std::set<std::string, std::less<>> ReservedRoomModels(DataCheckContext& data) {
    std::set<std::string, std::less<>> names;
    const auto text = data.RawText(roomModelList);
    if (!text) {
        data.Report(std::string(roomModelList) + ".txt", 0, "missing: the room model names the maps need");
        return names;
    }
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        // getline splits at the line feed only, so a file with CRLF endings leaves a carriage
        // return on each name, and no model name would match it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) names.insert(line);
    }
    return names;
}

void CheckRoomMapIds(DataCheckContext& data) {
    const auto maps = datacheck::LoadStageRoomMaps(data);
    const auto* monsters = data.Table<Config::Monster>();
    const auto monsterTemplates = TemplateNames("MonsterPrefab");
    const auto elementTemplates = TemplateNames("ElementPrefab");
    const auto roomTemplates = TemplateNames("RoomPrefab");
    const auto reserved = ReservedRoomModels(data);
    // Lives across all maps, unlike the set of seen ids, which starts anew for each map.
    std::set<std::string> reportedModels;

    for (const auto& map : maps) {
        std::set<int> seen;
        for (const auto& unit : map.monsters) {
            // Several monsters of one id in a map are checked once; the same id in another map is
            // checked again, as the report names the map file.
            if (!seen.insert(unit.id).second) continue;
            if (monsters && !monsters->GetData(unit.id)) {
                data.Report(map.file, 0,
                            "monster " + std::to_string(unit.id) + " has no row in " +
                                DataCheckContext::FileOf(monsters->dataPath()));
            }
            RequireTemplate(data, map.file, monsterTemplates, "MonsterPrefab", std::to_string(unit.id),
                            "monster " + std::to_string(unit.id));
        }
        // Monster and obstacle ids are looked up in different places, so the set is emptied
        // between them; otherwise obstacle 17 would go unchecked in a map with monster 17.
        seen.clear();
        for (const auto& unit : map.obstacles) {
            if (!seen.insert(unit.id).second) continue;
            if (!datacheck::RoomElements::Find(unit.id)) {
                data.Report(map.file, 0, "obstacle " + std::to_string(unit.id) + " is not an element of ElementPrefab");
            }
            RequireTemplate(data, map.file, elementTemplates, "ElementPrefab", std::to_string(unit.id),
                            "obstacle " + std::to_string(unit.id));
        }
        // Chapter 2 with height 15 gives "Chapter2Room11x15".
        const std::string model = "Chapter" + std::to_string(map.chapter) + "Room11x" + std::to_string(map.height);
        // This leaves the rest of the map's pass, so checks needed for each map have to stand
        // above it.
        if (!reportedModels.insert(model).second) continue;  // one report per model, not per map
        // With an empty set each model would be reported as not reserved, on top of the report
        // about the file itself.
        if (!reserved.empty() && reserved.find(model) == reserved.end()) {
            data.Report(map.file, 0,
                        "height " + std::to_string(map.height) + " needs the room model " + model + ", which " +
                            std::string(roomModelList) + ".txt does not reserve");
        }
        RequireTemplate(data, map.file, roomTemplates, "RoomPrefab", model, "height " + std::to_string(map.height));
    }
}

const DataCheckRegistration registration("maps.ids", &CheckRoomMapIds);

}  // namespace
