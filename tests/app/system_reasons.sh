#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The commands without windows give the system's reason for a failure in the
# user's language, in the words the windows use and every other program on
# the system prints: in ru_RU.UTF-8 a file that cannot be written ends in the
# C library's Russian text, not in its English one. Where the Russian locale
# or the C library's Russian messages are missing there is nothing to tell
# apart, and the cases are left out.
#
#   tests/app/system_reasons.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/windowless.sh"

# A Russian user's environment: LANG alone, nothing to override it.
russian=(LANG=ru_RU.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE=)
missing="$work/no such folder/out.csv"
# The system's words for that path, as another program of the system says
# them: cat ends its message with the C library's text.
reason_of() { # locale words...
    local said
    said=$(env "$@" cat "$missing" 2>&1 || true)
    printf '%s' "${said##*: }"
}
reason=$(reason_of "${russian[@]}")
english=$(reason_of LANG=C LC_ALL=C LANGUAGE=)
if [ "$reason" = "$english" ]; then
    echo "skipped: the C library says \"$english\" in ru_RU.UTF-8 too (no Russian locale or" \
        "no libc-l10n here)"
    exit 0
fi

home=$work/home
mkdir -p "$home/cifernok" "$work/shared"
printf '%s\r\n' '' 'Запуск программы  5 декабря 2003 г. в 10:00:00' '' \
    ' .4         * .3       1.2           .12' '' 'Выход из программы в 10:31:50' '' |
    iconv -f UTF-8 -t WINDOWS-1251 >"$home/cifernok/Setuplit.log"

extra_env=("${russian[@]}")
commands=(
    "--overview|$work/shared|--csv|$missing"
    "--mistakes|$missing"
)
for command in "${commands[@]}"; do
    IFS='|' read -r -a arguments <<<"$command"
    run "$home" "${arguments[@]}"
    expect_status 2 "${arguments[0]}"
    message=$(grep "^$(basename "$program"): " "$work/err" || true)
    [ "$message" = "$(basename "$program"): Не удалось записать файл $missing: $reason" ] ||
        fail "${arguments[0]}: the message is \"$message\", not the reason \"$reason\""
done

[ "$failed" -eq 0 ] && echo "system reasons: every case in the user's language"
exit "$failed"
