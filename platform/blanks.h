// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

namespace cifernok {

// The text without the blanks and tabs around it, as a report's lines and
// columns are read.
inline QStringView withoutBlanksAround(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace cifernok
