// One press of "Рассчет" and of the attack window's "Посчитать", from field
// texts to result texts, each on a freshly filled window; and the whole plan of an attack,
// which runs them many times over.

#include <benchmark/benchmark.h>

#include "core/destruction.h"
#include "core/plan.h"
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

void PlanMoon(benchmark::State& state, const char* diameter) {
    for (auto _ : state) benchmark::DoNotOptimize(quillmor::PlanMoon(diameter, Format));
}
BENCHMARK_CAPTURE(PlanMoon, Diameter8500, "8500")->Unit(benchmark::kMicrosecond);
// Every row near the largest count.
BENCHMARK_CAPTURE(PlanMoon, Diameter9990, "9990")->Unit(benchmark::kMicrosecond);

quillmor::AttackWindowState Fleet(bool tos, const char* admiral, const char* weapons,
                                  const char* experience) {
    quillmor::AttackWindowState fleet;
    fleet.SnzMode = !tos;
    fleet.TosMode = tos;
    fleet.AdmiralLevelText = admiral;
    fleet.WeaponsTechText = weapons;
    fleet.ExperienceText = experience;
    return fleet;
}

void PlanPlanet(benchmark::State& state, const char* diameter,
                const quillmor::AttackWindowState* fleet) {
    for (auto _ : state) benchmark::DoNotOptimize(quillmor::PlanPlanet(diameter, fleet, Format));
}
const quillmor::AttackWindowState Tos = Fleet(true, "10", "12", "500");
const quillmor::AttackWindowState WeakSnz = Fleet(false, "1", "1", "1");
BENCHMARK_CAPTURE(PlanPlanet, Diameter8500, "8500", nullptr)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlanPlanet, Diameter8500Tos, "8500", &Tos)->Unit(benchmark::kMicrosecond);
// Totals near the 32-bit limit, thousands of ships, and rows that the fleet does not reach.
BENCHMARK_CAPTURE(PlanPlanet, Diameter650000Snz, "650000", &WeakSnz)->Unit(benchmark::kMicrosecond);
// "Рассчет" overflows from a small attack on, and for one ship of the fleet: both searches
// for where the calculations start failing, through their errors.
const quillmor::AttackWindowState StrongSnz = Fleet(false, "10", "12", "500");
BENCHMARK_CAPTURE(PlanPlanet, Diameter03Snz, "0.3", &StrongSnz)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
