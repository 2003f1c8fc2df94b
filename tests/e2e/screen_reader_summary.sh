#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The summary as a screen reader reads it through the desktop's accessibility
# bus (AT-SPI): opened from the report window by the keyboard alone, its
# tables come cell by cell with their headers, its link opens a list by its
# words, its chart tells each run's wrong answers, and its windows are frames.
set -euo pipefail
program=${1:?usage: screen_reader_summary.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/accessible_session.sh"
give_progress_record

# Two runs of one day, the first with two lost carries.
dashes=$(printf '%050d' 0 | tr 0 -)
printf '%s\r\n' '' 'Запуск программы  4 декабря 2003 г. в 16:00:00' '' \
    ' 123.456    + 78.9     201.356        202.356' \
    ' 1.58       + 2.47     3.95           4.05' '' \
    'Выход из программы в 16:21:00' '' "$dashes" \
    'Запуск программы  4 декабря 2003 г. в 18:30:00' '' \
    'Выход из программы в 18:40:00' '' "$dashes" |
    iconv -f UTF-8 -t WINDOWS-1251 >>"$data/Setuplit.log"

start_program app
within "the main window is shown" has_window "$app" 'ver\. 2\.2'
main=$(main_window_of "$app")
# "Отчёт", then the password into the report window.
click_in "$main" 254 278
within "the report window opens" has_window "$app" 'Отчёт решения примеров'
report=$(window_of "$app" 'Отчёт решения примеров')
type_into "$report" secret
press_in "$report" Return
# From the report box to "Сводка", and press it.
within "the report is shown" "$python" "$here/screen_reader_summary.py" report "$app"
press_in "$report" Tab space
within "the summary opens" has_window "$app" '^Сводка ошибок$'

"$python" "$here/screen_reader_summary.py" summary "$app" || fail "what a screen reader reads of the summary"
kill -0 "$app" || fail "the program ended"
echo "summary through the accessibility bus: passed"
