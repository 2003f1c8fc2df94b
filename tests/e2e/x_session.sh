# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests: a private X display with a window manager,
# a throw-away data directory, and helpers to start the program and wait for
# what it shows. Source it after setting "program" (and "screen", when the
# screen is to be other than 1024x768x24).

tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; for log in "$tmp"/*.log; do [ -f "$log" ] && cat "$log" >&2; done; exit 1; }

# Waits up to thirty seconds for a command to succeed.
within() { within_seconds 30 "$@"; }
within_seconds() { # seconds what command...
    local tenths=$(($1 * 10)) what=$2; shift 2
    for _ in $(seq "$tenths"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    fail "$what"
}

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 "${screen:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 & pids+=($!)
read -r -t 30 -u "$displayfd" n || fail "the X display starts"
exec {displayfd}<&-
export DISPLAY=":$n" XDG_DATA_HOME="$tmp/data" HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The caller's display platform, session manager and ICE keys are not the test's.
unset QT_QPA_PLATFORM SESSION_MANAGER ICEAUTHORITY
within "the X display answers" xdotool getdisplaygeometry
openbox >/dev/null 2>&1 & pids+=($!)
# A window mapped while the window manager still starts up may stay unmapped.
within "the window manager starts" xdotool get_desktop

data="$XDG_DATA_HOME/cifernok"
# A record as an earlier run left it (password "secret"), so that the main
# window opens at once.
give_progress_record() {
    mkdir -p "$data"
    printf '"%s","secret"\r\n' "$(printf 'ни разу не решены' | iconv -t WINDOWS-1251)" >"$data/Setuptil.log"
    printf '\r\n' >"$data/Setuplit.log"
}

report() { iconv -f WINDOWS-1251 -t UTF-8 "$data/Setuplit.log"; }
count_in_report() { report | grep -c -- "$1" || true; }

# Starts the program in the background; its pid goes into "app".
start_program() {
    local log=$1
    "$program" >"$tmp/$log.log" 2>&1 &
    app=$!
    pids+=("$app")
}
# Starts a command without the windows that asks the report's password
# first, and waits for the prompt: the pid goes into "app", the prompt's
# window into "prompt".
start_command() { # option output log-name
    "$program" "$1" "$2" >"$tmp/$3.log" 2>&1 &
    app=$!
    pids+=("$app")
    within "the password prompt appears" has_window "$app" 'Отчёт решения примеров'
    prompt=$(window_of "$app" 'Отчёт решения примеров')
}
# Command option $1 writing file $2, given a wrong password: the report
# window's message, then status 3, nothing written and the message on stderr.
wrong_password_ends_command() { # option output
    start_command "$1" "$2" wrong
    xdotool windowactivate --sync "$prompt" type --delay 30 'wrong'
    xdotool key --clearmodifiers Return
    within "the wrong password is told" has_window "$app" '^Цифернок$'
    local message
    message=$(window_of "$app" '^Цифернок$')
    xdotool windowactivate --sync "$message" key --clearmodifiers Return
    wait_for_exit "$app" "the wrong password ends the command" 3
    [ ! -e "$2" ] || fail "a wrong password wrote $2"
    grep -q 'Введён неверный пароль' "$tmp/wrong.log" || fail "no message on stderr for a wrong password"
}
# The visible window of process $1 whose title matches $2.
window_of() { xdotool search --all --onlyvisible --pid "$1" --name "$2" | head -n 1; }
has_window() { [ -n "$(window_of "$1" "$2")" ]; }
has_no_window() { ! has_window "$1" "$2"; }
main_window_of() { window_of "$1" 'ver\. 2\.2'; }
wait_for_exit() { # pid what [status, 0 unless given]
    within "$2" bash -c "! kill -0 $1"
    local status=0
    wait "$1" || status=$?
    [ "$status" -eq "${3:-0}" ] || fail "$2: exit status $status"
}
