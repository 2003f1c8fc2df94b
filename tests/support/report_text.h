// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace cifernok::test {

// A wrong-answer line as the report window shows it, padded to its columns.
inline QString wrongLine(const QString& first, QChar sign, const QString& second,
                         const QString& answer, const QString& right)
{
    return first.leftJustified(12) + sign + second.leftJustified(10) + answer.leftJustified(14) +
           right;
}

// One run of the report as the report window shows it: its start on
// 4 December 2003, the lines given, its exit.
inline QString oneRunReport(const QStringList& lines)
{
    return (QStringList{QString(), QStringLiteral("Запуск программы  4 декабря 2003 г. в 16:00:00"),
                        QString()} +
            lines +
            QStringList{QString(), QStringLiteral("Выход из программы в 16:21:00"), QString(),
                        QString(50, u'-')})
        .join(u'\n');
}

} // namespace cifernok::test
