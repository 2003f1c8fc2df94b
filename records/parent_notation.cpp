// SPDX-License-Identifier: GPL-3.0-or-later

#include "parent_notation.h"

namespace cifernok {

// Rewrites the report's texts character by character for display; nothing is parsed as a number,
// so trailing zeros stay and unexpected text passes through.
QString parentNumber(QStringView fileNumber)
{
    QStringView number = fileNumber.trimmed();
    QString out;
    out.reserve(number.size() + 2);
    if (number.startsWith(u'-')) {
        out += u'−';
        number = number.sliced(1);
    }
    // Looked at after the minus is taken off, so "-.5" becomes "−0,5".
    if (number.startsWith(u'.'))
        out += u'0';
    for (const QChar c : number)
        out += c == u'.' ? QChar(u',') : c;
    return out;
}

QString parentSign(Operation operation)
{
    switch (operation) {
    case Operation::Addition:
        return QStringLiteral("+");
    case Operation::Subtraction:
        return QStringLiteral("−");
    case Operation::Multiplication:
        return QStringLiteral("×");
    case Operation::Division:
        break;
    }
    return QStringLiteral(":");
}

QString parentExample(const WrongAnswerTexts& row)
{
    return parentNumber(row.first) + u' ' + parentSign(row.operation) + u' ' +
           parentNumber(row.second);
}

QString parentAnswer(QStringView fileAnswer)
{
    // Unlike parentNumber, this adds no leading zero and keeps a typed hyphen: ".5" becomes ",5".
    QString answer = fileAnswer.trimmed().toString();
    answer.replace(u'.', u',');
    return answer;
}

} // namespace cifernok
