#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The report on screen as a screen reader reads it through the desktop's
# accessibility bus (AT-SPI): after "Отчёт" and the password the report box's
# text is the report as the report window reads the file (every field of it on
# a line of its own, leading blanks dropped, a line ending in a comma followed
# by an empty line), far beyond the lines the box paints; the line under the
# cursor follows the keys.
set -euo pipefail
program=${1:?usage: report_reader.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/accessible_session.sh"
give_progress_record

# Runs as the report log writes them, a fast addition note among them, many
# times over: more lines than the box shows, and lone line ends of a file
# edited by hand.
run=$(printf '%s\r\n' '' 'Запуск программы  5 декабря 2003 г. в 16:02:11' '' \
    ' 123.456    + 78.9     200.356        202.356' \
    ' 5.5        + 12.75    ответ не дан   18.25' '' \
    'Одно из двух: или решал вундеркинд,' 'или при решении примеров на сложение' \
    'использовался калькулятор' '' 'Выход из программы в 16:31:50' '' \
    '--------------------------------------------------')
for _ in $(seq 40); do printf '%s\r\n' "$run"; done | iconv -f UTF-8 -t WINDOWS-1251 >>"$data/Setuplit.log"
printf ' edited\nby hand\r, with a comma' | iconv -f UTF-8 -t WINDOWS-1251 >>"$data/Setuplit.log"

start_program app
within "the main window is shown" has_window "$app" 'ver\. 2\.2'
main=$(main_window_of "$app")
# "Отчёт", then the password into the report window.
click_in "$main" 254 278
within "the report window opens" has_window "$app" 'Отчёт решения примеров'
window=$(window_of "$app" 'Отчёт решения примеров')
type_into "$window" secret
press_in "$window" Return

"$python" "$here/report_reader.py" "$app" "$window" "$data/Setuplit.log" ||
    fail "what a screen reader reads of the report"
kill -0 "$app" || fail "the program ended"
echo "report through the accessibility bus: passed"
