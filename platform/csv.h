// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cifernok {

// The one way this program writes a table for a spreadsheet; every export
// goes through it. UTF-8 with a byte order mark (without it a spreadsheet
// on a Russian desktop reads the bytes as Windows-1251), ';' between fields
// (the separator a spreadsheet expects where the comma is the decimal
// separator), CR LF after every row, and the quoting of RFC 4180.

// A field as it stands in the file. One that holds ';', ',', '"', a tab, CR
// or LF is quoted, its quotes doubled: LibreOffice's import splits at commas
// and tabs too unless told otherwise, and a decimal comma would cut a number
// in two. One whose first visible character is '=', '+', '-' or '@' gets a
// leading "'", so that a spreadsheet shows it rather than running it as a
// formula; the blanks, tabs, line breaks and other invisible characters
// before it count for nothing, since a spreadsheet may skip or trim them
// (" =1+2" and "\r\n+1" are marked). A plain number ("-2,5") is not marked,
// with blanks around it neither (" -2,5"): a spreadsheet reads it as the
// number or as a text, never as a formula. With a tab, a line break or
// another invisible character around it, it is marked all the same.
QString csvField(QStringView text);

// A number as a spreadsheet reads it without a formula: an optional sign,
// digits, at most one decimal comma or point among them.
bool isPlainCsvNumber(QStringView text);

// The whole file: the mark, then each row's fields joined by ';'.
QByteArray csvBytes(const std::vector<QStringList>& rows);

// Writes the table to path through a durable replacement (durable_write.h):
// afterwards the file is whole or as it was, and a link or anything but a
// regular file under the name is left alone. Nothing when written;
// otherwise the system's reason.
[[nodiscard]] std::optional<QString> writeCsv(const QString& path,
                                              const std::vector<QStringList>& rows);

} // namespace cifernok
