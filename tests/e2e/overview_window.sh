#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cifernok --overview FOLDER on a parent's computer, which holds no password
# of its own: the window "Обзор учеников" opens at once with a row for the
# child's copy in the folder; a second child's copy arriving in the folder
# becomes a row within two seconds, read through the accessibility bus as a
# screen reader reads the table; nothing is written into the folder; closing
# the window ends the program with status 0. Enter opens the selected child's
# summary, its title bar on the screen however high the overview stands,
# as the overview's own is.
# Where the report has a password, the password comes first.
set -euo pipefail
program=${1:?usage: overview_window.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/accessible_session.sh"

# A child's copy as the child's computer writes it: the report and the
# file that says whose it is.
copy_of() { # folder child host
    mkdir -p "$1"
    printf '%s\r\n' '' 'Запуск программы  5 декабря 2003 г. в 10:00:00' '' \
        ' 52.3       - 7.8      54.5           44.5' '' 'Выход из программы в 10:21:00' '' \
        '--------------------------------------------------' | iconv -f UTF-8 -t WINDOWS-1251 >"$1/Setuplit.log"
    printf '[child]\nname=%s\nhost=%s\nversion=2.2\ncopied=%s\n' "$2" "$3" \
        "$(date -Iseconds)" >"$1/cifernok-child.ini"
}
share="$tmp/share"
copy_of "$share/Аня (school-pc)" 'Аня' 'school-pc'
mkdir -p "$share/.stfolder"
copy_of "$tmp/incoming/Борис (home)" 'Борис' 'home'

"$program" --overview "$share" >"$tmp/overview.log" 2>&1 &
app=$!
pids+=("$app")
within "the overview window opens" has_window "$app" '^Обзор учеников$'
[ ! -e "$data/Setuptil.log" ] || fail "the overview wrote a progress record"
"$python" "$here/overview_rows.py" shows "$app" 'Аня' || fail "the first child's row"

"$python" "$here/overview_rows.py" arrives "$app" "$tmp/incoming/Борис (home)" \
    "$share/Борис (home)" 'Борис' || fail "the arriving copy's row"
listing() { find "$share" -printf '%P %y %s %T@\n' | sort; }
before=$(listing)

# The top of window $1's frame, title bar included, on the screen.
frame_top() {
    local y top
    y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ { print $4 }')
    top=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -oE '[0-9]+' | sed -n 3p)
    echo $((y - ${top:-0}))
}
# Enter opens the row selected from the start; from an overview at the very
# top of the screen, the child's summary keeps its title bar on the screen.
overview=$(window_of "$app" '^Обзор учеников$')
# Opened as high as a 1024x768 screen lets it, its title bar is on the
# screen too, however the frame drawn differs from the one guessed.
[ "$(frame_top "$overview")" -ge 0 ] || fail "the overview's title bar is above the screen"
xdotool windowmove "$overview" 0 0
press_in "$overview" Return
within "Enter opens the selected row's summary" has_window "$app" '^Сводка ошибок — '
summary=$(window_of "$app" '^Сводка ошибок — ')
[ "$(frame_top "$summary")" -ge 0 ] || fail "the summary's title bar is above the screen"
close_window "$summary"
within "the summary closes" has_no_window "$app" '^Сводка ошибок — '

close_window "$overview"
wait_for_exit "$app" "closing the window ends the overview" 0
[ "$(listing)" = "$before" ] || fail "the overview wrote into the folder"

# On a computer whose report has a password, the report window's prompt
# comes first.
# A class: one folder per computer, received into one folder. The child on
# two computers is one row naming both; a third computer's folder arriving
# brings its child's row.
class="$tmp/class"
copy_of "$class/pc1/Вера (pc1)" 'Вера' 'pc1'
copy_of "$class/pc2/вера (pc2)" ' вера' 'pc2'
copy_of "$tmp/incoming/Гена (pc3)" 'Гена' 'pc3'
"$program" --overview "$class" >"$tmp/class.log" 2>&1 &
app=$!
pids+=("$app")
within "the class's overview opens" has_window "$app" '^Обзор учеников$'
"$python" "$here/overview_rows.py" shows "$app" 'pc1, pc2' ||
    fail "one row for the child on two computers"
"$python" "$here/overview_rows.py" arrives "$app" "$tmp/incoming/Гена (pc3)" \
    "$class/pc3/Гена (pc3)" 'Гена' || fail "the arriving computer's row"
press_in "$(window_of "$app" '^Обзор учеников$')" Escape
wait_for_exit "$app" "Esc ends the class's overview" 0

give_progress_record
"$program" --overview "$share" >"$tmp/locked.log" 2>&1 &
app=$!
pids+=("$app")
within "the password prompt appears" has_window "$app" 'Пароль родителя для обзора учеников'
prompt=$(window_of "$app" 'Пароль родителя для обзора учеников')
type_into "$prompt" 'secret'
press_in "$prompt" Return
within "the right password opens the overview" has_window "$app" '^Обзор учеников$'
"$python" "$here/overview_rows.py" shows "$app" 'Борис' || fail "the rows behind the password"
press_in "$(window_of "$app" '^Обзор учеников$')" Escape
wait_for_exit "$app" "Esc ends the overview opened after the password" 0
echo "overview window: passed"
