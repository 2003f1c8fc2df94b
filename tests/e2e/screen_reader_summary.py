# SPDX-License-Identifier: GPL-3.0-or-later
"""The summary as a screen reader reads it, through AT-SPI.

    screen_reader_summary.py report PID    exits 0 once the report window of
                                           the program PID is a frame with a
                                           report box named "Отчёт"
    screen_reader_summary.py summary PID   reads the summary window of PID:
                                           its headings, tables, link, chart

The summary's report holds two runs of the 4th of December, the first with
two wrong answers of one kind. Exits 0 when all reads as it should; otherwise
prints what was wrong and exits 1.
"""

import sys
import time

import pyatspi
from atspi_tree import application, descendants

PATIENCE = 30  # seconds; never reached when the program works
FIRST_RUN = ("4 декабря 2003 г., 16:00: сложение — 2, вычитание — 0, умножение — 0, "
             "деление — 0")
SECOND_RUN = ("4 декабря 2003 г., 18:30: сложение — 0, вычитание — 0, умножение — 0, "
              "деление — 0")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def window(pid, title):
    """The program's top-level window of that title, once it is on the bus."""
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        app = application(pid)
        if app is not None:
            for node in app:
                if node is not None and node.name == title:
                    return node
        time.sleep(0.2)
    fail(f"no window {title!r} reached the accessibility bus")


def find(root, role, name):
    for node in descendants(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def check_frame(node):
    if node.getRole() != pyatspi.ROLE_FRAME:
        fail(f"the window {node.name!r} is a {node.getRoleName()!r}, not a frame")


def check_report(pid):
    report = window(pid, "Отчёт решения примеров")
    check_frame(report)
    box = find(report, pyatspi.ROLE_TEXT, "Отчёт")
    if box is None or box.queryText().characterCount == 0:
        sys.exit(1)  # not yet: the password opens it


def table(root, name):
    node = find(root, pyatspi.ROLE_TABLE, name)
    if node is None:
        fail(f"no table {name!r}")
    return node.queryTable()


def check_kinds(summary):
    kinds = table(summary, "Ошибки за все запуски")
    if (kinds.nRows, kinds.nColumns) != (1, 5):
        fail(f"the kinds table has {kinds.nRows} rows and {kinds.nColumns} columns")
    headings = [kinds.getColumnHeader(c).name for c in range(kinds.nColumns)]
    if headings != ["Вид ошибки", "Раз", "Доля", "Примеры, новые сверху", "Совет"]:
        fail(f"the kinds table's headings are {headings}")
    cells = [kinds.getAccessibleAt(0, c) for c in range(4)]
    if any(cell.getRole() != pyatspi.ROLE_TABLE_CELL for cell in cells):
        fail("the kinds table's cells are not table cells")
    shown = [cell.name for cell in cells]
    if shown != ["ошибка при переносе", "2", "100 %", "1,58 + 2,47\nответ: 3,95\nверно: 4,05"]:
        fail(f"the kinds table's row reads {shown}")
    if kinds.getRowHeader(0).name != "ошибка при переносе":
        fail(f"the kinds table's row is headed {kinds.getRowHeader(0).name!r}")
    return kinds


def check_runs(summary):
    runs = table(summary, "Запуски, последние сверху")
    if runs.nRows != 3 or runs.getColumnHeader(1).name != "Начало":
        fail(f"the runs table has {runs.nRows} rows, its second column "
             f"{runs.getColumnHeader(1).name!r}")
    # The program's own start of today first, then the two of the report.
    starts = [runs.getAccessibleAt(r, 1).name for r in (1, 2)]
    if starts != ["18:30:00", "16:00:00"]:
        fail(f"the runs table's starts read {starts}")
    if runs.getRowHeader(2).name != "4 декабря 2003 г. 16:00:00":
        fail(f"the oldest run is headed {runs.getRowHeader(2).name!r}")


def check_link(summary, kinds):
    link = find(summary, pyatspi.ROLE_PUSH_BUTTON, "ещё 1 пример")
    if link is None:
        fail("no button \"ещё 1 пример\"")
    action = link.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"the link's actions are {names}")
    action.doAction(names.index("Press"))
    deadline = time.monotonic() + PATIENCE
    while "123,456 + 78,9" not in kinds.getAccessibleAt(0, 3).name:
        if time.monotonic() > deadline:
            fail("pressing the link shows no other example")
        time.sleep(0.1)
    if find(summary, pyatspi.ROLE_PUSH_BUTTON, "свернуть") is None:
        fail("the open list has no button \"свернуть\"")


def check_headings(summary):
    headings = [node.name for node in descendants(summary) if node.getRole() == pyatspi.ROLE_HEADING]
    for heading in ("Ошибки за все запуски", "Запуски, последние сверху"):
        if heading not in headings:
            fail(f"no heading {heading!r} among {headings}")


def check_chart(summary):
    chart = find(summary, pyatspi.ROLE_CHART, "Ошибки по запускам")
    if chart is None:
        fail("no chart \"Ошибки по запускам\"")
    lines = chart.description.split("\n")
    if lines[:2] != [FIRST_RUN, SECOND_RUN] or len(lines) != 3:
        fail(f"the chart is described as {lines}")


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("report", "summary"):
        fail(__doc__)
    pid = int(sys.argv[2])
    if sys.argv[1] == "report":
        check_report(pid)
        return
    summary = window(pid, "Сводка ошибок")
    check_frame(summary)
    check_headings(summary)
    kinds = check_kinds(summary)
    check_runs(summary)
    check_link(summary, kinds)
    check_chart(summary)
    print("tables, link and chart read through the accessibility bus")


main()
