#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program as a screen reader meets it, through the desktop's
# accessibility bus (AT-SPI) on a private X display and a private session
# bus: every answer box says its example in words and is labelled by its
# row, and the verdict is told on the control that has the focus.
set -euo pipefail
program=${1:?usage: screen_reader.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
# The Python client of AT-SPI is the system's, whatever python3 is first.
python=/usr/bin/python3

source "$here/private_bus.sh"

source "$here/x_session.sh"
# Turned on only as a screen reader turns it on, below.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
# A parent has set the password already: the main window opens at once.
give_progress_record

# As a screen reader does at login, before any program starts.
"$python" "$here/screen_reader.py" enable || fail "the accessibility bus cannot be turned on"

start_program app
within "the main window is shown" has_window "$app" 'ver\. 2\.2'
window=$(main_window_of "$app")

"$python" "$here/screen_reader.py" check "$app" "$window" || fail "what a screen reader hears"
kill -0 "$app" || fail "the program ended"
