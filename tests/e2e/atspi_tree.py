# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's part of the accessibility tree, as the end-to-end tests
read it: found by the program's process id, walked depth first."""

import pyatspi


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)
