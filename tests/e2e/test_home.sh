# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests: a throw-away directory "tmp", and the
# test's own home in it. HOME and every XDG base directory point into it, so
# that neither the program nor anything the test starts for it (the window
# manager, a session bus and the services it starts) reads or writes the
# caller's files, whatever the caller's session sets. The system's search
# paths (XDG_CONFIG_DIRS, XDG_DATA_DIRS) stay: the window manager's key
# bindings, the fonts and the bus's services come from there.
#
# A test that runs itself again (private_bus.sh) hands its directory on in
# CIFERNOK_TEST_TMP, so that the second run lives in the same home.
tmp=${CIFERNOK_TEST_TMP:-$(mktemp -d)}
unset CIFERNOK_TEST_TMP
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_CACHE_HOME="$tmp/home/.cache" \
    XDG_DATA_HOME="$tmp/data" XDG_STATE_HOME="$tmp/home/.local/state" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
