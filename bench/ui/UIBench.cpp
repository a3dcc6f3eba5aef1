// Layout and draw-list build of a screen at the equipment page's scale: a top bar and a scrolling grid of 120 item
// cards (frame, quality border, icon, level, name and a button each), about 600 widgets.

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Builds a canvas with a top bar and a scrolling card grid, then times the UI system's Update
// after different kinds of change. Each benchmark constructs its own screen before its timed loop,
// changes something through the kept pointers or the UI system, and calls Update directly instead
// of running a whole scene frame. The ui, levels and names pointers refer to objects that live in
// the scene member, so they are good only as long as this struct and those objects are.
struct EquipmentScreen {
    Scene scene;
    UISystem* ui = nullptr;
    std::vector<Text*> levels;
    std::vector<Text*> names;
    int widgets = 0;

    // Creates a child at an explicit placement and counts it. Where the two anchors differ on an
    // axis, the size is relative to the span between them, which is why zero and negative sizes
    // appear below. Objects made with RectTransform::Create directly must be counted by hand.
    RectTransform& Rect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size) {
        RectTransform& rect = RectTransform::Create(name, parent);
        rect.SetPlacement(anchorMin, anchorMax, position, size);
        ++widgets;
        return rect;
    }

    // The widget count ends at 609: the bar, three counters with a text each, the view, the
    // content, and 120 cards of five widgets. The root canvas is left out.
    EquipmentScreen() {
        Time::Reset();
        ui = &scene.GetSystem<UISystem>();
        ui->SetScreenSize({720, 1280});
        RectTransform& root = RectTransform::Create("Canvas");
        root.gameObject().AddComponent<Canvas>();
        root.gameObject().AddComponent<CanvasScaler>().screenMatchMode = ScreenMatchMode::Expand;

        // Anchored to both top corners: as wide as the canvas and 100 high.
        RectTransform& bar = Rect("TopBar", &root, {0, 1}, {1, 1}, {0, -50}, {0, 100});
        bar.gameObject().AddComponent<Image>().color = {0.05f, 0.07f, 0.12f, 1};
        auto& barRow = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
        barRow.spacing = 12;
        barRow.padding = {20, 20, 20, 20};
        for (const char* label : {"12,345", "678", "20/20"}) {
            // Gets no placement of its own, since the bar's row layout positions it; hence the
            // separate increment at the end of the loop.
            RectTransform& counter = RectTransform::Create(label, &bar);
            counter.gameObject().AddComponent<Image>().cornerRadius = 14;
            RectTransform& text = Rect("Text", &counter, {0, 0}, {1, 1}, {0, 0}, {0, 0});
            auto& t = text.gameObject().AddComponent<Text>();
            t.text = label;
            t.fontSize = 28;
            t.alignment = TextAnchor::MiddleCenter;
            widgets += 1;
        }

        RectTransform& view = Rect("Items", &root, {0, 0}, {1, 1}, {0, -60}, {-40, -200});
        view.gameObject().AddComponent<Image>().color = {0, 0, 0, 0.2f};
        view.gameObject().AddComponent<RectMask2D>();
        // Starts with no height of its own; the size fitter below supplies it from the grid. The
        // pivot at the top edge makes the content grow downwards as rows are added.
        RectTransform& content = Rect("Content", &view, {0, 1}, {1, 1}, {0, 0}, {0, 0});
        content.SetPivot({0.5f, 1});
        auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
        grid.cellSize = {150, 190};
        grid.spacing = {12, 12};
        grid.padding = {10, 10, 10, 10};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        // Four columns need 4 x 150 + 3 x 12 + 2 x 10 = 656 units of width. The 120 cards make 30
        // rows, so the preferred height is 30 x 190 + 29 x 12 + 20 = 6068.
        grid.constraintCount = 4;
        content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        auto& scroll = view.gameObject().AddComponent<ScrollRect>();
        scroll.content = Ref<RectTransform>(&content);
        scroll.horizontal = false;

        for (int i = 0; i < 120; ++i) {
            // The grid sets the card's place and size, so only its children are given placements.
            RectTransform& card = RectTransform::Create("Card" + std::to_string(i), &content);
            ++widgets;
            auto& frame = card.gameObject().AddComponent<Image>();
            frame.cornerRadius = 16;
            card.gameObject().AddComponent<Button>();
            // Eight units smaller than the card each way, so the card's own image shows around it.
            RectTransform& border = Rect("Quality", &card, {0, 0}, {1, 1}, {0, 0}, {-8, -8});
            border.gameObject().AddComponent<Image>().color = {0.3f, 0.5f, 0.95f, 1};
            RectTransform& icon = Rect("Icon", &card, {0.5f, 1}, {0.5f, 1}, {0, -60}, {96, 96});
            icon.gameObject().AddComponent<Image>().cornerRadius = 48;
            RectTransform& level = Rect("Level", &card, {0, 0}, {1, 0}, {0, 50}, {0, 30});
            auto& levelText = level.gameObject().AddComponent<Text>();
            levelText.text = "Lv." + std::to_string(i % 60 + 1);
            levelText.fontSize = 24;
            levelText.alignment = TextAnchor::MiddleCenter;
            levels.push_back(&levelText);
            RectTransform& name = Rect("Name", &card, {0, 0}, {1, 0}, {0, 18}, {0, 28});
            auto& nameText = name.gameObject().AddComponent<Text>();
            // Alternates the two scripts, so the first layout shapes both Latin and Chinese text.
            nameText.text = i % 2 ? "Brave Sword" : "勇者之剑";
            nameText.fontSize = 20;
            nameText.alignment = TextAnchor::MiddleCenter;
            names.push_back(&nameText);
        }
        // Takes the first layout of the new screen out of the measurements.
        scene.Frame(1.0f / 60.0f);
    }
};

// One label changes (a level up): its mesh and the frame's draw list are rebuilt; nothing else lays out again.
void BM_OneTextChange(benchmark::State& state) {
    EquipmentScreen screen;
    int level = 0;
    for (auto _ : state) {
        // The text differs from the previous one in each iteration, so there is real work to do.
        // Card 37 starts as "Lv.38"; the first pass writes "Lv.2", the 59th "Lv.60" and the 60th
        // wraps to "Lv.1".
        screen.levels[37]->text = "Lv." + std::to_string(++level % 60 + 1);
        screen.ui->Update();
        benchmark::DoNotOptimize(screen.ui->drawList().vertices().data());
    }
    state.counters["widgets"] = screen.widgets;
    // Three indices make one triangle.
    state.counters["triangles"] = static_cast<double>(screen.ui->drawList().indices().size() / 3);
}
BENCHMARK(BM_OneTextChange)->Unit(benchmark::kMillisecond);

// Every layout and every mesh rebuilt at the same size (texts keep their glyph layouts).
void BM_FullRelayout(benchmark::State& state) {
    EquipmentScreen screen;
    for (auto _ : state) {
        // Without this, the loop would be the same as the one in BM_UnchangedFrame.
        screen.ui->MarkAllDirty();
        screen.ui->Update();
        benchmark::DoNotOptimize(screen.ui->drawList().vertices().data());
    }
    state.counters["widgets"] = screen.widgets;
}
BENCHMARK(BM_FullRelayout)->Unit(benchmark::kMillisecond);

// The screen changes size (a window resize): every rect, every text at its new pixel size, every mesh.
void BM_FullRelayoutNewScreenSize(benchmark::State& state) {
    EquipmentScreen screen;
    bool big = false;
    for (auto _ : state) {
        // Flipped before use, so the first pass already leaves the 720 x 1280 the screen was built
        // at. Both sizes have the same 9:16 shape, the larger being 1.5 times the smaller.
        big = !big;
        screen.ui->SetScreenSize(big ? Vector2(1080, 1920) : Vector2(720, 1280));
        screen.ui->Update();
        benchmark::DoNotOptimize(screen.ui->drawList().vertices().data());
    }
    state.counters["widgets"] = screen.widgets;
}
BENCHMARK(BM_FullRelayoutNewScreenSize)->Unit(benchmark::kMillisecond);

// Every name changes (a language switch): all of them are shaped and laid out again, with the layouts.
void BM_AllNamesChange(benchmark::State& state) {
    EquipmentScreen screen;
    bool chinese = false;
    for (auto _ : state) {
        chinese = !chinese;
        // The even cards already start with the Chinese name, so the first pass changes only 60
        // texts; from the second pass on, all 120 change.
        for (Text* name : screen.names) name->text = chinese ? "勇者之剑" : "Brave Sword";
        screen.ui->Update();
        benchmark::DoNotOptimize(screen.ui->drawList().vertices().data());
    }
    state.counters["texts"] = static_cast<double>(screen.names.size());
}
BENCHMARK(BM_AllNamesChange)->Unit(benchmark::kMillisecond);

// A frame where nothing changed: the draw list is built again from the kept meshes.
void BM_UnchangedFrame(benchmark::State& state) {
    // No counters here; the time serves as a base for the other benchmarks, which call the same
    // Update after making a change.
    EquipmentScreen screen;
    for (auto _ : state) {
        screen.ui->Update();
        benchmark::DoNotOptimize(screen.ui->drawList().vertices().data());
    }
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
