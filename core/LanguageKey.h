#pragma once
// A text key written in the code: GameLanguage::LoadText("notice_no_video_available"_key). The data checker
// finds every such literal in the game's sources and requires the key in all eight language files, so write
// every literal key this way (keys built at run time are checked through the tables that hold them).

#include <cstddef>
#include <string_view>

constexpr std::string_view operator""_key(const char* text, std::size_t size) { return {text, size}; }
