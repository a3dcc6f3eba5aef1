#include "run/dev/TestRunner.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameLanguage.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "progression/EquipManager.h"
#include "progression/UserManager.h"

#include <algorithm>

namespace {

void AddItem(const Config::ItemBase& row, int level) {
    if (EquipManager* equip = EquipManager::Existing()) equip->AddItem(Data::ItemBase{row.id, level, -1});
}

// The cap of a row's quality; 0 without a quality row (the level range then gives its lower bound).
int QualityCap(const Config::ItemBase& row) {
    const auto* qualities = GameConfig::Get<Config::EquipQuality>();
    const Config::EquipQualityBase* quality = qualities ? qualities->GetData(row.quality) : nullptr;
    return quality ? quality->maxLevel : 0;
}

}  // namespace

void TestRunner::Update() {
    if (engine::Device::KeyWentDown(engine::Key::I)) Grant();
}

void TestRunner::Grant() {
    UserManager* user = UserManager::Existing();
    if (addCoin && user) {
        user->CoinData(coinAmount);
        user->CoinModifier(coinAmount);
    }
    // Scales with the level: 700 at level 7.
    if (addExp && user) user->ExpData(100 * user->Level());
    if (addHeroMaterial) {
        if (EquipManager* equip = EquipManager::Existing()) equip->AddMaterial({heroMaterialId, heroMaterialCount});
    }

    // items: ranges that come out empty on a small table give their lower bound
    const auto* table = GameConfig::Get<Config::Item>();
    // Lets `rows` refer to an empty list without copying the table; it must live as long as
    // `rows`. A count of 0 then skips the item grants below.
    const std::vector<Config::ItemBase> noRows;
    const std::vector<Config::ItemBase>& rows = table ? table->listData : noRows;
    const int count = static_cast<int>(rows.size());
    if (addRandomItem && count > 0) {
        const Config::ItemBase& row = rows[static_cast<std::size_t>(engine::Random::Range(0, count - 1))];
        AddItem(row, engine::Random::Range(1, QualityCap(row)));
    }
    if (addItemForge && count > 0) {
        // a look's first quality sits at every sixth row; only the looks the table has
        const int looks = std::min(22, (count + 5) / 6);
        const int k = engine::Random::Range(0, looks);
        AddItem(rows[static_cast<std::size_t>(6 * k)], engine::Random::Range(1, 5));
    }
    if (addStrongestItem && count >= 6) {
        // Takes the sixth row of each complete group: 14 rows give rows 5 and 11, and the two left
        // over are passed by.
        for (int i = 5; i < count; i += 6) AddItem(rows[static_cast<std::size_t>(i)], strongestLevel);
    }
    if (changeLanguage) GameLanguage::ChangeLanguage(engine::SystemLanguage::Vietnamese);
}

// Needs both a main camera and a current scene; the picture has the camera's pixel size.
std::optional<TestRunner::Image> TestRunner::TakeScreenShot() {
    engine::Camera* camera = engine::Camera::main();
    engine::Scene* scene = engine::Scene::Current();
    if (!camera || !scene) {
        engine::Debug::LogError("screenshot: no main camera");
        return std::nullopt;
    }
    Image image;
    image.width = camera->pixelWidth();
    image.height = camera->pixelHeight();
    auto& render = scene->GetSystem<engine::RenderSystem>();
    const bool drawn = render.RenderToPixels(image.width, image.height, image.rgba, camera);
    // a one-off picture: its target is not kept for the next one
    render.device().ReleaseOffscreenTarget();
    if (!drawn) return std::nullopt;
    return image;
}

bool TestRunner::SaveScreenshotToFile(const std::filesystem::path& fileName) {
    const auto image = TakeScreenShot();
    // Without an image the right side is not evaluated, so WritePng is not called.
    return image && engine::WritePng(fileName, image->width, image->height, image->rgba);
}
