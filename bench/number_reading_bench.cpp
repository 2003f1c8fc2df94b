// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/number_reading.h"
#include "engine/number_text.h"
#include "platform/random_generator.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace cifernok {
namespace {

// Operands and right results as a report's wrong-answer lines hold them.
const std::vector<QString>& reportNumbers()
{
    static const std::vector<QString> texts = [] {
        RandomGenerator random(7);
        std::vector<QString> t;
        while (t.size() < 4096) {
            const double first =
                std::floor(static_cast<double>(random.nextFraction()) * 1600000.0) / 1000.0;
            const double second =
                std::floor(static_cast<double>(random.nextFraction()) * 4000.0) / 100.0;
            t.push_back(plainForm(first));
            if (second != 0.0)
                t.push_back(plainForm(first / second));
        }
        return t;
    }();
    return texts;
}

// What a summary does with every number of a report.
void BM_readReportNumber(benchmark::State& state)
{
    const std::vector<QString>& texts = reportNumbers();
    exact::Number into;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(exact::readReportNumber(texts[i++ % texts.size()], into));
        benchmark::DoNotOptimize(into.value);
    }
}
BENCHMARK(BM_readReportNumber);

// The same texts taken apart as readNumber reads them, their value alone:
// what the reading above saves by scanning them itself.
void BM_readNumberPartsBaseline(benchmark::State& state)
{
    const std::vector<QString>& texts = reportNumbers();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::optional<NumberParts> parts = readNumberParts(texts[i++ % texts.size()]);
        benchmark::DoNotOptimize(parts ? numberValue(*parts) : 0.0);
    }
}
BENCHMARK(BM_readNumberPartsBaseline);

} // namespace
} // namespace cifernok
