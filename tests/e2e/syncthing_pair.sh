#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two real Syncthing instances on this computer carry a folder from A to B
# as they will carry the sharing folder: a file written under A arrives at B
# byte for byte, and so does one written while B was stopped, once B runs
# again.
set -euo pipefail
source "$(dirname "$0")/../support/syncthing_pair.sh"

st_start a
st_start b
st_pair a b
from="$st_root/a-share"
to="$st_root/b-share"
st_share a "$from" b "$to" cifernok-pair
# A child's subfolder as the program names it, a report in WINDOWS-1251 with
# CR LF line ends, and bytes of every value.
child="Маша (дом-1)"
mkdir -p "$from/$child"
printf '%s\r\n' "$(printf 'Запуск программы' | iconv -f UTF-8 -t WINDOWS-1251)" >"$from/$child/Setuplit.log"
head -c 200000 /dev/urandom >>"$from/$child/Setuplit.log"
st_wait_file b "$to/$child/Setuplit.log" "$from/$child/Setuplit.log" 60

st_stop b
head -c 100000 /dev/urandom >"$from/$child/cifernok-child.ini"
st_start_again b
st_wait_file b "$to/$child/cifernok-child.ini" "$from/$child/cifernok-child.ini" 60
cmp "$from/$child/Setuplit.log" "$to/$child/Setuplit.log" || st_fail "the first file changed at B"
echo "PASS: both files arrived at B byte for byte"
