#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kill -TERM ends the built program as its close box would: with the exit
# record and status 0, also while a message box waits for an answer, and also
# when a burst of signals goes on arriving while it ends.
set -euo pipefail
program=${1:?usage: terminate.sh PROGRAM}
source "$(dirname "$0")/x_session.sh"
give_progress_record

exit_record_ends_report() {
    report | tail -n 4 | grep -q 'Выход из программы в ' || fail "no exit record after $1"
    report | tail -n 1 | grep -q -- '--------------------------------------------------' ||
        fail "the exit record does not end the report after $1"
}

start_program plain
within "the main window is shown" has_window "$app" 'ver\. 2\.2'
sleep 1 # the clocks tick, as they would for a child at work
kill -TERM "$app"
wait_for_exit "$app" "SIGTERM ends the program"
exit_record_ends_report "SIGTERM"
report | grep -q 'Примеры решены не все' || fail "no unfinished note"

# The report window's message box runs a loop of its own when the signal comes.
start_program message_box
within "the main window is shown again" has_window "$app" 'ver\. 2\.2'
click_in "$(main_window_of "$app")" 254 278
within "the report window opens" has_window "$app" 'Отчёт'
report_window=$(window_of "$app" 'Отчёт')
# The report window takes the focus itself when it opens.
within "the report window is in front" bash -c "[ \"\$(xdotool getactivewindow)\" = '$report_window' ]"
type_into "$report_window" 'wrong'
press_in "$report_window" Return
within "the message box opens" has_window "$app" '^Цифернок$'
kill -TERM "$app"
wait_for_exit "$app" "SIGTERM under a message box ends the program"
[ "$(count_in_report 'Выход из программы в ')" -eq 2 ] || fail "not two exit records"
exit_record_ends_report "SIGTERM under a message box"

# Signals still arriving while the program ends must not cut its last steps
# short: one exit record, status 0 and the lock released.
start_program burst
within "the main window is shown for the burst" has_window "$app" 'ver\. 2\.2'
[ -e "$data/.cifernok.lock" ] || fail "the running copy holds no lock"
for i in $(seq 100); do
    kill -TERM "$app" 2>/dev/null || true
    kill -INT "$app" 2>/dev/null || true
    kill -HUP "$app" 2>/dev/null || true
done
wait_for_exit "$app" "a burst of 300 signals ends the program"
[ "$(count_in_report 'Выход из программы в ')" -eq 3 ] || fail "not one exit record for the burst"
exit_record_ends_report "a burst of signals"
[ ! -e "$data/.cifernok.lock" ] || fail "the lock is left behind after the burst"
echo "SIGTERM through the normal exit: passed"
