// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/report_format.h"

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

// A wrong-answer line by the report's columns as the report window shows
// them: the file's, one place to the left.
inline QString windowWrongLine(const QString& first, const QString& sign, const QString& second,
                               const QString& answer, const QString& right)
{
    QString line = first.leftJustified(kSignColumn - 2) + sign;
    line = line.leftJustified(kSecondColumn - 2) + second;
    line = line.leftJustified(kAnswerColumn - 2) + answer;
    return line.leftJustified(kRightColumn - 2) + right;
}

// One start of the program on the day of December 2003, its lines between
// the start and the exit, with the file's line ends.
inline QString decemberRun(int day, const QStringList& lines)
{
    QString text = QStringLiteral("\r\nЗапуск программы  ") + QString::number(day) +
                   QStringLiteral(" декабря 2003 г. в 16:02:11\r\n\r\n");
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text + QStringLiteral("\r\nВыход из программы в 16:31:50\r\n\r\n") + QString(50, u'-') +
           QStringLiteral("\r\n");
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
