// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a report as years of use leave it, for the scripts that measure the
// built program on it:  cifernok-report-file MEGABYTES PATH

#include "report_files.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool number = false;
    const qint64 megabytes = args.size() == 3 ? args[1].toLongLong(&number) : 0;
    if (!number || megabytes <= 0) {
        std::fputs("usage: cifernok-report-file MEGABYTES PATH\n", stderr);
        return 2;
    }
    const QByteArray report = cifernok::realisticReport(megabytes * 1024 * 1024);
    if (report.isEmpty() || !cifernok::writeBytes(args[2], report)) {
        std::fputs("cifernok-report-file: the report could not be written\n", stderr);
        return 1;
    }
    return 0;
}
