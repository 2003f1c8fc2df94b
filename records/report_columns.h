#pragma once

#include <QtGlobal>

namespace cifernok {

// Where a wrong-answer line of the report puts the sign, the second operand,
// the answer and the right result, counted from 1 as the file's columns are.
// The writer pads to them, the summary reads by them, and the report window's
// headings stand over them.
inline constexpr qsizetype kSignColumn = 13;
inline constexpr qsizetype kSecondColumn = 14;
inline constexpr qsizetype kAnswerColumn = 24;
inline constexpr qsizetype kRightColumn = 38;

} // namespace cifernok
