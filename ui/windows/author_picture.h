// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

namespace cifernok {

inline constexpr int kAuthorPictureWidth = 120;
inline constexpr int kAuthorPictureHeight = 147;

// The about window's "photograph": a cartoon drawn here, so the program
// carries no picture of a real person.
QImage authorPicture();

} // namespace cifernok
