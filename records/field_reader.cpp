// SPDX-License-Identifier: GPL-3.0-or-later

#include "field_reader.h"

#include <algorithm>

namespace cifernok {

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Moves past one line end: CR LF together, or a lone CR or LF.
qsizetype pastLineEnd(QStringView text, qsizetype at)
{
    if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
        return at + 2;
    return at + 1;
}

// Whatever stands between a closing quote and the next comma or line end is
// not part of any field.
qsizetype pastFieldEnd(QStringView text, qsizetype at)
{
    while (at < text.size()) {
        if (text[at] == u',')
            return at + 1;
        if (isLineEnd(text[at]))
            return pastLineEnd(text, at);
        ++at;
    }
    return at;
}

} // namespace

std::optional<QStringView> readField(QStringView text, qsizetype& position)
{
    qsizetype at = std::clamp<qsizetype>(position, 0, text.size());
    while (at < text.size() && text[at] == u' ')
        ++at;
    if (at == text.size()) {
        position = at;
        return std::nullopt;
    }

    if (text[at] == u'"') {
        const qsizetype start = at + 1;
        // With no closing quote the field runs to the end of the data.
        qsizetype end = text.indexOf(u'"', start);
        if (end < 0)
            end = text.size();
        position = pastFieldEnd(text, std::min(end + 1, text.size()));
        return text.sliced(start, end - start);
    }

    const qsizetype start = at;
    while (at < text.size() && text[at] != u',' && !isLineEnd(text[at]))
        ++at;
    const QStringView field = text.sliced(start, at - start);
    if (at < text.size())
        at = text[at] == u',' ? at + 1 : pastLineEnd(text, at);
    position = at;
    return field;
}

} // namespace cifernok
