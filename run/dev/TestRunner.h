#pragma once
// The testers' cheat keys and the camera screenshot. Each frame in which the key I goes down, every goods flag that
// is set grants its goods, in the order of the fields. Random item picks draw through the seeded engine Random and
// hold for small tables: a table of one row gives that row, a quality capped at level 1 gives level 1. The
// screenshot draws the main camera once into an offscreen target of the camera's pixel size, which is released
// once the pixels are read.

#include "engine/core/Component.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

class TestRunner : public engine::Behaviour {
public:
    // the goods flags (the developer menu sets them)
    bool addCoin = false;           // 1,000,000 coins
    bool addExp = false;            // account experience of 100 x the account level
    bool addHeroMaterial = false;   // 10 of material 6 (the hero's upgrade material)
    bool addRandomItem = false;     // one item of a random row, at a random level below its quality's cap
    bool addItemForge = false;      // one item of a random sixth row (the forge's first quality), level 1 to 4
    bool addStrongestItem = false;  // every sixth row from row 5 (the top quality of each look) at level 60
    bool changeLanguage = false;    // the language becomes Vietnamese

    static constexpr int coinAmount = 1000000;
    static constexpr int heroMaterialId = 6;
    static constexpr int heroMaterialCount = 10;
    static constexpr int strongestLevel = 60;

    // The goods of every set flag, as the key does.
    void Grant();

    // An image of the main camera: RGBA8 pixels, top row first.
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    // The main camera drawn once at its pixel size; nullopt (one log line) without a main camera or GL.
    [[nodiscard]] static std::optional<Image> TakeScreenShot();
    [[nodiscard]] static std::optional<Image> Screenshot() { return TakeScreenShot(); }
    // The same, written as a PNG file; false (one log line) when it could not be taken or written.
    static bool SaveScreenshotToFile(const std::filesystem::path& fileName);

protected:
    void Update() override;
};
