# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests that read the accessibility tree: the test
# runs again on a session bus of its own, which starts the accessibility bus
# on demand, so that no desktop's bus is touched. Source it first, before
# anything that should run once.
if [ -z "${CIFERNOK_PRIVATE_BUS:-}" ]; then
    exec env CIFERNOK_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
