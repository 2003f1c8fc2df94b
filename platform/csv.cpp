// SPDX-License-Identifier: GPL-3.0-or-later

#include "csv.h"

#include "durable_write.h"

namespace cifernok {
namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// What a spreadsheet may skip before a cell's first character, or trim when
// told to: blanks of every kind (the no-break ones too), tabs, line breaks and
// the other control and invisible format characters.
bool isInvisible(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control ||
           c.category() == QChar::Other_Format;
}

QStringView withoutInvisibleAround(QStringView text)
{
    while (!text.isEmpty() && isInvisible(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isInvisible(text.back()))
        text.chop(1);
    return text;
}

// Blanks of every width, the no-break ones too, but no tab or line break.
QStringView withoutSpacesAround(QStringView text)
{
    while (!text.isEmpty() && text.front().category() == QChar::Separator_Space)
        text = text.sliced(1);
    while (!text.isEmpty() && text.back().category() == QChar::Separator_Space)
        text.chop(1);
    return text;
}

// What a spreadsheet may take for the start of a formula, however much it
// trims first.
bool startsLikeAFormula(QStringView text)
{
    const QStringView visible = withoutInvisibleAround(text);
    if (visible.isEmpty())
        return false;
    const QChar first = visible.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@';
}

// A tab too: an import may split at tabs as it may at commas.
bool needsQuotes(QStringView text)
{
    for (const QChar c : text) {
        if (c == u';' || c == u',' || c == u'"' || c == u'\r' || c == u'\n' || c == u'\t')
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
    // A number is one to a spreadsheet whether or not it trims the blanks
    // around it, and a formula to none; a tab or a line break makes it more
    // than a number.
    if (startsLikeAFormula(text) && !isPlainCsvNumber(withoutSpacesAround(text)))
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
    return reasonToTell(written);
}

} // namespace cifernok
