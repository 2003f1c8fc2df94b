// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The control of the preloaded write-fault library (write_faults.cpp). The
// library counts and fails only what goes to files under the watched
// directory, so the test program's own output is never touched.

extern "C" {

enum CifernokFaultCall
{
    CifernokFaultWriteBytes = 0,  // bytes written with write()
    CifernokFaultFsyncCalls = 1,  // calls of fsync() and fdatasync()
    CifernokFaultRenameCalls = 2, // calls of rename() and renameat()
    // calls of fsync() and fdatasync() on the watched directory itself, which
    // make a rename in it last
    CifernokFaultDirectorySyncCalls = 3,
};

// Watches the directory from now on, with counts at zero and nothing armed.
// A null directory watches nothing.
void cifernok_fault_watch(const char* directory);
// Once `after` bytes or calls of that kind have gone through, the next fails
// with the error; a write that would cross the mark is cut short at it, as a
// full disk does.
void cifernok_fault_arm(int call, long long after, int error);
long long cifernok_fault_count(int call);
// How many calls were failed since the last watch.
long long cifernok_fault_fired();
}
