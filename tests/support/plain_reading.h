// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/text_file.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <optional>

namespace cifernok {

// The same rule written the plain way, over positions in one whole text: a
// second reading that the scanner, which reads pieces, is held to.
inline std::optional<QStringView> plainReadField(QStringView text, qsizetype& position)
{
    auto isLineEnd = [](QChar c) { return c == u'\r' || c == u'\n'; };
    auto pastLineEnd = [&](qsizetype at) {
        return text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? at + 2 : at + 1;
    };
    qsizetype at = std::clamp<qsizetype>(position, 0, text.size());
    while (at < text.size() && text[at] == u' ')
        ++at;
    if (at == text.size()) {
        position = at;
        return std::nullopt;
    }
    if (text[at] == u'"') {
        const qsizetype start = at + 1;
        qsizetype end = text.indexOf(u'"', start);
        if (end < 0)
            end = text.size();
        at = std::min(end + 1, text.size());
        while (at < text.size() && text[at] != u',' && !isLineEnd(text[at]))
            ++at;
        position = at == text.size() ? at : text[at] == u',' ? at + 1 : pastLineEnd(at);
        return text.sliced(start, end - start);
    }
    const qsizetype start = at;
    while (at < text.size() && text[at] != u',' && !isLineEnd(text[at]))
        ++at;
    const QStringView field = text.sliced(start, at - start);
    if (at < text.size())
        at = text[at] == u',' ? at + 1 : pastLineEnd(at);
    position = at;
    return field;
}

// The report as the report window shows it, read the plain way from the
// whole of its bytes: every field followed by LF. Of a part cut from a
// larger report, what follows its first LF, or all of it when it has none.
inline QString plainReportText(const QByteArray& bytes, bool cut = false)
{
    QString text = fromWindows1251(bytes);
    if (cut)
        text.remove(0, text.indexOf(u'\n') + 1);
    QString shown;
    for (qsizetype position = 0;;) {
        const std::optional<QStringView> field = plainReadField(text, position);
        if (!field)
            return shown;
        shown += *field;
        shown += u'\n';
    }
}

} // namespace cifernok
