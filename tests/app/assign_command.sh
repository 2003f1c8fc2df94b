#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cifernok --assign as a teacher runs it in a terminal with no display at
# all: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM. The assignments
# folder and the sharing folder with a child's copy lie in a temporary
# directory, the program's data and settings under a temporary home, so the
# user's real files are never touched.
#
#   tests/app/assign_command.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/windowless.sh"

mkdir -p "$XDG_CONFIG_HOME/cifernok"
printf '[teacher]\nname=Анна Сергеевна\n' >"$XDG_CONFIG_HOME/cifernok/cifernok.conf"

month() {
    local names=(января февраля марта апреля мая июня июля августа сентября октября ноября декабря)
    echo "${names[$(($(date +%-m) - 1))]}"
}

# Маша's copy from her kitchen computer: a run of today with the carry lost
# three times.
shared=$work/shared
masha="$shared/Маша (kitchen)"
mkdir -p "$masha"
printf '%s\r\n' '' "Запуск программы  $(date +%-d) $(month) $(date +%Y) г. в 10:00:00" '' \
    ' 123.456    + 78.9     201.356        202.356' \
    ' 23.456     + 78.9     101.356        102.356' \
    ' 3.456      + 78.9     81.356         82.356' \
    '' 'Выход из программы в 10:31:50' '' '--------------------------------------------------' |
    iconv -f UTF-8 -t WINDOWS-1251 >"$masha/Setuplit.log"
printf '[child]\nname=Маша\nhost=kitchen\nversion=2.2\ncopied=2003-12-05T18:00:00+03:00\n' \
    >"$masha/cifernok-child.ini"

tasks=$work/tasks
mkdir -p "$tasks"
home=$work/teacher

# Everything a write would change: names, kinds, sizes, modes, bytes.
tree_state() {
    find "$1" -printf '%P|%y|%s|%m|%l\n' | LC_ALL=C sort
    find "$1" -type f -exec sha256sum {} + | LC_ALL=C sort
}

# The kinds given, for two children: a line each on stdout, a file each.
run "$home" --assign "$tasks" --to "Маша, Петя" --kinds "ошибка при переносе;перепутано действие" \
    --count 20
expect_status 0 "kinds given"
[ -z "$err" ] || fail "kinds given: stderr says $err"
[ "$(wc -l <"$work/out")" -eq 2 ] || fail "kinds given: not a line a child: $(cat "$work/out")"
grep -qx "Задание для «Петя» записано в $tasks/Петя.ini: ошибка при переносе; перепутано действие (20 примеров)" \
    "$work/out" || fail "kinds given: no line for Петя: $(cat "$work/out")"
for child in Маша Петя; do
    file="$tasks/$child.ini"
    [ -f "$file" ] || {
        fail "kinds given: no file for $child"
        continue
    }
    grep -qx '\[assignment\]' "$file" || fail "kinds given: $child's file has no group"
    grep -qx "name=$child" "$file" || fail "kinds given: $child's file names another child"
    grep -qx 'kinds=ошибка при переносе;перепутано действие' "$file" ||
        fail "kinds given: $child's kinds: $(cat "$file")"
    grep -qx 'count=20' "$file" || fail "kinds given: $child's count"
    grep -qx 'from=Анна Сергеевна' "$file" || fail "kinds given: not from the teacher"
    grep -qE '^given=[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}(Z|[+-][0-9]{2}:[0-9]{2})$' "$file" ||
        fail "kinds given: $child's given has no offset: $(cat "$file")"
    grep -qE '^id=[0-9a-f]{32}$' "$file" || fail "kinds given: $child's id: $(cat "$file")"
done
[ "$(grep -h '^id=' "$tasks"/*.ini | sort -u | wc -l)" -eq 2 ] || fail "kinds given: one id for two"
[ -z "$(find "$tasks" -name '.*')" ] || fail "kinds given: a temporary file was left"

# Without --kinds: Маша's own from her copy, the sharing folder untouched.
before=$(tree_state "$shared")
run "$home" --assign "$tasks" --to Маша --overview "$shared"
expect_status 0 "kinds from the copy"
grep -qx 'kinds=ошибка при переносе' "$tasks/Маша.ini" ||
    fail "kinds from the copy: $(cat "$tasks/Маша.ini")"
grep -qx 'count=10' "$tasks/Маша.ini" || fail "kinds from the copy: not ten examples"
[ "$(tree_state "$shared")" = "$before" ] || fail "kinds from the copy: the sharing folder changed"

# Bad input: status 2 with the reason, and nothing written for anyone.
before=$(tree_state "$tasks")
bad() { # case expected-words arguments...
    local name=$1 words=$2
    shift 2
    run "$home" "$@"
    expect_status 2 "$name"
    [[ "$err" == *"$words"* ]] || fail "$name: stderr says $err"
    [ -z "$(cat "$work/out")" ] || fail "$name: stdout says $(cat "$work/out")"
    [ "$(tree_state "$tasks")" = "$before" ] || fail "$name: the assignments folder changed"
}
bad "unknown kind" "неизвестный вид ошибки «деление на глаз»" \
    --assign "$tasks" --to Маша,Петя --kinds "ошибка при переносе;деление на глаз"
bad "count 15" "в задании может быть 10 или 20 примеров, а не «15»" \
    --assign "$tasks" --to Маша --kinds "ошибка при переносе" --count 15
bad "no such folder" "такой папки нет" \
    --assign "$work/нет" --to Маша --kinds "ошибка при переносе"
bad "a child without a copy" "нет копии отчёта ученика «Петя»" \
    --assign "$tasks" --to Маша,Петя --overview "$shared"
bad "no child named" "нужно «--to" --assign "$tasks" --kinds "ошибка при переносе"
bad "into the sharing folder" "в папке обмена хранятся только копии отчётов" \
    --assign "$shared" --to Маша --kinds "ошибка при переносе" --overview "$shared"
[ ! -e "$shared/Маша.ini" ] || fail "into the sharing folder: a file was written there"

# A computer with a password and no display to ask it on writes nothing.
write_password "$work/guarded"
run "$work/guarded" --assign "$tasks" --to Маша --kinds "ошибка при переносе"
expect_status 2 "password without a display"
[ "$(tree_state "$tasks")" = "$before" ] || fail "password without a display: the folder changed"

[ "$failed" -eq 0 ] && echo "assign command: every case as expected"
exit "$failed"
