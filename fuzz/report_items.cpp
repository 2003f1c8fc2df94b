// SPDX-License-Identifier: GPL-3.0-or-later

// Any report, however damaged or crafted, reads into the report window's
// text without a fault, and the report box's lines, found in one pass over
// its bytes, are that text line by line: each where the text has it, each
// position on its own line.

#include "expect.h"

#include "records/field_reader.h"
#include "records/report_lines.h"
#include "records/report_log.h"

#include "platform/simulated_time.h"
#include "platform/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace cifernok;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir temp;
    static const SimulatedTime clock(QDateTime(QDate(2003, 12, 5), QTime(16, 2, 11)));
    const DataDirectory directory(temp.path());
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(directory.reportPath());
        expect(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        expect(file.write(bytes) == bytes.size());
    }
    const QString text = ReportLog(directory, clock).readReportItems().text;

    // One field after the other, each on a line of its own.
    const QString decoded = fromWindows1251(bytes);
    QString fields;
    for (qsizetype position = 0;;) {
        const std::optional<QStringView> field = readField(decoded, position);
        if (!field)
            break;
        fields += field->toString() + u'\n';
    }
    expect(fields == text);

    const ReportLines lines = ReportLines::read(directory.reportPath());
    expect(lines.characterCount() == text.size());
    qint64 start = 0;
    for (qsizetype line = 0; line < lines.count(); ++line) {
        expect(lines.lineStart(line) == start);
        expect(lines.lineAt(start) == line);
        expect(lines.lineText(line) == text.mid(start, lines.length(line)));
        start += lines.length(line) + 1;
        expect(lines.lineAt(start - 1) == line);
    }
    expect(start == text.size());
    expect(lines.lineAt(start) == lines.count());
    return 0;
}
