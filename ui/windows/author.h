// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cifernok {

// The author's details, shown on the links and in the about window.
inline const QString authorEmail = QStringLiteral("mail@example.org");
inline const QString authorSite = QStringLiteral("http://www.example.org/");
inline const QString authorName = QStringLiteral("Автор программы");

} // namespace cifernok
