// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

namespace cifernok {

// The only ways numbers become text and back. What the child sees follows the
// regional decimal separator; what is compared, measured or written to the
// report is the locale-free plain form with its leading blank.

// 15 significant digits, a point, no zero before it below 1, a leading blank
// unless negative, and E+15 / E-05 exponents where positional notation ends.
QString plainForm(double x);
// plainForm(x).size() without building the text.
int plainFormLength(double x);

// 15 significant digits with the system's decimal separator, a zero before it
// below 1, no blank.
QString displayForm(double x);
QString displayForm(double x, QStringView decimalPoint);

// The leading number of a typed or stored text, 0 when there is none. Blanks,
// tabs and line feeds are ignored wherever they stand; a comma ends the number.
double readNumber(QStringView text);

// The inverse of displayForm; nothing for a text displayForm cannot have written.
std::optional<double> readDisplayForm(QStringView text);
std::optional<double> readDisplayForm(QStringView text, QStringView decimalPoint);

QString commasToPoints(QStringView text);

} // namespace cifernok
