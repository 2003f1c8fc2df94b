// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

namespace cifernok {

// The fixed words of the records that the report log writes and the runs'
// reader recognises, spelled here once for both.

// The first record of a cleared report: these words, the date text (with the
// blank it begins with), " в " and the time.
inline constexpr QStringView kReportClearedWords = u"Отчёт очищен ";

} // namespace cifernok
