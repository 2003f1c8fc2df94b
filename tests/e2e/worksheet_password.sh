#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cifernok --worksheet on a computer whose record holds a password, with a
# display: the report window's prompt comes first, and the worksheet is drawn
# on the display's own application object once the right password is given;
# a wrong one is told and ends with status 3 and nothing written.
set -euo pipefail
program=${1:?usage: worksheet_password.sh PROGRAM}
source "$(dirname "$0")/x_session.sh"

give_progress_record
give_settings '[child]' 'name=Маша'
printf '%s\r\n' '' 'Запуск программы  5 декабря 2003 г. в 10:00:00' '' \
    ' .4         * .3       1.2           .12' | iconv -f UTF-8 -t WINDOWS-1251 >"$data/Setuplit.log"

# The right password.
start_command --worksheet "$tmp/right.pdf" right
type_into "$prompt" 'secret'
press_in "$prompt" Return
wait_for_exit "$app" "the right password writes the worksheet and ends" 0
# The child's pages, as many as the working needs, then the key.
pages=$(pdfinfo "$tmp/right.pdf" | sed -n 's/^Pages: *//p')
[ "${pages:-0}" -ge 2 ] || fail "the worksheet has no key after the child's page: ${pages:-none}"
pdftotext -f 1 -l 1 "$tmp/right.pdf" - | grep -q 'Маша' || fail "the worksheet lacks the child's name"
pdftotext -f "$pages" -l "$pages" "$tmp/right.pdf" - | grep -Eq '^20\) .+ [×:] .+ = ' ||
    fail "the key lacks its twentieth example"

# A wrong password: the report window's message, then status 3.
wrong_password_ends_command --worksheet "$tmp/wrong.pdf"
echo "worksheet behind a password: passed"
