// Speed of drawing and stepping frames and of painting the sheets, each
// reported against a plain 290 x 230 screen copy measured in the same run
// (processor time; with --benchmark_repetitions=N the medians).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "assets/sheets.h"
#include "game/frame.h"
#include "museum/museum.h"
#include "render/render.h"
#include "state/helpers.h"

namespace {

std::unique_ptr<Game> NewGame() {
    auto g = std::make_unique<Game>();
    CreateGame(*g, 7);
    RestartGame(*g);
    return g;
}

// A busy subgame frame: the television room, a picture overlay, 30 visible
// slots, a caption, the counters and a time text.
void MakeBusy(Game& g) {
    SetScene(g, kSceneResQ, 40);
    SetView(g, 1);
    for (int slot = 1; slot <= 30; ++slot)
        PlaceSprite(g, slot, {20 + (slot * 37) % 230, 30 + (slot * 53) % 160, {slot % 12, slot % 15}});
    ShowCaption(g, "99 RED BALLOONS");
    SetScore(g, 1230);
    SetLives(g, 3);
    g.Sprites[20].Text = "TIME 512";
}

void BM_PlainScreenCopy(benchmark::State& state) {
    auto g = NewGame();
    for (auto _ : state) {
        CopyBlock(*g->BackSheet, 0, 405, kScreenWidth, kScreenHeight, g->Screen, 0, 0);
        benchmark::DoNotOptimize(g->Screen.Pixels.data());
    }
}
BENCHMARK(BM_PlainScreenCopy);

void BM_RenderBusyFrame(benchmark::State& state) {
    auto g = NewGame();
    MakeBusy(*g);
    for (auto _ : state) {
        DrawFrame(*g);
        benchmark::DoNotOptimize(g->Screen.Pixels.data());
    }
}
BENCHMARK(BM_RenderBusyFrame);

void BM_StepFrame(benchmark::State& state) {
    auto g = NewGame();
    MakeBusy(*g);
    Keys keys;
    keys.Right = true;
    for (auto _ : state) {
        // Hold the scene in its play frames so every step does the same work.
        g->SceneTick = 40;
        StepFrame(*g, keys);
        benchmark::DoNotOptimize(g->Screen.Pixels.data());
    }
}
BENCHMARK(BM_StepFrame);

// The busiest frame of each family of scenes, drawn and stepped. Each game
// is brought into its scene once; a step that leaves the scene (a capture,
// an early end) is put back before the next one, outside the measured work
// as far as the benchmark loop allows.

// The corridor of a real game, the hero walking among the enemies.
std::unique_ptr<Game> CorridorGame() {
    auto g = NewGame();
    StepFrame(*g, Keys{});
    Keys fire;
    fire.Fire = true;
    StepFrame(*g, fire);  // the title starts a game
    while (g->Scene != kSceneCorridor) StepFrame(*g, Keys{});
    return g;
}

void KeepInCorridor(Game& g) {
    if (g.Scene == kSceneCorridor) return;
    SetScene(g, kSceneCorridor, 5);
    g.Sprites[1] = Sprite{1, 300, 148, 0, 0, true, ""};
}

// Jay Walk: the road picture, twelve cars, two girls, the man, the counters.
std::unique_ptr<Game> SubgameGame() {
    auto g = NewGame();
    ClearSprites(*g);
    SetView(*g, 1);
    PlaceSprite(*g, 10, {140, 185, {5, 0}});
    SetScore(*g, 120);
    SetLives(*g, 3);
    SetScene(*g, kSceneJayWalk, 0);
    for (int i = 0; i < 40; ++i) StepFrame(*g, Keys{});
    return g;
}

void KeepInSubgame(Game& g) {
    if (g.Scene == kSceneJayWalk && g.SceneTick < 900) return;
    SetScene(g, kSceneJayWalk, 0);
    StepFrame(g, Keys{});
}

// A museum card with its picture and ten lines of text.
std::unique_ptr<Game> MuseumGame() {
    auto g = NewGame();
    g->MuseumPage = 13;
    SetView(*g, 2);
    SetScene(*g, kSceneMuseum, 0);
    StepFrame(*g, Keys{});
    for (int i = 0; i < 10; ++i) g->MuseumLines[static_cast<size_t>(i)] = "THE QUICK BROWN FOX JUMPS W";
    WriteMuseumLines(*g);
    return g;
}

void KeepInMuseum(Game&) {}

template <std::unique_ptr<Game> (*Make)()>
void BM_Render(benchmark::State& state) {
    auto g = Make();
    for (auto _ : state) {
        DrawFrame(*g);
        benchmark::DoNotOptimize(g->Screen.Pixels.data());
    }
}

template <std::unique_ptr<Game> (*Make)(), void (*Keep)(Game&)>
void BM_Step(benchmark::State& state) {
    auto g = Make();
    Keys keys;
    keys.Right = true;
    for (auto _ : state) {
        StepFrame(*g, keys);
        Keep(*g);
        benchmark::DoNotOptimize(g->Screen.Pixels.data());
    }
}

BENCHMARK(BM_Render<CorridorGame>)->Name("BM_RenderCorridor");
BENCHMARK(BM_Step<CorridorGame, KeepInCorridor>)->Name("BM_StepCorridor");
BENCHMARK(BM_Render<SubgameGame>)->Name("BM_RenderSubgame");
BENCHMARK(BM_Step<SubgameGame, KeepInSubgame>)->Name("BM_StepSubgame");
BENCHMARK(BM_Render<MuseumGame>)->Name("BM_RenderMuseum");
BENCHMARK(BM_Step<MuseumGame, KeepInMuseum>)->Name("BM_StepMuseum");

void BM_PaintAndPrepareSheets(benchmark::State& state) {
    for (auto _ : state) {
        PaintedSheets sheets = PaintSheets();
        PrepareSpriteSheet(sheets.Sprites);
        benchmark::DoNotOptimize(sheets.Sprites.Pixels.data());
    }
    state.SetLabel("target: under 30 ms");
}
BENCHMARK(BM_PaintAndPrepareSheets)->Unit(benchmark::kMillisecond);

// Prints the usual table, then each benchmark as a multiple of the plain copy.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // One figure per benchmark: the median of the repetitions when there
        // are several (a busy machine makes single runs jumpy), else the run.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians_.count(run.run_name.str())) ||
                median) {
                nanos_[run.run_name.str()] =
                    run.GetAdjustedCPUTime() * (run.time_unit == benchmark::kMillisecond ? 1e6 : 1.0);
                if (median) medians_.insert(run.run_name.str());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto base = nanos_.find("BM_PlainScreenCopy");
        if (base == nanos_.end() || base->second <= 0) return;
        std::printf("\nAgainst one plain 290 x 230 screen copy (%.0f ns):\n", base->second);
        for (const auto& [name, ns] : nanos_) {
            std::string target;
            if (name.rfind("BM_Render", 0) == 0) target = "  (target: within 3x)";
            if (name.rfind("BM_Step", 0) == 0) target = "  (target: within 4x)";
            if (name == "BM_PaintAndPrepareSheets") target = "  (target: under 30 ms)";
            if (name == "BM_RecordFrame") target = "  (target: under 1 us)";
            std::printf("  %-28s %10.2fx  %12.3f ms%s\n", name.c_str(), ns / base->second, ns / 1e6,
                        target.c_str());
        }
    }

private:
    std::map<std::string, double> nanos_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
