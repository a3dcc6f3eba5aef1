// Every stage row names a room map that exists and parses: the run has no fallback for a missing map.
#include "core/Config.h"
#include "tools/datacheck/CheckSupport.h"
#include "tools/datacheck/StageRoomMaps.h"

namespace {

void CheckRoomMapFiles(DataCheckContext& data) {
    for (int chapter = 1; chapter <= Config::Stage::chapterCount; ++chapter) {
        const auto* stage = data.StageTable(chapter);
        if (!stage) continue;
        for (std::size_t i = 0; i < stage->listData.size(); ++i) {
            const std::string path = datacheck::RoomMapPath(chapter, stage->listData[i]);
            if (path.empty()) continue;  // a row without a variant is reported by the table values check
            const auto text = data.RawText(path);
            if (!text) {
                data.ReportRow(*stage, i, "room map " + path + " does not exist");
                continue;
            }
            std::string error;
            if (!datacheck::ParseRoomMap(*text, error))
                data.Report(datacheck::RoomMapFile(path), 0, "room map " + error);
        }
    }
}

const DataCheckRegistration registration("maps.files", &CheckRoomMapFiles);

}  // namespace
