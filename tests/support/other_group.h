// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace cifernok::test {

// A group the test's user may give its files other than its own primary
// one, so that a file taking a folder's group shows: root may give any;
// another user one of its supplementary groups, else only its own.
inline gid_t otherGroupOfMine()
{
    const gid_t own = ::getegid();
    if (::geteuid() == 0)
        return own + 4321;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? std::size_t(count) : 0);
    if (count > 0 && ::getgroups(count, groups.data()) == count) {
        for (const gid_t group : groups) {
            if (group != own)
                return group;
        }
    }
    return own;
}

} // namespace cifernok::test
