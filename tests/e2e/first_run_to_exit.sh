#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program end to end on a private X display, as a parent and a
# child would meet it: a first run asks for the password and creates both
# files, closing the main window writes the exit record and ends the program,
# and the next start opens the main window at once.
set -euo pipefail
program=${1:?usage: first_run_to_exit.sh PROGRAM}
source "$(dirname "$0")/x_session.sh"

close_and_wait() {
    close_window "$(main_window_of "$app")"
    wait_for_exit "$app" "the program ends when its last window closes"
}

# First run: only the password window, and no file until a password is given.
start_program first_run
within "the password window appears" has_window "$app" 'ver\. 2\.2'
[ ! -e "$data/Setuptil.log" ] || fail "a progress record before the password"
window=$(main_window_of "$app")
type_into "$window" 'secret'
press_in "$window" Return
within "the password creates the progress record" test -s "$data/Setuptil.log"
within "the main window writes the start record" bash -c "iconv -f WINDOWS-1251 -t UTF-8 '$data/Setuplit.log' | grep -q 'Запуск программы'"
grep -qx 'Setuplit.log' "$data/.hidden" || fail "the report is not hidden"
grep -qx 'Setuptil.log' "$data/.hidden" || fail "the progress record is not hidden"
grep -q 'secret' "$data/Setuptil.log" && fail "the password is stored in clear"
within "the main window is shown" has_window "$app" 'ver\. 2\.2'
sleep 1.5 # let the clocks tick once or twice, as a child would see them
close_and_wait
report | grep -q 'Примеры решены не все' || fail "no unfinished note in the exit record"
report | tail -n 1 | grep -q -- '--------------------------------------------------' ||
    fail "the exit record does not end the report"

# A normal start: straight to the main window, a second start record.
start_program second_start
within "the main window opens at once" bash -c "[ \$(iconv -f WINDOWS-1251 -t UTF-8 '$data/Setuplit.log' | grep -c 'Запуск программы') -eq 2 ]"
within "the main window is shown" has_window "$app" 'ver\. 2\.2'
close_and_wait
[ "$(count_in_report 'Выход из программы')" -eq 2 ] || fail "not two exit records"
echo "first run, exit and second start: passed"
