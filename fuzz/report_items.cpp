// SPDX-License-Identifier: GPL-3.0-or-later

// Any report, however damaged or crafted, reads into the report window's
// text without a fault.

#include "expect.h"

#include "records/report_log.h"

#include "platform/simulated_time.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace cifernok;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir temp;
    static const SimulatedTime clock(QDateTime(QDate(2003, 12, 5), QTime(16, 2, 11)));
    const DataDirectory directory(temp.path());
    {
        QFile file(directory.reportPath());
        expect(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        expect(file.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)) ==
               static_cast<qsizetype>(size));
    }
    static_cast<void>(ReportLog(directory, clock).readReportItems().text);
    return 0;
}
