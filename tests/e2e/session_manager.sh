#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program under a session manager (xsm) that goes away: killed
# while the program runs, the manager takes only the session management with
# it, and the program goes on, idle, and ends as always; stopped before the
# program starts, so that it accepts the connection and never answers, it
# holds the start up for two seconds and no more.
set -euo pipefail
program=${1:?usage: session_manager.sh PROGRAM}
source "$(dirname "$0")/x_session.sh"
give_progress_record

# xsm runs the commands of ~/.xsmstartup in its session, with its address in
# SESSION_MANAGER; one of them hands the address over.
printf '%s\n' "sh -c 'echo \"\$SESSION_MANAGER\" >\"$tmp/address.new\" && mv \"$tmp/address.new\" \"$tmp/address\"'" \
    >"$HOME/.xsmstartup"
start_manager() {
    rm -f "$tmp/address"
    xsm >"$tmp/xsm.log" 2>&1 &
    manager=$!
    pids+=("$manager")
    within "the session manager gives its address" test -s "$tmp/address"
    SESSION_MANAGER=$(cat "$tmp/address")
    export SESSION_MANAGER
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

start_manager
start_program managed
within "the main window is shown in the session" has_window "$app" 'ver\. 2\.2'
kill -KILL "$manager"
within "the program notices that the manager has gone" grep -q 'session manager has gone' "$tmp/managed.log"
kill -0 "$app" 2>/dev/null || fail "the program ended with its session manager"
# A loop that meets the broken connection again and again takes a whole
# processor; the program at rest takes a few hundredths of one.
before=$(cpu_ticks "$app")
sleep 2
used=$(($(cpu_ticks "$app") - before))
[ "$used" -lt "$(getconf CLK_TCK)" ] || fail "the program is busy after the manager has gone: $used ticks in 2 s"
main=$(main_window_of "$app")
click_in "$main" 254 278
within "the report window opens after the manager has gone" has_window "$app" 'Отчёт'
close_window "$(window_of "$app" 'Отчёт')"
within "the report window closes" has_no_window "$app" 'Отчёт'
close_window "$main"
wait_for_exit "$app" "the program ends when its window closes after the manager has gone"
report | tail -n 4 | grep -q 'Выход из программы в ' || fail "no exit record after the manager has gone"
[ ! -e "$data/.cifernok.lock" ] || fail "the lock is left behind after the manager has gone"

# A stopped manager's socket still takes connections, which nobody answers.
start_manager
kill -STOP "$manager"
start_program unanswered
within_seconds 10 "the main window is shown although the manager never answers" \
    has_window "$app" 'ver\. 2\.2'
grep -q 'gave no answer' "$tmp/unanswered.log" || fail "the unanswered manager is not logged"
close_window "$(main_window_of "$app")"
wait_for_exit "$app" "the program ends when its window closes without the manager's answer"
[ "$(count_in_report 'Выход из программы в ')" -eq 2 ] || fail "not two exit records"
echo "session manager gone or silent: passed"
