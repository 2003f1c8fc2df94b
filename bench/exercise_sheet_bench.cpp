// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/exercise_sheet.h"
#include "platform/clock.h"
#include "platform/random_generator.h"

#include <benchmark/benchmark.h>

namespace cifernok {
namespace {

// The sheet, clock and generator are made once before timing starts, so an iteration pays only for
// laying out new exercises over the sheet left by the one before. Seeding from entropy varies the
// exercises between runs.
void BM_layOutDivisionSheet(benchmark::State& state)
{
    SystemClock clock;
    RandomGenerator random = RandomGenerator::fromEntropy();
    ExerciseSheet sheet;
    for (auto _ : state) {
        layOutSheet(Stage::Division, sheet, clock, random);
        benchmark::DoNotOptimize(sheet);
    }
    state.SetLabel("one division sheet of ten rows");
}
BENCHMARK(BM_layOutDivisionSheet)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cifernok
