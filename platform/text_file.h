// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "regular_file.h"
#include "write_result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cifernok {

// The program's two files are 8-bit Windows-1251 text with CR LF line ends on
// every platform. Each call opens, uses and closes the file.

enum class ReadStatus
{
    Ok,
    Missing,
    NotRegular, // a link, FIFO, device or directory stands under the name
    Unreadable,
};

struct TextRead
{
    ReadStatus status = ReadStatus::Missing;
    QString text; // empty unless status is Ok
    // Ok, but the file held more than the reader asked for; text is the
    // part kept.
    bool cut = false;
    // Unreadable: the system's words for why, for the log and the parent.
    QString reason{};
};

// A character Windows-1251 lacks is written as '?'.
QByteArray toWindows1251(QStringView text);
QString fromWindows1251(QByteArrayView bytes);
// The bytes toWindows1251 makes of the text, without making them: one a code
// point, since a character the coding lacks becomes a single '?' even when it
// takes two UTF-16 units.
qsizetype windows1251Length(QStringView text);

// At most longest bytes of a regular file: the first ones or the newest.
TextRead readTextFile(const QString& path, qint64 longest, KeptPart kept);

// Each line gets CR LF. The whole text goes out at once, creating the file
// (0600) when it is missing; a text that could not be written whole is cut
// back off. A failure when the file could not be written whole, or when
// anything but a regular file stands under the name.
WriteResult appendLines(const QString& path, const QStringList& lines);

// Replaces the file's content atomically: afterwards the file holds either
// its old content or the new one, never a part, the new one synced to the
// disk before it takes the old one's place (see durable_write.h).
WriteResult rewriteLines(const QString& path, const QStringList& lines);
// The same for bytes as they are.
WriteResult rewriteBytes(const QString& path, const QByteArray& bytes);

} // namespace cifernok
