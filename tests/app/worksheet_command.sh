#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cifernok --worksheet as a parent runs it in a terminal with no display at
# all: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM. The PDF is read
# back with poppler's pdfinfo and pdftotext, and its answer key checked with
# Python's own decimal arithmetic. Each case has a data directory of its own
# under a temporary XDG_DATA_HOME, and the settings a temporary
# XDG_CONFIG_HOME, so the user's real files are never touched.
#
#   tests/app/worksheet_command.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/windowless.sh"

# The child's name as the parent set it, and a runtime directory of the
# test's own, so that nothing on stderr is the toolkit missing one.
mkdir -p "$work/config/cifernok" "$work/runtime"
chmod 700 "$work/runtime"
printf '[child]\nname=Маша Иванова\n' >"$work/config/cifernok/cifernok.conf"
extra_env=(XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime")

# A report in the program's own bytes: Windows-1251, CR LF, the file's
# columns; one run with the given wrong-answer lines.
write_report() { # home lines...
    local home=$1
    shift
    mkdir -p "$home/cifernok"
    printf '%s\r\n' '' "Запуск программы  $(LC_ALL=C date +%-d) $(month) $(date +%Y) г. в 10:00:00" '' \
        "$@" '' 'Выход из программы в 10:31:50' '' \
        '--------------------------------------------------' |
        iconv -f UTF-8 -t WINDOWS-1251 >"$home/cifernok/Setuplit.log"
}
month() {
    local names=(января февраля марта апреля мая июня июля августа сентября октября ноября декабря)
    echo "${names[$(($(date +%-m) - 1))]}"
}

# The point put as in addition three times, and one sum of ragged columns.
home=$work/free
write_report "$home" \
    ' .4         * .3       1.2           .12' \
    ' 1.5        * .3       4.5           .45' \
    ' 2.5        * .3       7.5           .75' \
    ' 12.5       + 3.125    4.375         15.625'
run "$home" --worksheet "$work/лист.pdf"
expect_status 0 "no password"
[ -z "$err" ] || fail "no password: stderr says $err"
info=$(pdfinfo "$work/лист.pdf" 2>&1) || fail "no password: pdfinfo cannot read the file: $info"
# The child's pages, as many as the working in columns needs, then the key.
pages=$(sed -n 's/^Pages: *//p' <<<"$info")
[ "${pages:-0}" -ge 2 ] || fail "no password: no key after the child's page: $info"
[[ "$info" == *"Page size:"*"(A4)"* ]] || fail "no password: not A4: $info"
# Read as laid out: examples of different heights side by side would
# otherwise come out of the columns in no order.
pdftotext -layout -f 1 -l $((pages - 1)) "$work/лист.pdf" "$work/page1.txt"
pdftotext -f "$pages" -l "$pages" "$work/лист.pdf" "$work/page2.txt"
python3 - "$work/page1.txt" "$work/page2.txt" <<'PY' || fail "no password: the worksheet is not as expected"
import re, sys
from decimal import Decimal, getcontext

getcontext().prec = 80
child = open(sys.argv[1], encoding="utf-8").read()
key = open(sys.argv[2], encoding="utf-8").read()
assert "Маша Иванова" in child and "Маша Иванова" in key, "the child's name is missing"
assert "Работа над ошибками" in child, "no heading on the child's page"

# The child's page: every digit in a square of its own, so the text comes
# with blanks between the digits.
flat = re.sub(r"\s+", "", child)
examples = dict(re.findall(r"(\d+)\)([0-9,]+[+−×:][0-9,]+)=", flat))
assert sorted(map(int, examples)) == list(range(1, 21)), sorted(examples)

lines = re.findall(r"^(\d+)\) (\S+) ([+−×:]) (\S+) = (\S+)$", key, re.M)
assert [int(n) for n, *_ in lines] == list(range(1, 21)), lines
number = lambda text: Decimal(text.replace(",", ".").replace("−", "-"))
for n, a, sign, b, result in lines:
    assert examples[n] == a + sign + b, (n, examples[n], a, sign, b)
    x, y, c = number(a), number(b), number(result)
    exact = {"+": x + y, "−": x - y, "×": x * y, ":": x / y if y else None}[sign]
    assert exact is not None and c == exact, f"{n}) {a} {sign} {b} = {result}, not {exact}"
    if sign == ":":
        assert c * y == x, f"{n}) the quotient {result} does not end there"
    assert not re.search(r",\d*0$", result), f"{n}) trailing zero in {result}"
assert len({a + s + b for _, a, s, b, _ in lines}) == 20, "an example came twice"
PY

# A password and no display: status 2, a message, nothing written.
home=$work/locked
write_report "$home" ' .4         * .3       1.2           .12'
write_password "$home"
run "$home" --worksheet "$work/locked.pdf"
expect_status 2 "password without a display"
[[ "$err" == *"защищён паролем"* ]] || fail "password without a display: stderr says $err"
[ ! -e "$work/locked.pdf" ] || fail "password without a display: a file was written"

# Nothing to aim at, only an unanswered example: status 2, and a worksheet
# already there stays as it was.
home=$work/nothing
write_report "$home" ' 5.5        + 12.75    ответ не дан  18.25'
printf 'old' >"$work/nothing.pdf"
run "$home" --worksheet "$work/nothing.pdf"
expect_status 2 "nothing to practise"
[[ "$err" == *"не составлен"* ]] || fail "nothing to practise: stderr says $err"
[ "$(cat "$work/nothing.pdf")" = old ] || fail "nothing to practise: the old file changed"

# No report at all: status 2 as well.
home=$work/empty
mkdir -p "$home"
run "$home" --worksheet "$work/empty.pdf"
expect_status 2 "missing report"
[[ "$err" == *"Отчёта нет"* ]] || fail "missing report: stderr says $err"
[ ! -e "$work/empty.pdf" ] || fail "missing report: a file was written"

# An output that cannot be written: status 2 with the system's reason.
run "$work/free" --worksheet "$work/no such folder/out.pdf"
expect_status 2 "unwritable output"
[[ "$err" == *"Не удалось записать файл"* ]] || fail "unwritable output: stderr says $err"

# What a child may put under the name the parent gives: a link to the report,
# a link to nothing, a FIFO. Status 2 with the words for it, the thing left
# as it was, nothing written through it and no temporary file beside it.
cp "$work/free/cifernok/Setuplit.log" "$work/report.before"
mkdir "$work/chosen"
for kind in link-to-the-report link-to-nothing fifo; do
    out=$work/chosen/$kind.pdf
    case $kind in
    link-to-the-report) ln -s "$work/free/cifernok/Setuplit.log" "$out" ;;
    link-to-nothing) ln -s "$work/free/cifernok/gone.log" "$out" ;;
    fifo) mkfifo "$out" ;;
    esac
    before=$(stat -c '%F %i %a' "$out")
    run "$work/free" --worksheet "$out"
    expect_status 2 "$kind under the name"
    [[ "$err" == *"на его месте не обычный файл"* ]] || fail "$kind under the name: stderr says $err"
    [ "$(stat -c '%F %i %a' "$out")" = "$before" ] || fail "$kind under the name: it was replaced"
    if ! cmp -s "$work/free/cifernok/Setuplit.log" "$work/report.before"; then
        fail "$kind under the name: the report changed"
        cp "$work/report.before" "$work/free/cifernok/Setuplit.log"
    fi
done
[ ! -e "$work/free/cifernok/gone.log" ] || fail "link to nothing: a file was made where it points"
leftovers=$(find "$work/chosen" -mindepth 1 -name '.*')
[ -z "$leftovers" ] || fail "a temporary file was left: $leftovers"

[ "$failed" -eq 0 ] && echo "worksheet command: every case as expected"
exit "$failed"
