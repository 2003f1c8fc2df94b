# Shared by the end-to-end tests: a temporary folder, the processes to end,
# and a private X display with a window manager. Sourced, not run.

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

# Xvfb on a display it chooses itself, a throw-away home and data directory,
# and openbox: a window mapped while the window manager still starts up may
# stay unmapped.
start_display() {
    exec 3>"$tmp/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
    exec 3>&-
    within "the X display starts" test -s "$tmp/display"
    export DISPLAY=":$(cat "$tmp/display")" XDG_DATA_HOME="$tmp/data" HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
    within "the X display answers" xdotool getdisplaygeometry
    openbox >/dev/null 2>&1 & pids+=($!)
    within "the window manager starts" xdotool get_desktop
}
