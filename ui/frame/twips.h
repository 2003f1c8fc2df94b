// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <cmath>

namespace cifernok {

// The windows are laid out in twips; at 96 DPI fifteen make one
// device-independent pixel, and Qt's high-DPI scaling does the rest.
constexpr int px(int twips)
{
    return (twips * 2 + 15) / 30;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace cifernok
