#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cifernok --mistakes on a computer whose record holds a password, with a
# display: the report window's prompt comes first; the right password writes
# the table, a wrong one is told and ends with status 3 and nothing written,
# and so does closing the prompt.
set -euo pipefail
program=${1:?usage: mistakes_password.sh PROGRAM}
source "$(dirname "$0")/x_session.sh"

give_progress_record
printf '%s\r\n' '' 'Запуск программы  5 декабря 2003 г. в 10:00:00' '' \
    ' .4         * .3       1.2           .12' | iconv -f UTF-8 -t WINDOWS-1251 >"$data/Setuplit.log"

# The right password.
start_command --mistakes "$tmp/right.csv" right
type_into "$prompt" 'secret'
press_in "$prompt" Return
wait_for_exit "$app" "the right password writes the table and ends" 0
head -c 3 "$tmp/right.csv" | od -An -tx1 | grep -q 'ef bb bf' || fail "the table has no byte order mark"
grep -qF '"0,4 × 0,3";"1,2";"0,12"' "$tmp/right.csv" || fail "the table lacks the wrong answer"

# A wrong password: the report window's message, then status 3.
wrong_password_ends_command --mistakes "$tmp/wrong.csv"

# The prompt closed without a password.
start_command --mistakes "$tmp/closed.csv" closed
close_window "$prompt"
wait_for_exit "$app" "closing the prompt ends the command" 3
[ ! -e "$tmp/closed.csv" ] || fail "a closed prompt wrote the table"
grep -q 'Пароль не введён' "$tmp/closed.log" || fail "no message on stderr for a closed prompt"
echo "mistakes behind a password: passed"
