# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests that read the accessibility tree: the test
# runs again on a session bus of its own, which starts the accessibility bus
# on demand, so that no desktop's bus is touched. The bus and the services it
# starts live in the test's home. Source it first, before anything that
# should run once.
if [ -z "${CIFERNOK_PRIVATE_BUS:-}" ]; then
    source "$(dirname "${BASH_SOURCE[0]}")/test_home.sh"
    exec env CIFERNOK_PRIVATE_BUS=1 CIFERNOK_TEST_TMP="$tmp" dbus-run-session -- bash "$0" "$@"
fi
