#!/usr/bin/env bash
# The built program on a private X display: a message of the report window is
# still open when the main window closes itself after the last sheet. The
# message goes with the windows, the report gets its exit record, and the
# program ends normally.
set -euo pipefail
program=${1:?usage: unload_under_message.sh PROGRAM}

source "$(dirname "$0")/lib.sh"
# Room for the report window beside the main window.
start_display 1600x1200x24

# A progress record with the older clear password, so the main window opens
# at once and "secret" opens the report.
data="$XDG_DATA_HOME/cifernok"
mkdir -p "$data"
printf '"%s","secret"\r\n' "$(printf 'ни разу не решены' | iconv -t WINDOWS-1251)" \
    >"$data/Setuptil.log"
report() { iconv -f WINDOWS-1251 -t UTF-8 "$data/Setuplit.log"; }

"$program" >"$tmp/app.log" 2>&1 &
app=$!
pids+=("$app")

# Windows of this copy only: a closed window's id is soon given to another.
window_named() { xdotool search --all --pid "$app" --onlyvisible --name "$1" | head -n 1; }
within "the main window is shown" window_named 'ver\. 2\.2'
main=$(window_named 'ver\. 2\.2')

click() { # window x y, in the window's pixels
    xdotool mousemove --window "$1" "$2" "$3" click 1
}
# The hidden fill-in area below the third frame, then "Сдать примеры на
# проверку"; the verdict blinks and holds for six seconds, and the end of the
# hold notes in the report how fast the sheet was solved.
solve_sheet() { # the stage's word in that note
    xdotool windowactivate --sync "$main"
    click "$main" 481 173
    click "$main" 104 278
    within "the $1 sheet is solved" bash -c "iconv -f WINDOWS-1251 '$data/Setuplit.log' | grep -q 'примеров на $1'"
    sleep 0.3 # the next sheet is shown
}

for stage in сложение вычитание умножение; do solve_sheet "$stage"; done

# "Отчёт", then a wrong password typed but not yet given.
xdotool windowactivate --sync "$main"
click "$main" 254 278
within "the report window opens" window_named 'Отчёт решения примеров'
form2=$(window_named 'Отчёт решения примеров')
xdotool windowmove --sync "$form2" 1100 0
xdotool windowactivate --sync "$form2" type --delay 30 'wrong'

# The division sheet; its hold ends six seconds later, and ten seconds after
# that the main window closes itself.
solve_sheet деление
report | grep -q 'Все примеры решены правильно' || fail "the drill is not complete"
xdotool windowactivate --sync "$form2" key --clearmodifiers Return
within "the wrong password is told" window_named 'Цифернок$'

for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program still runs twenty seconds after the farewell"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status"
report | grep -q 'Выход из программы в ' || fail "no exit record"
report | tail -n 1 | grep -q -- '--------------------------------------------------' ||
    fail "the exit record does not end the report"
report | grep -q 'Примеры решены не все' && fail "the exit record says not all were solved"
echo "unload under an open message: passed"
