// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/parent/overview_copies.h"

#include <QFileInfo>
#include <vector>

namespace cifernok::test {

// The overview's rows made up by a test: the folder always reads as rows,
// a subfolder read again as a row of its name alone, and no report.
inline ChildRowSource fixedRows(std::vector<ChildRow> rows)
{
    return {
        [rows = std::move(rows)](const QString&, const QDateTime&) { return rows; },
        [](const QString& subfolder, const QDateTime&) {
            ChildRow row;
            row.folder = row.name = QFileInfo(subfolder).fileName();
            return row;
        },
        [](const QString&) { return ReportItems{}; },
    };
}

} // namespace cifernok::test
