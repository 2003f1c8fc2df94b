# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests: a private X display with a window manager,
# a throw-away home, and helpers to start the program, wait for what it
# shows, type into it and close it. Source it after setting "program" (and
# "screen", when the screen is to be other than 1024x768x24).
#
# Every wait is for a named event and bounded, and says what it waited for
# when it fails. A window counts as shown only once the window manager
# manages it, so that keys, activation and closing reach it.

source "$(dirname "${BASH_SOURCE[0]}")/test_home.sh"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; for log in "$tmp"/*.log; do [ -f "$log" ] && { echo "--- $log:"; cat "$log"; } >&2; done; exit 1; }

# Waits up to thirty seconds for a command to succeed.
within() { within_seconds 30 "$@"; }
within_seconds() { # seconds what command...
    local seconds=$1 what=$2
    local end=$((SECONDS + seconds))
    shift 2
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$end" ] || fail "$what (waited $seconds s)"
        sleep 0.1
    done
}

# The caller's display, its keys, platform, session manager and ICE keys are
# not the test's.
unset XAUTHORITY QT_QPA_PLATFORM SESSION_MANAGER ICEAUTHORITY
# The toolkit takes a UTF-8 locale whatever it is given, but under a locale
# of another character set it names its windows so that their Russian titles
# cannot be found; the program then runs under C.UTF-8.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    export LC_ALL=C.UTF-8
fi
# The program's settings file.
config="$XDG_CONFIG_HOME/cifernok/cifernok.conf"
give_settings() { # lines of the file
    mkdir -p "${config%/*}"
    printf '%s\n' "$@" >"$config"
}

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 "${screen:-1024x768x24}" -nolisten tcp >"$tmp/display.log" 2>&1 & pids+=($!)
read -r -t 30 -u "$displayfd" n || fail "the X display starts (waited 30 s)"
exec {displayfd}<&-
export DISPLAY=":$n"
within "the X display answers" xdotool getdisplaygeometry
# Openbox runs its startup command once its key bindings are in place and it
# manages windows; a window mapped before that may stay unmapped, and a key
# pressed before that may reach nobody.
openbox --sm-disable --startup "touch '$tmp/window-manager-ready'" >"$tmp/window-manager.log" 2>&1 &
pids+=($!)
within "the window manager has started" test -e "$tmp/window-manager-ready"

data="$XDG_DATA_HOME/cifernok"
# A record as an earlier run left it (password "secret"), so that the main
# window opens at once.
give_progress_record() {
    mkdir -p "$data"
    printf '"%s","secret"\r\n' "$(printf 'ни разу не решены' | iconv -f UTF-8 -t WINDOWS-1251)" >"$data/Setuptil.log"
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
# first, and waits for the prompt, titled with what the password opens: the
# pid goes into "app", the prompt's window into "prompt".
start_command() { # option output log-name
    local title
    case "$1" in
    --mistakes) title='Пароль родителя для выгрузки ошибок' ;;
    --worksheet) title='Пароль родителя для листа работы над ошибками' ;;
    *) title='Пароль родителя для ' ;;
    esac
    "$program" "$1" "$2" >"$tmp/$3.log" 2>&1 &
    app=$!
    pids+=("$app")
    within "the password prompt says what it opens" has_window "$app" "$title"
    prompt=$(window_of "$app" "$title")
}
# Command option $1 writing file $2, given a wrong password: the report
# window's message, then status 3, nothing written and the message on stderr.
wrong_password_ends_command() { # option output
    start_command "$1" "$2" wrong
    type_into "$prompt" 'wrong'
    press_in "$prompt" Return
    within "the wrong password is told" has_window "$app" '^Цифернок$'
    press_in "$(window_of "$app" '^Цифернок$')" Return
    wait_for_exit "$app" "the wrong password ends the command" 3
    [ ! -e "$2" ] || fail "a wrong password wrote $2"
    grep -q 'Введён неверный пароль' "$tmp/wrong.log" || fail "no message on stderr for a wrong password"
}

# The windows the window manager manages, as xdotool numbers them.
managed_windows() {
    local id
    for id in $(xprop -root -notype _NET_CLIENT_LIST 2>/dev/null | grep -oE '0x[0-9a-fA-F]+'); do
        echo $((id))
    done
}
# The visible windows of process $1 whose titles match $2, managed or not.
visible_windows() { xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null; }
# The visible window of process $1 whose title matches $2, once the window
# manager manages it; nothing while there is none.
window_of() {
    local managed
    managed=$(managed_windows)
    [ -n "$managed" ] || return 0
    visible_windows "$1" "$2" | grep -Fx -- "$managed" | head -n 1 || true
}
has_window() { [ -n "$(window_of "$1" "$2")" ]; }
has_no_window() { [ -z "$(visible_windows "$1" "$2")" ]; }
main_window_of() { window_of "$1" 'ver\. 2\.2'; }

# Window $1 brought to the front through the window manager, and holding the
# keyboard's focus: the keys that follow go to it.
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
activate() { # window
    is_active "$1" && return 0
    xdotool windowactivate "$1" >/dev/null 2>&1 || fail "window $1 cannot be activated: it is gone"
    within "window $1 comes to the front" is_active "$1"
}
# Typed, key by key through XTEST as a keyboard types, into window $1.
type_into() { # window text
    activate "$1"
    xdotool type --delay 30 "$2"
}
# Keys pressed, through XTEST, in window $1.
press_in() { # window keys...
    local window=$1
    shift
    activate "$window"
    xdotool key --clearmodifiers "$@"
}
# A click at a point of window $1, in the window's pixels.
click_in() { # window x y
    activate "$1"
    xdotool mousemove --window "$1" "$2" "$3" click 1
}
# Window $1 closed through the window manager, as its close box or Alt+F4
# would close it.
close_window() { # window
    wmctrl -i -c "$1" || fail "the window manager is asked to close window $1"
}

# Whether the main window's "Сдать примеры на проверку" takes clicks: an
# enabled button's caption is drawn black, a disabled one's grey.
submit_button_is() { # enabled or disabled
    local window dark
    window=$(main_window_of "$app")
    [ -n "$window" ] && import -window "$window" "$tmp/submit.png" || return 1
    dark=$(convert "$tmp/submit.png" -crop 189x25+10+266 +repage -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 && $3 < 80 && $4 < 80 && $5 < 80 { n++ } END { print n + 0 }')
    if [ "$1" = enabled ]; then [ "$dark" -gt 0 ]; else [ "$dark" -eq 0 ]; fi
}
# The verdict on a sheet with wrong answers blinks, then holds still while
# the buttons wait; once they take clicks again the same sheet is back.
wait_out_the_verdict() {
    within "the verdict holds still and the buttons wait" submit_button_is disabled
    within "the buttons take clicks again after the verdict" submit_button_is enabled
}

wait_for_exit() { # pid what [status, 0 unless given]
    within "$2" bash -c "! kill -0 $1"
    local status=0
    wait "$1" || status=$?
    [ "$status" -eq "${3:-0}" ] || fail "$2: exit status $status"
}
