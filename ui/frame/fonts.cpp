// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <cmath>

namespace cifernok {
namespace {

QFont sized(const QString& family, double points)
{
    QFont font(family);
    // A point is 1/72 inch, so 8.25 points give 8.25 * 96 / 72 = 11 pixels. Other sizes are
    // rounded to the nearest whole pixel, as setPixelSize takes an integer.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    return font;
}

} // namespace

void installFontSubstitutes()
{
    // Qt turns to a substitute only where the named family itself is missing.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
}

QFont sansSerif(double points, bool bold, bool italic)
{
    QFont font = sized(QStringLiteral("MS Sans Serif"), points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont courier(double points)
{
    QFont font = sized(QStringLiteral("Courier"), points);
    // Steers Qt towards a typewriter face should neither family be found.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

} // namespace cifernok
