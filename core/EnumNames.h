#pragma once
// The engine's enumeration names (engine/core/EnumNames.h): one list per enumeration serves the config tables
// (LocalData::getEnum) and the templates. Specialise engine::EnumNames next to the enumeration.

#include "engine/core/EnumNames.h"

using engine::EnumNames;
