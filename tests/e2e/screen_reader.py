# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the main window, through AT-SPI.

    screen_reader.py enable              turns the desktop's accessibility on,
                                         as a screen reader does at login
    screen_reader.py check PID WINDOW    reads the answer boxes of the program
                                         PID and submits the sheet through the
                                         keyboard in its X window WINDOW

Exits 0 when every answer box says its example in words, labelled by its
row's labels, and the verdict reaches the control with the focus as a
description change; otherwise prints what was wrong and exits 1.
"""

import re
import subprocess
import sys
import time

import pyatspi
from atspi_tree import application, descendants
from gi.repository import Gio, GLib

VERDICT = "Допушено 10 ошибок. Проверяйте примеры и исправляйте ошибки."
EXAMPLE = re.compile(r"^Пример (\d+): (\S+) плюс (\S+)$")
PATIENCE = 30  # seconds; never reached when the program works


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def enable():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync(
        "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
        GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
        None, Gio.DBusCallFlags.NONE, -1, None)


def answer_boxes(pid):
    """The answer boxes, once the program has shown all ten."""
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        app = application(pid)
        if app is not None:
            boxes = [node for node in descendants(app)
                     if node.getRole() == pyatspi.ROLE_TEXT and node.name.startswith("Пример")]
            if len(boxes) == 10:
                return boxes
        time.sleep(0.2)
    fail("the program's ten answer boxes never reached the accessibility bus")


def labels_of(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def check_examples(boxes):
    for row, box in enumerate(boxes, start=1):
        match = EXAMPLE.match(box.name)
        if not match or int(match.group(1)) != row:
            fail(f"answer box {row} is named {box.name!r}")
        labels = labels_of(box)
        for operand in match.group(2, 3):
            if operand not in labels:
                fail(f"answer box {row}: {operand} is not among its labels {labels}")
        for sign in ("+", "="):
            if sign not in labels:
                fail(f"answer box {row}: {sign!r} is not among its labels {labels}")


def check_verdict(window):
    heard = []

    def on_description(event):
        # The event tells which control changed; a screen reader reads the
        # new description from the control itself.
        if event.source.description == VERDICT:
            state = event.source.getState()
            heard.append((event.source.name, state.contains(pyatspi.STATE_FOCUSED)))
            pyatspi.Registry.stop()

    def submit():
        # From the first answer box, where the window opens, to the submit
        # button, and press it: the keys a blind child would use.
        subprocess.run(["xdotool", "windowactivate", "--sync", window,
                        "key", "--clearmodifiers", "--delay", "50"] + ["Tab"] * 10 + ["space"],
                       check=True)
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_description,
                                           "object:property-change:accessible-description")
    GLib.timeout_add(500, submit)
    GLib.timeout_add_seconds(PATIENCE, give_up)
    pyatspi.Registry.start()
    if not heard:
        fail("no description change carried the verdict")
    name, focused = heard[0]
    if name != "Сдать примеры на проверку" or not focused:
        fail(f"the verdict went to {name!r}, focused: {focused}")


def main():
    if sys.argv[1:] == ["enable"]:
        enable()
        return
    if len(sys.argv) != 4 or sys.argv[1] != "check":
        fail(__doc__)
    boxes = answer_boxes(int(sys.argv[2]))
    check_examples(boxes)
    check_verdict(sys.argv[3])
    print("ten examples in words, and the verdict on the focused button")


main()
