// One press of "Рассчет" and of the attack window's "Посчитать", from field
// texts to result texts, each on a freshly filled window.

#include <benchmark/benchmark.h>

#include "core/destruction.h"
#include "core/shared_total_attack.h"
#include "core/total_attack.h"

namespace {

const quillmor::NumberFormat Format{"."};

quillmor::MainWindowState MainWindow(bool planet, const char* diameterText,
                                     const char* shipCountText, const char* destructionChanceText) {
    quillmor::MainWindowState window;
    window.MoonMode = !planet;
    window.PlanetMode = planet;
    window.DiameterText = diameterText;
    window.ShipCountText = shipCountText;
    window.DestructionChanceText = destructionChanceText;
    return window;
}

void PressCalculate(benchmark::State& state, const quillmor::MainWindowState& input) {
    // No total attack computed: a planet press takes the typed one.
    const quillmor::SharedTotalAttack sharedTotalAttack;
    for (auto _ : state) {
        quillmor::MainWindowState window = input;
        quillmor::CalculateDestruction(window, sharedTotalAttack, Format);
        benchmark::DoNotOptimize(window);
    }
}
BENCHMARK_CAPTURE(PressCalculate, MoonChance, MainWindow(false, "8500", "151", "0"));
BENCHMARK_CAPTURE(PressCalculate, MoonRequiredCount, MainWindow(false, "8500", "0", "96"));
BENCHMARK_CAPTURE(PressCalculate, PlanetChance, MainWindow(true, "8500", "36125000", "0"));

void PressTotalAttack(benchmark::State& state) {
    quillmor::AttackWindowState input;
    input.AdmiralLevelText = "10";
    input.WeaponsTechText = "12";
    input.ShipCountText = "50";
    input.ExperienceText = "500";
    quillmor::SharedTotalAttack sharedTotalAttack;
    for (auto _ : state) {
        quillmor::AttackWindowState window = input;
        quillmor::ComputeTotalAttack(window, sharedTotalAttack, Format);
        benchmark::DoNotOptimize(window);
    }
}
BENCHMARK(PressTotalAttack);

}  // namespace

BENCHMARK_MAIN();
