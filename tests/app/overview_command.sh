#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cifernok --overview FOLDER --csv OUT as a teacher runs it in a terminal
# with no display at all: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM.
# The sharing folder is laid out as Syncthing leaves it, with its own files
# beside the children's copies; the program's data directory lies under a
# temporary XDG_DATA_HOME, so the user's real files are never touched.
#
#   tests/app/overview_command.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/windowless.sh"

# Lines as the program's report holds them: Windows-1251, CR LF.
report_lines() {
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t WINDOWS-1251
}

shared=$work/shared
# A child whose name a spreadsheet would split and run: one run, solved to
# the end with a calculator beside it, two answers not given, one misplaced
# point.
masha="$shared/_Маша_ Иванова_ 3б (kitchen)"
mkdir -p "$masha"
report_lines '' 'Запуск программы  5 декабря 2003 г. в 10:00:00' '' \
    ' .4         * .3       1.2           .12' \
    ' 5.5        + 12.75    ответ не дан  18.25' \
    ' 5.5        + 1.25     ответ не дан  6.75' \
    '' 'Обнаружена попытка обмана !!! в 10:10:05' \
    'При решении примеров используется калькулятор' '' \
    'Все примеры решены правильно в 10:31:40' '' 'Выход из программы в 10:31:50' '' \
    '--------------------------------------------------' >"$masha/Setuplit.log"
printf '[child]\nname=%s\nhost=kitchen\nversion=2.2\ncopied=2003-12-05T18:00:00+03:00\n' \
    '=Маша; Иванова, 3б' >"$masha/cifernok-child.ini"

# A damaged copy: junk before a run that was cut off mid-line, and an info
# file cut off as well.
petya="$shared/Петя (pc)"
mkdir -p "$petya"
{
    printf '\xff\xfe\x00junk\r\n'
    report_lines 'Запуск программы  6 декабря 2003 г. в 09:00:00' '' \
        ' .4         * .3       1.2           .12'
    printf ' 5.5        + 12.75    отв'
} >"$petya/Setuplit.log"
printf '[child]\nname=Петя\nho' >"$petya/cifernok-child.ini"

# What is no child's copy.
mkdir -p "$shared/.stfolder"
cp -r "$masha" "$shared/Маша (kitchen).sync-conflict-20261231-101010-ABCDEFG"
printf 'partial' >"$shared/~syncthing~x.tmp"
ln -s "$masha" "$shared/Ссылка (pc)"

# Everything a write would change: names, kinds, sizes, times, modes, bytes.
tree_state() {
    find "$1" -printf '%P|%y|%s|%T@|%m|%l\n' | LC_ALL=C sort
    find "$1" -type f -exec sha256sum {} + | LC_ALL=C sort
}


# No password on this computer: written, every byte as expected, and the
# sharing folder as it was. The copies are of 2003, so nothing falls into
# the last 7 or 30 days and both copies are stale. Times are told in the
# local zone with its offset, here one fixed three hours east of UTC.
home=$work/free
mkdir -p "$home"
before=$(tree_state "$shared")
extra_env=(TZ=MSK-3)
run "$home" --overview "$shared" --csv "$work/overview.csv"
extra_env=()
expect_status 0 "no password"
[ -z "$err" ] || fail "no password: stderr says $err"
{
    printf '\xef\xbb\xbf'
    printf '%s\r\n' \
        'Ученик;Компьютер;Последний запуск;Запусков за 7 дней;Запусков всего;Решено до конца;Ошибок за 7 дней;Частая ошибка за 30 дней;Быстрые этапы за 30 дней;Калькулятор за 30 дней;Последняя копия;Копия устарела;Задание;Примечание;Внимание' \
        '"'"'"'=Маша; Иванова, 3б";kitchen;2003-12-05T10:00:00+03:00;0;1;1;0;;0;0;2003-12-05T18:00:00+03:00;да;—;;Нет запусков за 7 дней' \
        'Петя;;2003-12-06T09:00:00+03:00;0;1;0;0;;0;0;;да;—;Копия обрывается посреди строки: учтено всё до обрыва;Нет запусков за 7 дней'
} >"$work/expected.csv"
cmp -s "$work/overview.csv" "$work/expected.csv" ||
    fail "no password: the table is not as expected: $(diff <(cat -A "$work/expected.csv") \
        <(cat -A "$work/overview.csv" 2>&1) || true)"
[ "$(tree_state "$shared")" = "$before" ] || fail "no password: the sharing folder changed"

# A folder that is not there, or no folder: status 2, a message, nothing
# written.
for folder in "$work/no such folder" "$masha/Setuplit.log"; do
    run "$home" --overview "$folder" --csv "$work/none.csv"
    expect_status 2 "unreadable folder $folder"
    [[ "$err" == *"$folder"*"ничего не записано"* ]] ||
        fail "unreadable folder $folder: stderr says $err"
    [ ! -e "$work/none.csv" ] || fail "unreadable folder $folder: a file was written"
done
# A folder that may not be listed; root lists every folder.
if [ "$(id -u)" -ne 0 ]; then
    mkdir "$work/closed"
    chmod 000 "$work/closed"
    run "$home" --overview "$work/closed" --csv "$work/none.csv"
    expect_status 2 "folder that may not be listed"
    [ ! -e "$work/none.csv" ] || fail "folder that may not be listed: a file was written"
fi

# A password on this computer and no display: status 2, nothing written.
home=$work/locked
write_password "$home"
run "$home" --overview "$shared" --csv "$work/locked.csv"
expect_status 2 "password without a display"
[[ "$err" == *"защищён паролем"* ]] || fail "password without a display: stderr says $err"
[ ! -e "$work/locked.csv" ] || fail "password without a display: a file was written"

# An output that cannot be written: status 2 with the system's reason.
run "$work/free" --overview "$shared" --csv "$work/no such folder/out.csv"
expect_status 2 "unwritable output"
[[ "$err" == *"Не удалось записать файл"* ]] || fail "unwritable output: stderr says $err"

# An output in the sharing folder read, over a child's copy, beside it, or
# there through a link: status 2, the reason, and every copy as it was.
ln -s "$masha" "$work/к Маше"
for out in "$masha/Setuplit.log" "$shared/overview.csv" "$work/к Маше/../overview.csv"; do
    run "$work/free" --overview "$shared" --csv "$out"
    expect_status 2 "output in the sharing folder $out"
    [[ "$err" == *"Не удалось записать файл $out: в папке обмена хранятся только копии отчётов"* ]] ||
        fail "output in the sharing folder $out: stderr says $err"
    [ "$(tree_state "$shared")" = "$before" ] ||
        fail "output in the sharing folder $out: the sharing folder changed"
done
# A sibling whose name starts with the folder's is another folder.
mkdir "${shared}2"
run "$work/free" --overview "$shared" --csv "${shared}2/overview.csv"
expect_status 0 "output beside the sharing folder"
[ -f "${shared}2/overview.csv" ] || fail "output beside the sharing folder: nothing written"

# A class received as one folder per computer into one folder, and a third
# computer's folder received elsewhere and named after it: one row per
# child, whatever the computer, the folder or the case of the name.
class=$work/Класс
for pc in pc1 pc2; do
    mkdir -p "$class/$pc/Оля ($pc)"
    report_lines '' 'Запуск программы  5 декабря 2003 г. в 10:00:00' '' \
        'Выход из программы в 10:31:50' '' >"$class/$pc/Оля ($pc)/Setuplit.log"
    printf '[child]\nname=%s\nhost=%s\nversion=2.2\n' "Оля" "$pc" \
        >"$class/$pc/Оля ($pc)/cifernok-child.ini"
done
mkdir -p "$work/pc3/оля (pc3)" "$class/pc2/Вова (pc2)"
report_lines '' 'Запуск программы  5 декабря 2003 г. в 11:00:00' '' \
    'Выход из программы в 11:31:50' '' >"$work/pc3/оля (pc3)/Setuplit.log"
printf '[child]\nname= оля\nhost=pc3\nversion=2.2\n' >"$work/pc3/оля (pc3)/cifernok-child.ini"
printf 'partial' >"$class/pc2/Вова (pc2)/~syncthing~Setuplit.log.tmp"
extra_env=(TZ=MSK-3)
run "$work/free" --overview "$class" "$work/pc3" --csv "$work/class.csv"
extra_env=()
expect_status 0 "a class of three computers"
{
    printf '\xef\xbb\xbf'
    printf '%s\r\n' \
        'Ученик;Компьютер;Последний запуск;Запусков за 7 дней;Запусков всего;Решено до конца;Ошибок за 7 дней;Частая ошибка за 30 дней;Быстрые этапы за 30 дней;Калькулятор за 30 дней;Последняя копия;Копия устарела;Задание;Примечание;Внимание' \
        'Вова (pc2);;;;;;;;;;;да;;Копия ещё передаётся;Отчёт не прочитан' \
        'Оля;"pc1, pc2, pc3";2003-12-05T11:00:00+03:00;0;3;0;0;;0;0;;да;—;;Нет запусков за 7 дней'
} >"$work/class-expected.csv"
cmp -s "$work/class.csv" "$work/class-expected.csv" ||
    fail "a class of three computers: the table is not as expected: $(diff \
        <(cat -A "$work/class-expected.csv") <(cat -A "$work/class.csv" 2>&1) || true)"
# The class's mistakes beside the table: both written. The copies' runs are
# of 2003, none of the 30 days: the headings alone.
run "$work/free" --overview "$shared" --csv "$work/both.csv" --kinds-csv "$work/kinds.csv"
expect_status 0 "--csv and --kinds-csv"
[ -f "$work/both.csv" ] || fail "--csv and --kinds-csv: no overview written"
printf '\xef\xbb\xbf%s\r\n' \
    'Вид ошибки;Учеников (3 раза и больше);Ученики;Выполнили задание;Ошибок за 30 дней' \
    >"$work/kinds-expected.csv"
cmp -s "$work/kinds.csv" "$work/kinds-expected.csv" ||
    fail "--kinds-csv: the table is not as expected: $(cat -A "$work/kinds.csv" 2>&1)"
# In the sharing folder it is refused as the overview's table is.
run "$work/free" --overview "$shared" --kinds-csv "$shared/kinds.csv"
expect_status 2 "--kinds-csv in the sharing folder"
[[ "$err" == *"в папке обмена хранятся только копии отчётов"* ]] ||
    fail "--kinds-csv in the sharing folder: stderr says $err"

# --csv alone is no command: the help, status 2, nothing written.
run "$work/free" --csv "$work/alone.csv"
expect_status 2 "--csv without --overview"
[[ "$err" == *"Использование"* ]] || fail "--csv without --overview: stderr says $err"
[ ! -e "$work/alone.csv" ] || fail "--csv without --overview: a file was written"

[ "$(tree_state "$shared")" = "$before" ] || fail "the sharing folder changed"
[ "$failed" -eq 0 ] && echo "overview command: every case as expected"
exit "$failed"
