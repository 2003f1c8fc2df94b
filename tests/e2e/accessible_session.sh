# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests that read the program through the
# accessibility bus (AT-SPI): a private session bus, the private X display of
# x_session.sh, and the accessibility bus turned on as a screen reader turns
# it on. Source it first, after setting "program" and "here".

# The Python client of AT-SPI is the system's, whatever python3 is first.
python=/usr/bin/python3

source "$here/private_bus.sh"
source "$here/x_session.sh"
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
"$python" "$here/screen_reader.py" enable || fail "the accessibility bus cannot be turned on"
