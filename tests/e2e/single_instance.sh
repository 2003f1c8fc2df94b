#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Only one copy of the built program runs: a second start writes nothing,
# brings the running copy's minimised window back to the front and ends with
# status 0; after a crash the next start takes the dead copy's lock over; a
# start that gets no answer from the lock's live holder says so.
set -euo pipefail
program=${1:?usage: single_instance.sh PROGRAM}
source "$(dirname "$0")/x_session.sh"
give_progress_record

start_program first
first=$app
within "the main window is shown" has_window "$first" 'ver\. 2\.2'
within "the start record is written" bash -c "[ \$(iconv -f WINDOWS-1251 -t UTF-8 '$data/Setuplit.log' | grep -c 'Запуск программы') -eq 1 ]"
window=$(main_window_of "$first")
# The menu entry's StartupWMClass names this class.
xdotool search --all --pid "$first" --class '^cifernok$' | grep -q . || fail "the window class is not cifernok"
xdotool windowminimize "$window"
within "the main window is minimised" bash -c "! xdotool search --all --onlyvisible --pid $first --name 'ver\\. 2\\.2' | grep -q ."

before=$(cd "$data" && md5sum Setuplit.log Setuptil.log)
start_program second
wait_for_exit "$app" "the second copy ends at once"
[ "$(cd "$data" && md5sum Setuplit.log Setuptil.log)" = "$before" ] || fail "the second copy wrote a file"
within "the running copy's window comes back" has_window "$first" 'ver\. 2\.2'
within "the running copy's window is in front" bash -c "[ \"\$(xdotool getactivewindow)\" = '$window' ]"
kill -0 "$first" || fail "the running copy ended"

close_window "$window"
wait_for_exit "$first" "the first copy ends when its window closes"
[ "$(count_in_report 'Выход из программы')" -eq 1 ] || fail "not one exit record"

# A copy killed outright leaves its lock; the next start takes it over.
start_program crashed
crashed=$app
within "the main window is shown again" has_window "$crashed" 'ver\. 2\.2'
kill -KILL "$crashed"
wait "$crashed" 2>/dev/null || true
[ -e "$data/.cifernok.lock" ] || fail "the killed copy left no lock to take over"
start_program after_crash
within "a start after the crash opens the main window" has_window "$app" 'ver\. 2\.2'
[ "$(count_in_report 'Запуск программы')" -eq 3 ] || fail "not three start records"
close_window "$(main_window_of "$app")"
wait_for_exit "$app" "the copy after the crash ends when its window closes"

# A live process holds the lock but listens nowhere, as a hung copy would:
# the next start cannot bring it to the front and says so, rather than
# ending as if it had.
sleep 600 & holder=$!
pids+=("$holder")
printf '%s\nsleep\n%s\n' "$holder" "$(uname -n)" >"$data/.cifernok.lock"
before=$(cd "$data" && md5sum Setuplit.log Setuptil.log)
start_program unanswered
within "the start says the running copy does not answer" has_window "$app" '^Цифернок$'
press_in "$(window_of "$app" '^Цифернок$')" Return
wait_for_exit "$app" "the start ends once the message is closed" 1
has_window "$app" 'ver\. 2\.2' && fail "the unanswered start opened a main window"
[ "$(cd "$data" && md5sum Setuplit.log Setuptil.log)" = "$before" ] || fail "the unanswered start wrote a file"
kill -0 "$holder" || fail "the lock's holder ended"
echo "one copy at a time: passed"
