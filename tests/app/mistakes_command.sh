#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cifernok --mistakes as a teacher runs it in a terminal with no display at
# all: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM. Each case has a
# data directory of its own under a temporary XDG_DATA_HOME, so the user's
# real files are never touched.
#
#   tests/app/mistakes_command.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/windowless.sh"

# A report in the program's own bytes: Windows-1251, CR LF, the file's
# columns, one run with three wrong answers.
write_report() {
    mkdir -p "$1/cifernok"
    printf '%s\r\n' '' 'Запуск программы  5 декабря 2003 г. в 10:00:00' '' \
        ' .4         * .3       1.2           .12' \
        ' 5.5        + 12.75    ответ не дан  18.25' \
        ' 1.5        - 2        =1+2          -.5' \
        '' 'Выход из программы в 10:31:50' '' \
        '--------------------------------------------------' |
        iconv -f UTF-8 -t WINDOWS-1251 >"$1/cifernok/Setuplit.log"
}



# No password: written, header first, every column in place as a
# spreadsheet's CSV reader sees it.
home=$work/free
write_report "$home"
run "$home" --mistakes "$work/free.csv"
expect_status 0 "no password"
[ -z "$err" ] || fail "no password: stderr says $err"
python3 - "$work/free.csv" <<'PY' || fail "no password: the table is not as expected"
import csv, sys
raw = open(sys.argv[1], "rb").read()
assert raw.startswith(b"\xef\xbb\xbf"), "no byte order mark"
assert raw.count(b"\r\n") == 4 and raw.count(b"\n") == 4, "not CR LF rows"
rows = list(csv.reader(raw[3:].decode("utf-8").splitlines(), delimiter=";"))
assert rows[0] == ["Дата", "Время запуска", "Пример", "Ответ", "Верно", "Вид ошибки", "Лист"], rows[0]
assert len(rows) == 4, rows
assert all(len(row) == 7 for row in rows), rows
assert rows[1][:5] == ["2003-12-05", "10:00:00", "0,4 × 0,3", "1,2", "0,12"], rows[1]
assert rows[1][5] == "запятая не на месте", rows[1]
assert rows[2][2:] == ["5,5 + 12,75", "ответ не дан", "18,25", "нет ответа", "сложение"], rows[2]
# A formula typed as the answer is shown, never run.
assert rows[3][2:5] == ["1,5 − 2", "'=1+2", "−0,5"], rows[3]
PY

# A password and no display: status 2, a message, nothing written.
home=$work/locked
write_report "$home"
write_password "$home"
run "$home" --mistakes "$work/locked.csv"
expect_status 2 "password without a display"
[[ "$err" == *"защищён паролем"* ]] || fail "password without a display: stderr says $err"
[ ! -e "$work/locked.csv" ] || fail "password without a display: a file was written"

# An offscreen platform is no display either, even with DISPLAY set.
set +e
env DISPLAY=:99 QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$home" \
    "$program" --mistakes "$work/locked.csv" >/dev/null 2>&1
status=$?
set -e
expect_status 2 "password on the offscreen platform"
[ ! -e "$work/locked.csv" ] || fail "password on the offscreen platform: a file was written"

# An unreadable report: status 2, a message, nothing written.
home=$work/unreadable
mkdir -p "$home/cifernok/Setuplit.log"
run "$home" --mistakes "$work/unreadable.csv"
expect_status 2 "unreadable report"
[[ "$err" == *"Не удалось прочитать отчёт"* ]] || fail "unreadable report: stderr says $err"
[ ! -e "$work/unreadable.csv" ] || fail "unreadable report: a file was written"

# No report at all: status 2 as well.
home=$work/empty
mkdir -p "$home"
run "$home" --mistakes "$work/empty.csv"
expect_status 2 "missing report"
[[ "$err" == *"Отчёта нет"* ]] || fail "missing report: stderr says $err"
[ ! -e "$work/empty.csv" ] || fail "missing report: a file was written"

# An output that cannot be written: status 2 with the system's reason.
home=$work/free
run "$home" --mistakes "$work/no such folder/out.csv"
expect_status 2 "unwritable output"
[[ "$err" == *"Не удалось записать файл"* ]] || fail "unwritable output: stderr says $err"

[ "$failed" -eq 0 ] && echo "mistakes command: every case as expected"
exit "$failed"
