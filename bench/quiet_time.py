# SPDX-License-Identifier: GPL-3.0-or-later
"""How long a program takes until it is quiet again, and its peak memory.

    quiet_time.py start COMMAND...       starts COMMAND and measures from its start
    quiet_time.py key PID WINDOW KEY     presses KEY in the X window WINDOW of the
                                         running process PID and measures from the key
    quiet_time.py click PID WINDOW X Y   clicks at X Y of WINDOW's client area, the same

Quiet is the first moment after which the process uses at most two clock
ticks (of /proc/PID/stat's user and system time) in 300 ms, and still does
so a second later. Prints "SECONDS PEAK_MIB RESIDENT_MIB PID": the time from
the start or the key to that moment, and VmHWM and VmRSS from
/proc/PID/status once quiet.
"""

import os
import subprocess
import sys
import time

WINDOW = 0.3  # seconds
MOST_TICKS = 2
CONFIRM = 1.0  # seconds it must stay quiet after the moment found
SAMPLE = 0.005  # seconds between readings
PATIENCE = 300  # seconds; a program that never gets quiet fails the measurement


def ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime, the 14th and 15th fields counted with pid and comm.
    return int(fields[11]) + int(fields[12])


def status_mib(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    raise RuntimeError(f"no {field}")


def quiet_after(pid, start):
    """Seconds from start to the first moment after which the process stays quiet."""
    samples = []  # (seconds since start, ticks)
    checked = 0  # samples before this one have their 300 ms judged
    candidate = 0  # the earliest sample after the last 300 ms of more ticks
    while True:
        now = time.monotonic() - start
        count = ticks(pid)
        samples.append((now, count))
        while samples[checked][0] + WINDOW <= now:
            if count - samples[checked][1] > MOST_TICKS:
                candidate = checked + 1
            checked += 1
        if candidate < checked and now - samples[candidate][0] >= WINDOW + CONFIRM:
            return samples[candidate][0]
        if now > PATIENCE:
            raise RuntimeError(f"not quiet within {PATIENCE} s")
        time.sleep(SAMPLE)


def main():
    args = sys.argv[1:]
    if len(args) >= 2 and args[0] == "start":
        start = time.monotonic()
        process = subprocess.Popen(args[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        pid = process.pid
    elif len(args) == 4 and args[0] == "key":
        pid = int(args[1])
        subprocess.run(["xdotool", "windowactivate", "--sync", args[2]], check=True)
        start = time.monotonic()
        subprocess.run(["xdotool", "key", args[3]], check=True)
    elif len(args) == 5 and args[0] == "click":
        pid = int(args[1])
        subprocess.run(["xdotool", "windowactivate", "--sync", args[2]], check=True)
        subprocess.run(["xdotool", "mousemove", "--window", args[2], args[3], args[4]], check=True)
        start = time.monotonic()
        subprocess.run(["xdotool", "click", "1"], check=True)
    else:
        sys.exit(__doc__)
    seconds = quiet_after(pid, start)
    print(f"{seconds:.3f} {status_mib(pid, 'VmHWM'):.1f} {status_mib(pid, 'VmRSS'):.1f} {pid}")


main()
