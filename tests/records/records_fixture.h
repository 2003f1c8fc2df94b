// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/data_directory.h"
#include "platform/simulated_time.h"
#include "platform/text_file.h"
#include "records/report_log.h"
#include "support/file_bytes.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Readable failures: gtest would print a QString as a list of code units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace cifernok {

// A fresh data directory and a clock set to the fifth of December 2003.
class RecordsTest : public testing::Test
{
protected:
    DataDirectory directory() const { return DataDirectory(m_dir.path()); }
    QString reportPath() const { return directory().reportPath(); }
    QString progressPath() const { return directory().progressPath(); }
    ReportLog log() const { return ReportLog(directory(), m_clock); }

    void setTime(QTime time) { m_clock.setNow(QDateTime(QDate(2003, 12, 5), time)); }

    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The bytes of lines as the program's files hold them.
    static QByteArray linesBytes(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += toWindows1251(line) + "\r\n";
        return bytes;
    }

    QTemporaryDir m_dir;
    SimulatedTime m_clock{QDateTime(QDate(2003, 12, 5), QTime(16, 2, 11))};
};

} // namespace cifernok
