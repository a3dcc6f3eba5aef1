/*
 * Builds the exception for a broken table in two stages: InRow carries a reason alone, and At
 * makes a new exception with the place added, because the what() text is composed at construction.
 */
#include "core/ConfigFormatError.h"

namespace {

std::string Describe(const std::string& file, int line, const std::string& reason) {
    if (file.empty()) return reason;
    if (line <= 0) return file + ": " + reason;  // the whole file: missing, unreadable, empty
    return file + " line " + std::to_string(line) + ": " + reason;
}

}  // namespace

// The base is initialised before the members, so Describe reads file and reason before they are
// moved from.
ConfigFormatError::ConfigFormatError(std::string file, int line, std::string reason)
    : std::runtime_error(Describe(file, line, reason)), file(std::move(file)), line(line), reason(std::move(reason)) {}

ConfigFormatError ConfigFormatError::InRow(std::string reason) { return ConfigFormatError({}, 0, std::move(reason)); }

ConfigFormatError ConfigFormatError::At(std::string newFile, int newLine) const {
    return ConfigFormatError(std::move(newFile), newLine, reason);
}
