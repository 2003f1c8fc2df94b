#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Idle CPU of the program with a sheet open, beside a bare Qt window with one
# 250 ms timer, both on private X displays over the same seconds. Prints the
# share of one core each used, their ratio and how many processes the
# calculator watch walked meanwhile.
#   bench/idle_cpu.sh [seconds] [build directory]
# Run by root, RUN_AS=nobody runs both as that user instead, as a child's
# desktop runs the program: every other user's process then hides its exe.
set -euo pipefail
seconds=${1:-60}
build=${2:-build}
program="$build/cifernok"
bare="$build/cifernok-bare-window"

tmp=$(mktemp -d)
as=()
if [ -n "${RUN_AS:-}" ]; then
    as=(setpriv --reuid="$(id -u "$RUN_AS")" --regid="$(id -g "$RUN_AS")" --clear-groups)
fi
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # The X servers were started inside $(...), so their ids are in files.
    for file in "$tmp"/xvfb.*; do [ -e "$file" ] && kill "$(cat "$file")" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# A free display chosen by Xvfb itself.
start_display() {
    local fd_file="$tmp/display.$1"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    echo $! >"$tmp/xvfb.$1"
    for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
    echo ":$(head -n 1 "$fd_file")"
}

# Nanoseconds the process's threads have run, from the scheduler's own count.
run_ns() {
    cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d\n", sum }'
}

export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/data"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME/cifernok" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# A progress record with a password in clear opens the main window at once
# (the start-up turns it into a verifier).
printf '"ни разу не решены","x"\r\n' | iconv -f UTF-8 -t WINDOWS-1251 \
    >"$XDG_DATA_HOME/cifernok/Setuptil.log"
[ -z "${RUN_AS:-}" ] || chown -R "$RUN_AS" "$HOME" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"
chmod 755 "$tmp"

DISPLAY=$(start_display program) "${as[@]}" "$program" >"$tmp/program.log" 2>&1 &
app=$!
pids+=("$app")
DISPLAY=$(start_display bare) "${as[@]}" "$bare" >/dev/null 2>&1 &
floor=$!
pids+=("$floor")

sleep 5 # start-up, the first sheet and the first scans settle
a0=$(run_ns "$app") f0=$(run_ns "$floor")
sleep "$seconds"
a1=$(run_ns "$app") f1=$(run_ns "$floor")
kill -0 "$app" || { cat "$tmp/program.log" >&2; exit 1; }
processes=$(ls /proc | grep -c '^[0-9]')

awk -v a=$((a1 - a0)) -v f=$((f1 - f0)) -v s="$seconds" -v p="$processes" 'BEGIN {
    pa = a / (s * 1e7); pf = f / (s * 1e7)
    printf "program with a sheet open: %.3f %% of a core\n", pa
    printf "bare window, one 250 ms timer: %.3f %% of a core\n", pf
    printf "ratio: %.2f; over %d s with %d processes\n", pa / pf, s, p
}'
