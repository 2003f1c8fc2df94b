// SPDX-License-Identifier: GPL-3.0-or-later

#include "csv.h"

#include "durable_write.h"

namespace cifernok {
namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// What a spreadsheet may take for the start of a formula.
bool startsLikeAFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
           first == u'\r';
}

bool needsQuotes(QStringView text)
{
    for (const QChar c : text) {
        if (c == u';' || c == u',' || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

} // namespace

bool isPlainCsvNumber(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    qsizetype digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (digits > 0 && i < text.size() && (text[i] == u',' || text[i] == u'.')) {
        ++i;
        qsizetype fraction = 0;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++fraction;
        if (fraction == 0)
            return false;
    }
    return digits > 0 && i == text.size();
}

QString csvField(QStringView text)
{
    QString field = text.toString();
    if (startsLikeAFormula(text) && !isPlainCsvNumber(text))
        field.prepend(u'\'');
    if (!needsQuotes(field))
        return field;
    field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

QByteArray csvBytes(const std::vector<QStringList>& rows)
{
    QString text;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += u';';
            text += csvField(row[i]);
        }
        text += QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

std::optional<QString> writeCsv(const QString& path, const std::vector<QStringList>& rows)
{
    const WriteResult written = replaceBytes(path, csvBytes(rows));
    if (written)
        return std::nullopt;
    // The reason goes to the person who chose the name, in their words.
    if (written.failure() == WriteResult::Failure::NotRegular)
        return QStringLiteral("на его месте не обычный файл");
    return written.reason();
}

} // namespace cifernok
