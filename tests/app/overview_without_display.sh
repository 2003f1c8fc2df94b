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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

share=$work/share
mkdir -p "$share/Аня (pc)"
printf '\r\n' >"$share/Аня (pc)/Setuplit.log"
listing() { find "$share" -printf '%P %y %s %T@\n' | sort; }
before=$(listing)

run() { # data home, environment...
    local home=$1
    shift
    set +e
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME="$home" "$@" \
        "$program" --overview "$share" >"$work/out" 2>"$work/err"
    status=$?
    set -e
    err=$(cat "$work/err")
}

expect() { # status, text on stderr, case
    [ "$status" -eq "$1" ] || fail "$3: status $status, not $1 (stderr: $err)"
    [[ "$err" == *"$2"* ]] || fail "$3: stderr says $err"
}

run "$work/free"
expect 2 "нет дисплея" "no password, no display"
run "$work/free" DISPLAY=:99 QT_QPA_PLATFORM=offscreen
expect 2 "нет дисплея" "no password, offscreen platform"

# A clear password as an older version stored it.
mkdir -p "$work/locked/cifernok"
printf '"%s","%s"\r\n' ' 5 декабря 2003 г.' 'secret' |
    iconv -f UTF-8 -t WINDOWS-1251 >"$work/locked/cifernok/Setuptil.log"
run "$work/locked"
expect 2 "защищён паролем" "password, no display"

[ "$(listing)" = "$before" ] || fail "the folder changed"
[ "$failed" -eq 0 ] && echo "overview window without a display: every case as expected"
exit "$failed"
