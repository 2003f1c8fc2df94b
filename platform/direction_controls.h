// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cifernok {

// The invisible characters that set the direction of the text around them:
// the embeddings and overrides LRE RLE PDF LRO RLO, the isolates LRI RLI FSI
// PDI, and the marks LRM RLM ALM. In a name they can make it show as another
// name, or turn the rest of the row, the line of a file or a cell around.
inline bool isDirectionControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'\u202A' && u <= u'\u202E') || (u >= u'\u2066' && u <= u'\u2069') ||
           u == u'\u200E' || u == u'\u200F' || u == u'\u061C';
}

// A name as the program shows and writes it, whoever typed or sent it: without
// direction controls; every other character stays.
inline QString withoutDirectionControls(QString name)
{
    name.removeIf(isDirectionControl);
    return name;
}

} // namespace cifernok
