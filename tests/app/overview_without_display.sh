#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cifernok --overview FOLDER, the window, where no window can be shown: in a
# terminal without a display, and on the offscreen platform. Status 2 and a
# message, with or without a password; the folder stays as it was. Each case
# has a data directory of its own under a temporary XDG_DATA_HOME.
#
#   tests/app/overview_without_display.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/windowless.sh"

share=$work/share
mkdir -p "$share/Аня (pc)"
printf '\r\n' >"$share/Аня (pc)/Setuplit.log"
listing() { find "$share" -printf '%P %y %s %T@\n' | sort; }
before=$(listing)

expect() { # status, text on stderr, case
    expect_status "$1" "$3"
    [[ "$err" == *"$2"* ]] || fail "$3: stderr says $err"
}

run "$work/free" --overview "$share"
expect 2 "нет дисплея" "no password, no display"
extra_env=(DISPLAY=:99 QT_QPA_PLATFORM=offscreen)
run "$work/free" --overview "$share"
expect 2 "нет дисплея" "no password, offscreen platform"
extra_env=()

write_password "$work/locked"
run "$work/locked" --overview "$share"
expect 2 "защищён паролем" "password, no display"

[ "$(listing)" = "$before" ] || fail "the folder changed"
[ "$failed" -eq 0 ] && echo "overview window without a display: every case as expected"
exit "$failed"
