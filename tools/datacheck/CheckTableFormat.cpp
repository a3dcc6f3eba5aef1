// The text format beyond what table loading stops at: every blank line of a keyed table, line breaks in a
// single-record table, and byte-order marks.
#include "core/GameConfig.h"
#include "core/LocalData.h"
#include "tools/datacheck/CheckSupport.h"

namespace {

// An empty line counts as blank too, since the loop then finds no character to object to.
bool IsBlankLine(std::string_view line) {
    for (char c : line) {
        if (!LocalData::IsBlank(c)) return false;
    }
    return true;
}

void CheckTableFormat(DataCheckContext& data) {
    for (const auto& entry : GameConfig::Tables()) {
        const auto text = data.RawText(entry.dataPath);
        // Loading has already reported a missing or blank file, so there is nothing left to look
        // at.
        if (!text || text->empty()) continue;
        const std::string file = DataCheckContext::FileOf(entry.dataPath);
        // Searching backwards from position 0 can match only at the very start of the text.
        if (text->rfind("\xEF\xBB\xBF", 0) == 0) {
            data.Report(file, 1, "starts with a byte-order mark (the first cell would not read as meant)");
        }
        if (entry.singleRecord) {
            if (text->find('\n') != std::string::npos) {
                data.Report(file, 1, "line break in a single-record table (its last text cell would keep it)");
            }
            continue;
        }
        std::size_t start = 0;
        for (int line = 1;; ++line) {
            const std::size_t end = text->find('\n', start);
            const bool last = end == std::string::npos;
            const std::string_view row =
                std::string_view(*text).substr(start, last ? std::string_view::npos : end - start);
            if (IsBlankLine(row) && !data.IsReported(file, line)) {
                data.Report(file, line, last ? "line break after the last row" : "blank line");
            }
            if (last) break;
            start = end + 1;
        }
    }
}

const DataCheckRegistration registration("tables.format", &CheckTableFormat);

}  // namespace
