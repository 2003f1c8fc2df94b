# SPDX-License-Identifier: GPL-3.0-or-later
"""The rows of the overview's table as the accessibility bus shows them.

    overview_rows.py shows PID NAME          waits until the table of program
                                             PID has a cell NAME
    overview_rows.py arrives PID FROM TO NAME
                                             copies the child's subfolder FROM
                                             to TO, as a synchronised folder
                                             receives it, and then waits at
                                             most two seconds for a cell NAME

Exits 0 when the cell is there in time; otherwise prints what the table
held and exits 1.
"""

import shutil
import sys
import time

import pyatspi
from atspi_tree import application, descendants

PATIENCE = 30  # seconds for the window to reach the bus; never reached when it works
ARRIVAL = 2.0  # seconds from a copy's arrival to its row


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def cells(pid):
    """The names of the table's cells, or nothing while there is no table."""
    app = application(pid)
    if app is None:
        return None
    for node in descendants(app):
        if node.getRole() == pyatspi.ROLE_TABLE and node.name == "Ученики":
            return [cell.name for cell in descendants(node)
                    if cell.getRole() == pyatspi.ROLE_TABLE_CELL]
    return None


def wait_for(pid, name, seconds, since=None):
    deadline = (since if since is not None else time.monotonic()) + seconds
    seen = None
    while True:
        seen = cells(pid)
        if seen is not None and name in seen:
            return time.monotonic()
        if time.monotonic() >= deadline:
            fail(f"no cell {name!r} within {seconds} s; the table held {seen}")
        time.sleep(0.05)


def main():
    args = sys.argv[1:]
    if len(args) == 3 and args[0] == "shows":
        wait_for(int(args[1]), args[2], PATIENCE)
        return
    if len(args) == 5 and args[0] == "arrives":
        arrived = time.monotonic()
        shutil.copytree(args[2], args[3])
        shown = wait_for(int(args[1]), args[4], ARRIVAL, since=arrived)
        print(f"{args[4]!r} shown {shown - arrived:.2f} s after the copy arrived")
        return
    fail(__doc__)


main()
