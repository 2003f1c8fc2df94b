// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

namespace cifernok {

// Maps the windows' "MS Sans Serif" and "Courier" to fonts every machine of
// ours has (Liberation Sans and Liberation Mono, metric twins of Arial and
// Courier New). Once, before the first window.
void installFontSubstitutes();

// Sizes in points at 96 DPI, given in pixels so the texts keep their
// proportion to the twips layout whatever DPI the screen reports.
QFont sansSerif(double points, bool bold = false, bool italic = false);
QFont courier(double points);

} // namespace cifernok
