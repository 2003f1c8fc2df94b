# Sourced by the end-to-end tests: a private X display with a window manager
# and a throw-away home and data directory, all gone when the test ends.
#   source x_session.sh; start_x_session
# gives $tmp, $data (the program's data directory), fail, within and
# window_of.

tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; [ -f "$tmp/app.log" ] && cat "$tmp/app.log" >&2; exit 1; }

# Waits up to thirty seconds for a command to succeed.
within() {
    local what=$1; shift
    for _ in $(seq 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    fail "$what"
}

# Xvfb picks a free display itself and writes its number to fd 3.
start_x_session() {
    local geometry=${1:-1024x768x24}
    Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
    pids+=($!)
    within "the X display starts" test -s "$tmp/display"
    export DISPLAY=":$(head -n 1 "$tmp/display")" XDG_DATA_HOME="$tmp/data" HOME="$tmp/home" \
        XDG_RUNTIME_DIR="$tmp/run"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
    within "the X display answers" xdotool getdisplaygeometry
    openbox >/dev/null 2>&1 & pids+=($!)
    # A window mapped while the window manager still starts up may stay unmapped.
    within "the window manager starts" xdotool get_desktop
    data="$XDG_DATA_HOME/cifernok"
}

# The first visible window of the process whose name matches: a closed
# window's id is soon given to another program's.
window_of() { # pid name-pattern
    xdotool search --all --pid "$1" --onlyvisible --name "$2" | head -n 1
}
