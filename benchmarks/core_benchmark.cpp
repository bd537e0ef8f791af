// One press of "Рассчет" and of the attack window's "Посчитать", from field
// texts to result texts, each on a freshly filled window.

#include <benchmark/benchmark.h>

#include "core/destruction.h"
#include "core/module1.h"
#include "core/total_attack.h"

namespace {

const quillmor::NumberFormat Format{"."};

quillmor::Form1State MainWindow(bool planet, const char* text1, const char* text2,
                                const char* text3) {
    quillmor::Form1State window;
    window.Option1 = !planet;
    window.Option2 = planet;
    window.Text1 = text1;
    window.Text2 = text2;
    window.Text3 = text3;
    return window;
}

void PressCalculate(benchmark::State& state, const quillmor::Form1State& input) {
    // No total attack computed: a planet press takes the typed one.
    const quillmor::Module1 module1;
    for (auto _ : state) {
        quillmor::Form1State window = input;
        quillmor::CalculateDestruction(window, module1, Format);
        benchmark::DoNotOptimize(window);
    }
}
BENCHMARK_CAPTURE(PressCalculate, MoonChance, MainWindow(false, "8500", "151", "0"));
BENCHMARK_CAPTURE(PressCalculate, MoonRequiredCount, MainWindow(false, "8500", "0", "96"));
BENCHMARK_CAPTURE(PressCalculate, PlanetChance, MainWindow(true, "8500", "36125000", "0"));

void PressTotalAttack(benchmark::State& state) {
    quillmor::Form2State input;
    input.Text5 = "10";
    input.Text6 = "12";
    input.Text7 = "50";
    input.Text2 = "500";
    quillmor::Module1 module1;
    for (auto _ : state) {
        quillmor::Form2State window = input;
        quillmor::ComputeTotalAttack(window, module1, Format);
        benchmark::DoNotOptimize(window);
    }
}
BENCHMARK(PressTotalAttack);

}  // namespace

BENCHMARK_MAIN();
