#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program as a screen reader meets it, through the desktop's
# accessibility bus (AT-SPI) on a private X display and a private session
# bus: every answer box says its example in words and is labelled by its
# row, and the verdict is told on the control that has the focus.
set -euo pipefail
program=${1:?usage: screen_reader.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
# The accessibility bus is turned on as a screen reader does at login, before
# any program starts.
source "$here/accessible_session.sh"
# A parent has set the password already: the main window opens at once.
give_progress_record

start_program app
within "the main window is shown" has_window "$app" 'ver\. 2\.2'
window=$(main_window_of "$app")

"$python" "$here/screen_reader.py" check "$app" "$window" || fail "what a screen reader hears"
kill -0 "$app" || fail "the program ended"
