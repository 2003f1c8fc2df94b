#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Работа над ошибками" as the built program runs it: with the parent's
# switch on and a report whose recent mistakes come back, the start opens
# with the practice sheet and its title over the rows; a wrong answer keeps
# the sheet, the right answers through the hidden fill-in area solve it, the
# addition follows, and the report gets the practice's three kinds of lines.
set -euo pipefail
program=${1:?usage: practice_sheet.sh PROGRAM}
source "$(dirname "$0")/x_session.sh"

give_progress_record
give_settings '[practice]' 'enabled=true'

# A run two days ago with four lost carries, its date written as the report
# writes dates, " 5 декабря 2003 г.".
months=(января февраля марта апреля мая июня июля августа сентября октября ноября декабря)
day=$(date -d '2 days ago' +%-d)
month=${months[$(($(date -d '2 days ago' +%-m) - 1))]}
year=$(date -d '2 days ago' +%Y)
carry_lost=' 123.456    + 78.9     201.356        202.356'
printf '%s\r\n' '' '' "Запуск программы  $day $month $year г. в 10:00:00" '' \
    "$carry_lost" "$carry_lost" "$carry_lost" "$carry_lost" \
    '' 'Примеры решены не все' '' 'Выход из программы в 10:30:00' '' \
    '--------------------------------------------------' |
    iconv -f UTF-8 -t WINDOWS-1251 >"$data/Setuplit.log"
old_lines=$(report | wc -l)
todays() { report | tr -d '\r' | tail -n +"$((old_lines + 1))"; }

# The title's dark red in the strip above the rows, where nothing else of
# the window is drawn in that colour.
title_shown() {
    local window; window=$(main_window_of "$app")
    import -window "$window" "$tmp/window.png" &&
        convert "$tmp/window.png" -crop 248x15+8+0 +repage -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 && $3 > 100 && $4 < 60 && $5 < 60 { found = 1 } END { exit !found }'
}
title_gone() { ! title_shown; }
fill_in() { # the hidden area's corner that Frame3 leaves uncovered
    click_in "$(main_window_of "$app")" 481 173
}
submit_sheet() { # "Сдать примеры на проверку"
    click_in "$(main_window_of "$app")" 104 278
}

start_program practice
within "the main window is shown" has_window "$app" 'ver\. 2\.2'
within "the practice sheet is laid out" bash -c "iconv -f WINDOWS-1251 -t UTF-8 '$data/Setuplit.log' | grep -q '^Работа над ошибками: ошибка при переносе в [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'"
within "the practice's title is shown over the rows" title_shown

# Every answer right, then the first one, where the focus is, made wrong.
fill_in
press_in "$(main_window_of "$app")" ctrl+a
type_into "$(main_window_of "$app")" '1'
submit_sheet
within "the wrong answer is in the report" bash -c "iconv -f WINDOWS-1251 -t UTF-8 '$data/Setuplit.log' | cut -c24-38 | grep -qx '1 *'"
wait_out_the_verdict
title_shown || fail "the title went with a wrong answer"
todays | grep -q 'Работа над ошибками выполнена' && fail "solved with a wrong answer"

fill_in
submit_sheet
within "the practice sheet is solved" bash -c "iconv -f WINDOWS-1251 -t UTF-8 '$data/Setuplit.log' | grep -q '^Работа над ошибками выполнена в [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'"
within "the title goes with the practice sheet" title_gone
close_window "$(main_window_of "$app")"
wait_for_exit "$app" "the program ends when its window closes"

# Today's lines: the practice laid out, its one wrong answer in the report's
# columns, solved, and then the design's exit record of an unfinished drill.
lines=$(todays | sed -n '/^Запуск программы/,$p' | grep -v '^$')
[ "$(printf '%s\n' "$lines" | sed -n 2p)" = "$(printf '%s\n' "$lines" | grep '^Работа над ошибками: ')" ] ||
    fail "the practice line does not follow the start: $lines"
wrong=$(printf '%s\n' "$lines" | sed -n 3p)
[[ "$wrong" =~ ^\ [0-9.]+\ *[-+*:]\ [0-9.]+\ +1\ +\ [0-9.]+$ ]] || fail "no wrong-answer line after it: $wrong"
[ "${wrong:12:1}" != ' ' ] && [ "${wrong:23:14}" = "$(printf '1%13s' '')" ] || fail "the wrong answer is out of its columns: $wrong"
printf '%s\n' "$lines" | sed -n 4p | grep -q '^Работа над ошибками выполнена в ' || fail "not solved after it: $lines"
printf '%s\n' "$lines" | sed -n 5p | grep -qx 'Примеры решены не все' || fail "the four stages are not left unsolved: $lines"
[ "$(todays | grep -c 'Работа над ошибками')" -eq 2 ] || fail "more practice lines than two"
echo "practice sheet: passed"
