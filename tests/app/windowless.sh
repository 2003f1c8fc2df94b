# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the tests of the commands without windows, as a teacher runs them
# in a terminal with no display at all: a temporary work directory, failures
# counted so that every case runs, and the program run without DISPLAY,
# WAYLAND_DISPLAY or QT_QPA_PLATFORM, in a temporary home so that the user's
# real files are never touched. Source it after setting "program".

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
failed=0

# A home of the test's own, with every XDG base directory in it: the
# caller's settings, caches and runtime directory are neither read nor
# written, whatever the caller's session sets. A case's data directory comes
# on top, from run's first argument.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state" \
    XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" \
    "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

fail() {
    echo "FAIL: $*"
    failed=1
}

# More of the program's environment for the next runs, as VAR=value words.
extra_env=()

# Runs the program with its data under HOME; sets status, out and err.
run() { # home arguments...
    local home=$1
    shift
    set +e
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME="$home" "${extra_env[@]}" \
        "$program" "$@" >"$work/out" 2>"$work/err"
    status=$?
    set -e
    err=$(cat "$work/err")
}

expect_status() { # status case
    [ "$status" -eq "$1" ] || fail "$2: status $status, not $1 (stderr: $err)"
}

# A clear password ("secret") as an older version stored it: no hash to
# compute, and a password all the same.
write_password() { # home
    mkdir -p "$1/cifernok"
    printf '"%s","%s"\r\n' ' 5 декабря 2003 г.' 'secret' |
        iconv -f UTF-8 -t WINDOWS-1251 >"$1/cifernok/Setuptil.log"
}
