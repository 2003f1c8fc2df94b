// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/number_text.h"
#include "platform/random_generator.h"

#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <vector>

namespace cifernok {
namespace {

// Quotients as the division redraw loop meets them: most have endless decimals.
const std::vector<double>& divisionQuotients()
{
    // The table is built on the first call; the benchmarks fetch it before their loops, so
    // building it is not timed.
    static const std::vector<double> quotients = [] {
        RandomGenerator random(42);
        std::vector<double> q;
        // At most one quotient is added per pass, so the size ends at exactly 4096. The
        // benchmarks' & 4095 relies on that power of two to wrap: index 4096 reads element 0
        // again.
        while (q.size() < 4096) {
            const double first =
                std::floor(static_cast<double>(random.nextFraction()) * 1600000000.0) / 10000.0;
            // Flooring leaves thousandths, so a fraction below 0.0000025 gives a divisor of zero,
            // which is skipped and drawn again.
            const double second =
                std::floor(static_cast<double>(random.nextFraction()) * 400000.0) / 1000.0;
            if (second != 0.0)
                q.push_back(first / second);
        }
        return q;
    }();
    return quotients;
}

void BM_toCharsBaseline(benchmark::State& state)
{
    const auto& quotients = divisionQuotients();
    std::array<char, 32> buffer;
    std::size_t i = 0;
    for (auto _ : state) {
        // With 15 significant digits the longest text is 22 characters (sign, digits, point,
        // exponent such as e-308), so the buffer suffices.
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                          quotients[i++ & 4095], std::chars_format::general, 15);
        benchmark::DoNotOptimize(result.ptr);
        // Forces the characters written to the buffer to count as used.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_toCharsBaseline);

void BM_plainForm(benchmark::State& state)
{
    const auto& quotients = divisionQuotients();
    std::size_t i = 0;
    for (auto _ : state) {
        QString text = plainForm(quotients[i++ & 4095]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_plainForm);

void BM_plainFormLength(benchmark::State& state)
{
    const auto& quotients = divisionQuotients();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(plainFormLength(quotients[i++ & 4095]));
}
BENCHMARK(BM_plainFormLength);

} // namespace
} // namespace cifernok
