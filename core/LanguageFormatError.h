#pragma once
// A language file that breaks the format (a line without "|", a repeated key, a line break after the last line).
// Raised while the file is loaded; at start-up it stops the launcher like a broken table.

#include "core/ConfigFormatError.h"

class LanguageFormatError : public ConfigFormatError {
public:
    using ConfigFormatError::ConfigFormatError;
};
