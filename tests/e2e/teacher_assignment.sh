#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's assignment as the built program carries it: the teacher
# writes it with no display into a folder that reaches the child's computer
# (here one folder both sides see), the child's next start opens with it
# under its own title, the report tells it given and done, and the start
# after that is the usual one: it is not set twice, and the folder is never
# written into by the child's program. The child's report comes back by its
# copy, and the teacher's overview tells the assignment done.
set -euo pipefail
program=${1:?usage: teacher_assignment.sh PROGRAM}
source "$(dirname "$0")/x_session.sh"

tasks=$tmp/tasks
share=$tmp/share
mkdir -p "$tasks" "$share"

# The teacher's computer: a home of its own, and no display at all.
teacher=$tmp/teacher
mkdir -p "$teacher/config/cifernok" "$teacher/data"
printf '[teacher]\nname=Анна Сергеевна\nassignments=%s\n' "$tasks" \
    >"$teacher/config/cifernok/cifernok.conf"
as_teacher() {
    env -u DISPLAY HOME="$teacher" XDG_CONFIG_HOME="$teacher/config" \
        XDG_DATA_HOME="$teacher/data" "$program" "$@"
}
as_teacher --assign "$tasks" --to Маша --kinds "ошибка при переносе" >"$tmp/assign.log" 2>&1 ||
    fail "the teacher's command writes the assignment"
grep -q "^Задание для «Маша» записано в $tasks/Маша.ini: ошибка при переносе (10 примеров)$" \
    "$tmp/assign.log" || fail "the teacher's command says what it wrote"
sent=$(sha256sum "$tasks/Маша.ini")
id=$(sed -n 's/^id=//p' "$tasks/Маша.ini")

# The child's computer.
give_progress_record
give_settings '[child]' 'name=Маша' '[sharing]' "assignments=$tasks" "folder=$share"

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
in_report() { report | tr -d '\r' | grep -q "$1"; }

start_program child
within "the main window is shown" has_window "$app" 'ver\. 2\.2'
within "the assignment is laid out" in_report '^Задание учителя: ошибка при переносе в [0-9:]\{8\}$'
within "the assignment's title is shown over the rows" title_shown
fill_in
submit_sheet
within "the assignment is done" in_report '^Задание учителя выполнено в [0-9:]\{8\}$'
within "the title goes with the assignment" title_gone
close_window "$(main_window_of "$app")"
wait_for_exit "$app" "the program ends when its window closes"
grep -qx "$id" "$data/cifernok-done-assignments" || fail "the done id is not kept"

# The next start is the usual one.
given=$(report | grep -c '^Задание учителя: ' || true)
start_program again
within "the main window is shown again" has_window "$app" 'ver\. 2\.2'
within "the second start is in the report" bash -c \
    "[ \$(iconv -f WINDOWS-1251 -t UTF-8 '$data/Setuplit.log' | grep -c '^Запуск программы') -eq 2 ]"
title_gone || fail "the assignment's title is shown again"
close_window "$(main_window_of "$app")"
wait_for_exit "$app" "the program ends again"
[ "$(report | grep -c '^Задание учителя: ' || true)" -eq "$given" ] || fail "the assignment was set twice"

# The teacher's overview of the copy that came back.
as_teacher --overview "$share" --csv "$tmp/class.csv" >"$tmp/overview.log" 2>&1 ||
    fail "the teacher's overview is saved"
tr -d '\r' <"$tmp/class.csv" | grep -q '^Маша;.*;"выполнено [0-9.]\{5\} в [0-9:]\{5\}, ошибок 0";$' ||
    fail "the teacher's overview tells the assignment done: $(cat "$tmp/class.csv")"

[ "$(sha256sum "$tasks/Маша.ini")" = "$sent" ] || fail "the assignment file changed"
[ "$(find "$tasks" -mindepth 1 | wc -l)" -eq 1 ] || fail "something was written into the folder"
echo "teacher assignment: passed"
