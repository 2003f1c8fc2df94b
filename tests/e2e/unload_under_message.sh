#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A message of the report window is still open when the main window closes
# itself ten seconds after the last sheet: the message goes with the windows,
# the report gets its exit record, and the program ends with status 0.
set -euo pipefail
program=${1:?usage: unload_under_message.sh PROGRAM}
# Room for the report window beside the main window.
screen=1600x1200x24
source "$(dirname "$0")/x_session.sh"
give_progress_record

start_program drill
within "the main window is shown" has_window "$app" 'ver\. 2\.2'
main=$(main_window_of "$app")

# The hidden fill-in area below the third frame, then "Сдать примеры на
# проверку"; the verdict blinks and holds for six seconds, and the end of the
# hold notes in the report how fast the sheet was solved.
solve_sheet() { # the stage's word in that note
    click_in "$main" 481 173
    click_in "$main" 104 278
    # The note is written in the same step that lays out the next sheet, so
    # the clicks that follow it meet the next sheet.
    within "the $1 sheet is solved" bash -c "iconv -f WINDOWS-1251 -t UTF-8 '$data/Setuplit.log' | grep -q 'примеров на $1'"
}

for stage in сложение вычитание умножение; do solve_sheet "$stage"; done

# "Отчёт", then a wrong password typed but not yet given.
click_in "$main" 254 278
within "the report window opens" has_window "$app" 'Отчёт решения примеров'
form2=$(window_of "$app" 'Отчёт решения примеров')
timeout 30 xdotool windowmove --sync "$form2" 1100 0 || fail "the report window moves beside the main window"
type_into "$form2" 'wrong'

# The division sheet; ten seconds after its hold the main window closes itself.
solve_sheet деление
report | grep -q 'Все примеры решены правильно' || fail "the drill is not complete"
press_in "$form2" Return
within "the wrong password is told" has_window "$app" '^Цифернок$'

wait_for_exit "$app" "the farewell ends the program under the open message"
report | tail -n 4 | grep -q 'Выход из программы в ' || fail "no exit record"
report | tail -n 1 | grep -q -- '--------------------------------------------------' ||
    fail "the exit record does not end the report"
report | grep -q 'Примеры решены не все' && fail "the exit record says not all were solved"
echo "unload under an open message: passed"
