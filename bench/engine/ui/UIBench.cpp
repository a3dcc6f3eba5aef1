// Layout and draw-list build of a screen at the equipment page's scale: the UI tests' sample screen with a
// scrolling grid of 120 item cards (frame, icon, level, name and a button each), about 500 widgets.

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/SampleScreen.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

const test::SampleScreenTexts words = {
    "Equipment", "Lv.",     "Brave Sword", "EXP 75%",
    "Sound",     "Upgrade", "Cancel",      "Raises the damage of every weapon by 15%.",
    "level up!"};

// The sample screen with 120 cards on a 720 x 1280 canvas, laid out once.
struct EquipmentScreen {
    Scene scene;
    UISystem* ui = nullptr;
    std::unique_ptr<test::SampleScreen> screen;
    std::vector<Text*>& levels() const { return screen->levels; }
    std::vector<Text*>& names() const { return screen->names; }
    int widgets() const { return screen->widgets; }

    EquipmentScreen() {
        Time::Reset();
        ui = &scene.GetSystem<UISystem>();
        ui->SetScreenSize({720, 1280});
        RectTransform& root = RectTransform::Create("Canvas");
        root.gameObject().AddComponent<Canvas>();
        root.gameObject().AddComponent<CanvasScaler>().screenMatchMode = ScreenMatchMode::Expand;
        screen = std::make_unique<test::SampleScreen>(root, words, 120);
        scene.Frame(1.0f / 60.0f);
    }
};

// One label changes (a level up): its mesh and the frame's draw list are rebuilt; nothing else lays out again.
void BM_OneTextChange(benchmark::State& state) {
    EquipmentScreen screen;
    int level = 0;
    for (auto _ : state) {
        screen.levels()[37]->text = "Lv." + std::to_string(++level % 60 + 1);
        screen.ui->Update();
        benchmark::DoNotOptimize(screen.ui->drawList().vertices().data());
    }
    state.counters["widgets"] = screen.widgets();
    state.counters["triangles"] = static_cast<double>(screen.ui->drawList().indices().size() / 3);
}
BENCHMARK(BM_OneTextChange)->Unit(benchmark::kMillisecond);

// Every layout and every mesh rebuilt at the same size (texts keep their glyph layouts).
void BM_FullRelayout(benchmark::State& state) {
    EquipmentScreen screen;
    for (auto _ : state) {
        screen.ui->MarkAllDirty();
        screen.ui->Update();
        benchmark::DoNotOptimize(screen.ui->drawList().vertices().data());
    }
    state.counters["widgets"] = screen.widgets();
}
BENCHMARK(BM_FullRelayout)->Unit(benchmark::kMillisecond);

// The screen changes size (a window resize): every rect, every text at its new pixel size, every mesh.
void BM_FullRelayoutNewScreenSize(benchmark::State& state) {
    EquipmentScreen screen;
    bool big = false;
    for (auto _ : state) {
        big = !big;
        screen.ui->SetScreenSize(big ? Vector2(1080, 1920) : Vector2(720, 1280));
        screen.ui->Update();
        benchmark::DoNotOptimize(screen.ui->drawList().vertices().data());
    }
    state.counters["widgets"] = screen.widgets();
}
BENCHMARK(BM_FullRelayoutNewScreenSize)->Unit(benchmark::kMillisecond);

// Every name changes (a language switch): all of them are shaped and laid out again, with the layouts.
void BM_AllNamesChange(benchmark::State& state) {
    EquipmentScreen screen;
    bool chinese = false;
    for (auto _ : state) {
        chinese = !chinese;
        for (Text* name : screen.names()) name->text = chinese ? "勇者之剑" : "Brave Sword";
        screen.ui->Update();
        benchmark::DoNotOptimize(screen.ui->drawList().vertices().data());
    }
    state.counters["texts"] = static_cast<double>(screen.names().size());
}
BENCHMARK(BM_AllNamesChange)->Unit(benchmark::kMillisecond);

// A frame where nothing changed: the draw list is built again from the kept meshes.
void BM_UnchangedFrame(benchmark::State& state) {
    EquipmentScreen screen;
    for (auto _ : state) {
        screen.ui->Update();
        benchmark::DoNotOptimize(screen.ui->drawList().vertices().data());
    }
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
