#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The report window's figures, each benchmark in a process of its own so that
# its peak memory is its own: time (median of three) and peak resident MiB.
# bench/report_view.sh measures the built program beside a log viewer.
#   bench/report_window.sh [build/cifernok-bench]
set -euo pipefail
bench=${1:-build/cifernok-bench}
for size in 1 10 50 200; do
    for name in BM_reportBytesFloor BM_reportLines BM_reportToScreen; do
        "$bench" --benchmark_filter="^$name/$size/" --benchmark_repetitions=3 \
            --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
            awk -F, -v n="$name/$size" '$1 ~ /_median"?$/ { printf "%-22s %10.1f ms  peak %7.1f MiB\n", n, $3, $NF }'
    done
done
for name in BM_reportItems/50 BM_reportWindowLocked/50 BM_reportHoldsRecords/50; do
    "$bench" --benchmark_filter="^$name" --benchmark_format=csv 2>/dev/null |
        awk -F, -v n="$name" 'NR > 1 && $1 !~ /^name/ { printf "%-22s %10.3f %s\n", n, $3, $5 }'
done
