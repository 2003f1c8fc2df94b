#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cifernok --overview … --roster FILE, --class NAME and --assign with a class,
# as a teacher of two classes runs them in a terminal with no display at all.
# The classes are kept in the teacher's cifernok.conf under a temporary
# XDG_CONFIG_HOME; the folders, the lists and the outputs lie in a temporary
# directory.
#
#   tests/app/class_command.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/windowless.sh"

report_lines() {
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t WINDOWS-1251
}

month() {
    local names=(января февраля марта апреля мая июня июля августа сентября октября ноября декабря)
    echo "${names[$(($(date +%-m) - 1))]}"
}

# A child's copy on a computer: runs of today, each with the carry lost.
copy() { # folder name computer runs
    mkdir -p "$1"
    local lines=('')
    for _ in $(seq "$4"); do
        lines+=("Запуск программы  $(date +%-d) $(month) $(date +%Y) г. в 10:00:00" ''
            ' 123.456    + 78.9     201.356        202.356' '' 'Выход из программы в 10:31:50' '')
    done
    report_lines "${lines[@]}" >"$1/Setuplit.log"
    printf '[child]\nname=%s\nhost=%s\nversion=2.2\n' "$2" "$3" >"$1/cifernok-child.ini"
}

# Two classes, each with an Аня of its own; 5А also has Борис, and a child
# not on its list.
copy "$work/5a/pc1/Аня (pc1)" "Аня" pc1 1
copy "$work/5a/pc1/Борис (pc1)" "Борис" pc1 3
copy "$work/5a/pc1/Гость (pc1)" "Гость" pc1 1
copy "$work/6a/pc7/Аня (pc7)" "Аня" pc7 2
printf '\xef\xbb\xbfАня\r\nборис\r\n\r\nВера\r\n' >"$work/5a.txt"
printf 'Аня\n' >"$work/6a.txt"

mkdir -p "$XDG_CONFIG_HOME/cifernok"
cat >"$XDG_CONFIG_HOME/cifernok/cifernok.conf" <<CONF
[teacher]
name=Анна Сергеевна

[classes]
1\\name=5А
1\\folders=$work/5a
1\\roster=$work/5a.txt
2\\name=6А
2\\folders=$work/6a
2\\roster=$work/6a.txt
size=2
CONF

home=$work/free
mkdir -p "$home"

field() { # csv line field
    sed -n "${2}p" "$1" | tr -d '\r' | sed 's/^\xef\xbb\xbf//' | cut -d';' -f"$3"
}

# --roster: the listed children, Вера without a copy among them, then Гость
# apart.
run "$home" --overview "$work/5a" --roster "$work/5a.txt" --csv "$work/roster.csv"
expect_status 0 "--roster"
[ "$(sed -n '2,$p' "$work/roster.csv" | cut -d';' -f1 | tr '\n' ' ')" = "Аня Борис Вера Гость " ] ||
    fail "--roster: the rows: $(cat "$work/roster.csv")"
[ "$(sed -n 4p "$work/roster.csv" | tr -d '\r')" = "Вера;;;;;;;;;;;да;;нет копии;нет копии" ] ||
    fail "--roster: the row without a copy: $(sed -n 4p "$work/roster.csv")"
[ "$(field "$work/roster.csv" 5 14)" = "Нет в списке класса" ] ||
    fail "--roster: the row apart: $(sed -n 5p "$work/roster.csv")"
[ "$(field "$work/roster.csv" 3 5)" = 3 ] || fail "--roster: Борис's starts"

# --class: each class's own Аня, of its own copies only.
run "$home" --class 5а --csv "$work/5a.csv"
expect_status 0 "--class 5А"
[ "$(field "$work/5a.csv" 2 1)|$(field "$work/5a.csv" 2 2)|$(field "$work/5a.csv" 2 5)" = "Аня|pc1|1" ] ||
    fail "--class 5А: Аня's row: $(cat "$work/5a.csv")"
cmp -s "$work/5a.csv" "$work/roster.csv" || fail "--class 5А: not the table of its list"
run "$home" --class 6А --csv "$work/6a.csv"
expect_status 0 "--class 6А"
[ "$(wc -l <"$work/6a.csv")" -eq 2 ] || fail "--class 6А: rows: $(cat "$work/6a.csv")"
[ "$(field "$work/6a.csv" 2 1)|$(field "$work/6a.csv" 2 2)|$(field "$work/6a.csv" 2 5)" = "Аня|pc7|2" ] ||
    fail "--class 6А: Аня's row: $(cat "$work/6a.csv")"
# A folder given besides the class's, and a list in place of the class's.
run "$home" --class 6А --overview "$work/5a" --roster "$work/6a.txt" --csv "$work/both.csv"
expect_status 0 "--class with --overview and --roster"
[ "$(sed -n 2p "$work/both.csv" | cut -d';' -f1,2,5)" = 'Аня;"pc1, pc7";3' ] ||
    fail "--class with --overview: $(cat "$work/both.csv")"
[ "$(sed -n '2,$p' "$work/both.csv" | cut -d';' -f1 | tr '\n' ' ')" = "Аня Борис Гость " ] ||
    fail "--class with --roster: the rows: $(cat "$work/both.csv")"
# The class's mistakes count the children on its list only.
run "$home" --class 5А --kinds-csv "$work/kinds.csv"
expect_status 0 "--class --kinds-csv"
[ "$(field "$work/kinds.csv" 2 2)|$(field "$work/kinds.csv" 2 3)" = "1|Борис" ] ||
    fail "--class --kinds-csv: $(cat "$work/kinds.csv")"

# A class the teacher does not keep: status 2, the classes there are.
run "$home" --class 5Б --csv "$work/none.csv"
expect_status 2 "unknown class"
[[ "$err" == *"Класса «5Б» нет в настройках учителя; классы: 5А, 6А"* ]] ||
    fail "unknown class: stderr says $err"
[ ! -e "$work/none.csv" ] || fail "unknown class: a file was written"

# A list that cannot be read: status 2, its reason, nothing written.
printf 'Аня\n\xff\n' >"$work/bad.txt"
for list in "$work/bad.txt" "$work/no such list.txt" "$work/5a"; do
    run "$home" --overview "$work/5a" --roster "$list" --csv "$work/none.csv" --kinds-csv "$work/none2.csv"
    expect_status 2 "unreadable list $list"
    [[ "$err" == *"Не удалось прочитать список класса $list: "* ]] ||
        fail "unreadable list $list: stderr says $err"
    [ ! -e "$work/none.csv" ] && [ ! -e "$work/none2.csv" ] ||
        fail "unreadable list $list: a file was written"
done

# Where they do not belong: status 2.
run "$home" --roster "$work/5a.txt"
expect_status 2 "--roster alone"
[[ "$err" == *"«--roster» задаётся только вместе с «--overview», «--class» или «--assign»"* ]] ||
    fail "--roster alone: stderr says $err"
run "$home" --class 5А --mistakes "$work/none.csv"
expect_status 2 "--class with --mistakes"
[[ "$err" == *"«--mistakes» и «--class» вместе не задаются"* ]] ||
    fail "--class with --mistakes: stderr says $err"

# --assign --class: a file for every child of the list; Вера has no copy
# to aim at, so her kinds are given.
tasks=$work/tasks
mkdir -p "$tasks"
run "$home" --assign "$tasks" --class 5А --kinds "ошибка при переносе"
expect_status 0 "--assign --class"
# Борис's file is named as his copy names him, not as the list writes him.
[ "$(ls "$tasks" | LC_ALL=C sort | tr '\n' ' ')" = "Аня.ini Борис.ini Вера.ini " ] ||
    fail "--assign --class: the files: $(ls "$tasks")"
rm -f "$tasks"/*.ini
# Without --kinds, each child's own; with --to, only those named, one not
# on the list among them.
run "$home" --assign "$tasks" --class 6А
expect_status 0 "--assign --class, the kinds from the copies"
grep -qx 'kinds=ошибка при переносе' "$tasks/Аня.ini" ||
    fail "--assign --class: Аня's kinds: $(cat "$tasks/Аня.ini" 2>&1)"
rm -f "$tasks"/*.ini
run "$home" --assign "$tasks" --roster "$work/5a.txt" --overview "$work/5a" --to "Борис, Гость"
expect_status 0 "--assign --roster --to"
[ "$(ls "$tasks" | LC_ALL=C sort | tr '\n' ' ')" = "Борис.ini Гость.ini " ] ||
    fail "--assign --roster --to: the files: $(ls "$tasks")"
rm -f "$tasks"/*.ini
run "$home" --assign "$tasks" --roster "$work/bad.txt" --to Аня --kinds "ошибка при переносе"
expect_status 2 "--assign with a list that cannot be read"
[ -z "$(ls "$tasks")" ] || fail "--assign with a list that cannot be read: files written"

[ "$failed" -eq 0 ] && echo "class command: every case as expected"
exit "$failed"
