// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>
#include <optional>

namespace cifernok {

// The field reader both files of the program are read back with: a field is a
// quoted text or the text up to the next comma or line end. Blanks before a
// field are skipped, so lines lose their leading blanks.
//
// Reads the field that starts at position and moves position past it and past
// what ended it. Nothing at the end of the data. A line end is CR LF, or a
// lone CR or LF. The field is a part of text.
std::optional<QStringView> readField(QStringView text, qsizetype& position);

} // namespace cifernok
