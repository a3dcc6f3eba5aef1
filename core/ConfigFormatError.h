#pragma once
// A config table that breaks the table format (duplicate key, blank line, line break after the last row,
// short row) or is not there to read (missing, unreadable or empty file: line 0). Raised while the table is created;
// start-up turns it into the error screen.

#include <stdexcept>
#include <string>

class ConfigFormatError : public std::runtime_error {
public:
    // file: resource path of the table ("DataCSV/ItemConfig"); line: 1-based, 0 for the whole file (or not yet
    // known).
    ConfigFormatError(std::string file, int line, std::string reason);

    // A row reader knows only the reason; the table adds where the row came from.
    [[nodiscard]] static ConfigFormatError InRow(std::string reason);
    [[nodiscard]] ConfigFormatError At(std::string file, int line) const;

    [[nodiscard]] const std::string& File() const { return file; }
    [[nodiscard]] int Line() const { return line; }
    [[nodiscard]] const std::string& Reason() const { return reason; }

private:
    std::string file;
    int line;
    std::string reason;
};
