# SPDX-License-Identifier: GPL-3.0-or-later
"""The report box as a screen reader reads it, through AT-SPI.

    report_reader.py PID WINDOW REPORT

Waits for the report box of the program PID (the text of several lines) and
compares its text with the report window's reading of the file REPORT,
written here the plain way; then presses Down twice and End in the X window WINDOW
and reads the line at the cursor. Exits 0 when both agree, otherwise prints
what differed and exits 1.
"""

import subprocess
import sys
import time

import pyatspi
from atspi_tree import application, descendants

PATIENCE = 30  # seconds; never reached when the program works


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def fields(text):
    """Every field of the text, as the report's field reader takes them."""
    position = 0
    while True:
        while position < len(text) and text[position] == " ":
            position += 1
        if position == len(text):
            return
        if text[position] == '"':
            end = text.find('"', position + 1)
            end = len(text) if end < 0 else end
            yield text[position + 1:end]
            position = min(end + 1, len(text))
            while position < len(text) and text[position] not in ",\r\n":
                position += 1
        else:
            end = position
            while end < len(text) and text[end] not in ",\r\n":
                end += 1
            yield text[position:end]
            position = end
        if position < len(text):
            if text.startswith("\r\n", position):
                position += 2
            else:
                position += 1


def shown_reading(path):
    with open(path, encoding="cp1251", newline="") as report:
        return "".join(field + "\n" for field in fields(report.read()))


def report_box(pid):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        app = application(pid)
        if app is not None:
            for node in descendants(app):
                if (node.getRole() == pyatspi.ROLE_TEXT
                        and node.getState().contains(pyatspi.STATE_MULTI_LINE)
                        and node.getState().contains(pyatspi.STATE_SHOWING)
                        and node.queryText().characterCount > 0):
                    return node
        time.sleep(0.2)
    fail("no report box with text reached the accessibility bus")


def main():
    if len(sys.argv) != 4:
        fail(__doc__)
    pid, window, path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    box = report_box(pid)
    text = box.queryText()
    expected = shown_reading(path)
    got = text.getText(0, -1)
    if got != expected:
        for number, (a, b) in enumerate(zip(got.split("\n"), expected.split("\n")), start=1):
            if a != b:
                fail(f"line {number} reads {a!r}, the report's reading gives {b!r}")
        fail(f"{got.count(chr(10))} lines read, the report's reading gives {expected.count(chr(10))}")
    if text.characterCount != len(expected):
        fail(f"{text.characterCount} characters counted, {len(expected)} read")
    if text.caretOffset != 0:
        fail(f"the cursor starts at {text.caretOffset}")

    # The third line, where Down twice takes the cursor; End to its end.
    lines = expected.split("\n")
    start_of_third = len(lines[0]) + 1 + len(lines[1]) + 1
    subprocess.run(["xdotool", "windowactivate", "--sync", window, "key", "--clearmodifiers",
                    "Down", "Down", "End"], check=True)
    deadline = time.monotonic() + PATIENCE
    while text.caretOffset != start_of_third + len(lines[2]):
        if time.monotonic() > deadline:
            fail(f"the cursor is at {text.caretOffset} after Down, Down and End, "
                 f"not {start_of_third + len(lines[2])}")
        time.sleep(0.1)
    line, start, _ = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
    if (line, start) != (lines[2] + "\n", start_of_third):
        fail(f"the line at the cursor reads {line!r} from {start}")
    print(f"{expected.count(chr(10))} lines read as the report's reading gives them")


main()
