#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program under tight resource limits: a report past the file-size
# limit costs the records that cannot be written, not the program; a low limit
# of open files still leaves it what it needs to end on a kill with its exit
# record.
set -euo pipefail
program=${1:?usage: resource_limits.sh PROGRAM}
source "$(dirname "$0")/x_session.sh"
give_progress_record

start_program_under() { # ulimit option, its value, log name
    local option=$1 value=$2 log=$3
    # Descriptors this shell inherited (CTest leaves its log open) would count
    # against the limit as if the program had opened them.
    (
        for fd in /proc/self/fd/*; do
            fd=${fd##*/}
            [ "$fd" -le 2 ] || eval "exec $fd>&-" 2>/dev/null || true
        done
        ulimit "$option" "$value" && exec "$program"
    ) >"$tmp/$log.log" 2>&1 &
    app=$!
    pids+=("$app")
}

# A report of two kilobytes with the limit at one: every append fails.
head -c 2048 /dev/zero | tr '\0' '\n' >>"$data/Setuplit.log"
before=$(md5sum <"$data/Setuplit.log")
start_program_under -f 1 file_size
within "the main window is shown past the file-size limit" has_window "$app" 'ver\. 2\.2'
grep -q 'cannot append to' "$tmp/file_size.log" || fail "the lost start record is not logged"
close_window "$(main_window_of "$app")"
wait_for_exit "$app" "the program ends when its window closes past the file-size limit"
[ "$(md5sum <"$data/Setuplit.log")" = "$before" ] || fail "a record was written past the limit"
give_progress_record

# Sixteen descriptors: the toolkit, the lock, the signal pipe and the calculator
# watch's /proc take all but one.
start_program_under -n 16 open_files
within "the main window is shown under the open-file limit" has_window "$app" 'ver\. 2\.2'
within "the calculator watch lists the processes" bash -c "ls -l /proc/$app/fd | grep -q ' /proc\$'"
click_in "$(main_window_of "$app")" 254 278
within "the report window opens under the open-file limit" has_window "$app" 'Отчёт'
sleep 1.2 # one more tick of the watch's one-second timer with the report window open
ls -l "/proc/$app/fd" >"$tmp/open_files_descriptors.log"
kill -TERM "$app"
wait_for_exit "$app" "SIGTERM ends the program under the open-file limit"
report | grep -q 'Выход из программы в ' || fail "no exit record under the open-file limit"
echo "resource limits: passed"
