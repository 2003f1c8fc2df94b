// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "case_names.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace cifernok {

// What a child, another program or a broken disk may put under a record's
// name instead of a regular file.
struct FileKind
{
    const char* name;
    // Puts the kind under path; outside is a regular file elsewhere, as far
    // outside the data directory as a link can point.
    std::function<void(const QString& path, const QString& outside)> make;
};

// A FIFO, links to another file, to /dev/null, /dev/zero and /dev/full, a
// link to nothing, a directory.
const std::vector<FileKind>& notRegularFiles();

// A table of kinds names its cases with test::byName.
using test::PrintTo;

// A file of size bytes that takes no room: a hole, then lastLine.
void makeSparseFile(const QString& path, qint64 size, const QByteArray& lastLine);

} // namespace cifernok
