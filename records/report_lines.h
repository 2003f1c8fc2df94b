// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_log.h"

#include "platform/regular_file.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace cifernok {

// What the report box says above the report's lines, or in their place,
// when they are not all there: nothing for a whole report.
QStringList reportNoticeLines(ReportItems::Status status, const QString& reason);

// The report as the report box shows it, line by line, without holding its
// text: the notice above the lines (reportNoticeLines), then one line for
// each field of the file (FieldScanner), each line ended by LF in the text
// they make together. That text is exactly what readReportItemsAt and
// reportNoticeLines give.
//
// Reading finds where every line lies in one pass over the file's bytes, read
// in chunks; only where each line starts and how long it is stays, about two
// bytes a line. The file stays open with the lines, so they are read from
// the bytes of the moment of reading even after the report is replaced: a
// line's characters are read and decoded only when they are asked for. Lines
// appended meanwhile are not among them.
//
// Positions are counted in characters of that text; the file's code page
// gives one character a byte. A line count equal to count() stands for the
// empty line after the last LF, where the text ends.
class ReportLines
{
public:
    // The empty report: no line.
    ReportLines() = default;
    ReportLines(ReportLines&&) noexcept = default;
    ReportLines& operator=(ReportLines&&) noexcept = default;

    // The report at path as readReportItemsAt(path, longest) reads it. Of a
    // report larger than longest (at most 4 GiB) its newest part, from the
    // first line start in it.
    [[nodiscard]] static ReportLines read(const QString& path, qint64 longest = kLongestReportRead);

    ReportItems::Status status() const { return m_status; }
    // Unreadable: the system's words.
    const QString& reason() const { return m_reason; }

    // The notice's lines, which come first.
    qsizetype noticeCount() const { return m_notice.size(); }
    // Notice lines included.
    qsizetype count() const { return m_notice.size() + m_lines; }
    qint64 length(qsizetype line) const;
    qint64 longestLength() const { return m_longest; }
    // The whole text's, each line with its LF.
    qint64 characterCount() const { return m_characters; }

    // Characters from..from+count of a line (count < 0: to its end), read
    // from the file now.
    QString lineText(qsizetype line, qint64 from = 0, qint64 count = -1) const;
    // The text from position from to position to, its lines joined by LF.
    QString text(qint64 from, qint64 to) const;
    // Every line, each ended by LF.
    QString wholeText() const { return text(0, m_characters); }

    // The position of a line's first character; count() gives the end.
    qint64 lineStart(qsizetype line) const;
    // The line a position stands on; the end of the text is on count().
    qsizetype lineAt(qint64 position) const;

private:
    // Lines of the file in blocks: the first line's byte offset and its
    // position, then the others as steps from the end of the line before.
    static constexpr int kBlockLines = 256;
    static constexpr quint8 kEscape = 0xFF; // the exact value is among m_wide
    struct Block
    {
        quint32 start = 0;     // bytes after m_base
        qint64 characters = 0; // position of the first line
        quint8 gaps[kBlockLines];
        quint8 lengths[kBlockLines];
    };
    // A line whose gap or length does not fit its byte.
    struct Wide
    {
        qsizetype line;
        quint32 gap;
        quint32 length;
    };
    struct Step
    {
        qint64 gap; // bytes between the end of the line before and the line
        qint64 length;
    };
    struct Place
    {
        qint64 start; // file offset of the line's first byte
        qint64 length;
    };

    // The status, and the notice that says it above the lines.
    void say(ReportItems::Status status, QString reason = {});
    static ReportLines unreadable(int error);
    // Every line of the part of the file at fd that ends at partEnd, added to
    // lines; after a cut, from the first line start. The system's error
    // when a read failed.
    static std::optional<int> findLines(ReportLines& lines, const FileDescriptor& file,
                                        qint64 partEnd, bool cut);
    void addLine(qint64 start, qint64 end);
    const Wide& wide(qsizetype fileLine) const;
    Step step(qsizetype fileLine) const;
    Place place(qsizetype fileLine) const;
    // The place of the line after fileLine, which is at.
    Place next(qsizetype fileLine, const Place& at) const;
    QByteArray bytes(qint64 offset, qint64 size) const;
    // The text of the file's lines from fileLine, which starts at position
    // lineStart, between positions from and to.
    void appendFileText(QString& out, qsizetype fileLine, qint64 lineStart, qint64 from,
                        qint64 to) const;

    ReportItems::Status m_status = ReportItems::Status::Whole;
    QString m_reason;
    QStringList m_notice;
    std::optional<FileDescriptor> m_file;
    qint64 m_base = 0; // file offset of the part read
    std::deque<Block> m_blocks;
    std::vector<Wide> m_wide;
    qsizetype m_lines = 0;     // of the file
    qint64 m_lastEnd = 0;      // of the last line added, after m_base
    qint64 m_noticeLength = 0; // characters of the notice, its LFs included
    qint64 m_characters = 0;
    qint64 m_longest = 0;
};

} // namespace cifernok
