// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace cifernok {

// Lets a screen reader read the report box as it reads any text box: its
// lines through the accessible text interface, each asked-for stretch read
// from the report when it is asked for. Once, by the first report box.
void installReportViewAccessibility();

} // namespace cifernok
