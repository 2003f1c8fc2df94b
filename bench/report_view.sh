#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The report window beside a log viewer on the same report files, on a
# private X display: the program from the password to the report on screen
# and quiet again, glogg from its start to its file indexed and quiet, and
# the peak memory (VmHWM) of each. Quiet is the first moment after which the
# process uses at most two clock ticks in 300 ms (bench/quiet_time.py).
# Prints the median of RUNS runs of each size and the ratios, and what each
# holds resident once quiet (VmRSS); then the program's time, peak and
# resident memory from a click on "Сводка ошибок" to quiet with the summary
# open, beside its report view's.
#   bench/report_view.sh [PROGRAM [MEGABYTES...]]    (build/cifernok, 50 200)
#   RUNS=3
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/cifernok}")
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(50 200)
runs=${RUNS:-3}
make_report="$(dirname "$program")/cifernok-report-file"
[ -x "$make_report" ] || { echo "no $make_report: build it first (scripts/build)" >&2; exit 1; }

# The log viewer measured against; only this script needs it.
if ! command -v glogg >/dev/null; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq glogg
fi

source "$here/../tests/e2e/x_session.sh"

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# glogg FILE: "seconds peak resident" (MiB) from its start to quiet.
measure_glogg() {
    local seconds peak resident pid
    read -r seconds peak resident pid < <(python3 "$here/quiet_time.py" start glogg "$1")
    kill "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
    echo "$seconds $peak $resident"
}

# The program over FILE as the report: "seconds peak resident" from the
# password's Enter to quiet, then the same from the click on "Сводка ошибок"
# to quiet with the summary open.
measure_program() {
    give_progress_record
    cp "$1" "$data/Setuplit.log"
    start_program program
    within "the main window is shown" has_window "$app" 'ver\. 2\.2'
    local main window seconds peak resident pid
    main=$(main_window_of "$app")
    # "Отчёт", where scripts/screenshots clicks it.
    xdotool windowactivate --sync "$main" mousemove --window "$main" 254 278 click 1
    within "the report window opens" has_window "$app" 'Отчёт решения примеров'
    window=$(window_of "$app" 'Отчёт решения примеров')
    xdotool windowactivate --sync "$window" type --delay 30 secret
    read -r seconds peak resident pid < <(python3 "$here/quiet_time.py" key "$app" "$window" Return)
    kill -0 "$app" || fail "the program ended"
    has_window "$app" 'Отчёт решения примеров' || fail "the report window is gone"
    local summary_seconds summary_peak summary_resident
    # "Сводка ошибок", where scripts/screenshots clicks it.
    read -r summary_seconds summary_peak summary_resident pid \
        < <(python3 "$here/quiet_time.py" click "$app" "$window" 417 16)
    has_window "$app" 'Сводка ошибок' || fail "the summary did not open"
    kill -TERM "$app"
    wait_for_exit "$app" "the program ends on SIGTERM"
    echo "$seconds $peak $resident $summary_seconds $summary_peak $summary_resident"
}

printf '%-6s %-30s %-30s %s\n' size "glogg: start to quiet" "cifernok: password to quiet" ratios
for size in "${sizes[@]}"; do
    file="$tmp/report-$size.log"
    "$make_report" "$size" "$file"
    : >"$tmp/glogg.txt"
    : >"$tmp/program.txt"
    for _ in $(seq "$runs"); do
        measure_glogg "$file" >>"$tmp/glogg.txt"
        measure_program "$file" >>"$tmp/program.txt"
    done
    gs=$(cut -d' ' -f1 "$tmp/glogg.txt" | median)
    gm=$(cut -d' ' -f2 "$tmp/glogg.txt" | median)
    ps=$(cut -d' ' -f1 "$tmp/program.txt" | median)
    pm=$(cut -d' ' -f2 "$tmp/program.txt" | median)
    gr=$(cut -d' ' -f3 "$tmp/glogg.txt" | median)
    pr=$(cut -d' ' -f3 "$tmp/program.txt" | median)
    ss=$(cut -d' ' -f4 "$tmp/program.txt" | median)
    sm=$(cut -d' ' -f5 "$tmp/program.txt" | median)
    sr=$(cut -d' ' -f6 "$tmp/program.txt" | median)
    awk -v n="$size" -v gs="$gs" -v gm="$gm" -v ps="$ps" -v pm="$pm" -v gr="$gr" -v pr="$pr" \
        -v ss="$ss" -v sm="$sm" -v sr="$sr" 'BEGIN {
        printf "%-6s %-30s %-30s time %.2f x, peak memory %.2f x\n", n " MB",
            sprintf("%.3f s, peak %.1f MiB", gs, gm), sprintf("%.3f s, peak %.1f MiB", ps, pm),
            ps / gs, pm / gm
        printf "       resident once quiet: glogg %.1f MiB, cifernok %.1f MiB\n", gr, pr
        printf "       summary opened and quiet: %.3f s, peak %.1f MiB (%.2f x the report view), resident %.1f MiB (%.2f x)\n",
            ss, sm, sm / pm, sr, sr / pr
    }'
    echo "  runs (seconds peak resident [summary: seconds peak resident]): glogg $(tr '\n' ';' <"$tmp/glogg.txt")"
    echo "                                cifernok $(tr '\n' ';' <"$tmp/program.txt")"
done
