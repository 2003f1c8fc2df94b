// SPDX-License-Identifier: GPL-3.0-or-later

#include "colours.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

namespace cifernok {
namespace {

// The values of the colours the windows are laid out with, in the toolkit's
// notation: 0x00BBGGRR, system colours with the high bit set.
quint32 valueOf(Colour colour)
{
    // Blue is the highest of the three colour bytes and red the lowest: Link, 0x00FF0000, is pure
    // blue and Errors, 0x000000FF, pure red. Inherited yields black here, so a caller that wants
    // the container's colour must set nothing at all, as buildControls does.
    switch (colour) {
    case Colour::Inherited:
    case Colour::Black:
        return 0x00000000;
    case Colour::SystemWindowText:
        return 0x80000008;
    case Colour::SystemButtonFace:
        return 0x8000000F;
    case Colour::Urgent:
        return 0x000000C0;
    case Colour::Emphasis:
        return 0x00000080;
    case Colour::Waiting:
        return 0x00FF00FF;
    case Colour::Link:
        return 0x00FF0000;
    case Colour::Errors:
        return 0x000000FF;
    case Colour::Solved:
        return 0x00008000;
    case Colour::Attention:
        return 0x00C0FFFF;
    case Colour::MuchAttention:
        return 0x00D0D0FF;
    }
    // Reached only by a value outside the enumeration, since each named colour returns above.
    return 0x00000000;
}

// The desktop the windows were made for, in its standard light scheme.
const QColor kFace(0xF0, 0xF0, 0xF0);
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kGreyText(0x6D, 0x6D, 0x6D);
const QColor kLight(0xE3, 0xE3, 0xE3);
const QColor kShadow(0xA0, 0xA0, 0xA0);
const QColor kDarkShadow(0x69, 0x69, 0x69);
const QColor kHighlight(0x00, 0x78, 0xD7);
const QColor kLink(0x00, 0x00, 0xFF);
const QColor kLinkVisited(0x80, 0x00, 0x80);
const QColor kTipBase(0xFF, 0xFF, 0xE1);

QColor roleColour(QPalette::ColorGroup group, QPalette::ColorRole role)
{
    // Active and Inactive get the same colours, so a window looks no different when it loses the
    // focus. Only Disabled differs, and only for text, the inside of boxes and the highlight.
    const bool disabled = group == QPalette::Disabled;
    switch (role) {
    case QPalette::WindowText:
    case QPalette::Text:
    case QPalette::ButtonText:
        return disabled ? kGreyText : kBlack;
    case QPalette::Base:
        // A disabled box shows the face it stands on, as on that desktop.
        return disabled ? kFace : kWhite;
    case QPalette::Window:
    case QPalette::Button:
        return kFace;
    case QPalette::AlternateBase:
        return kFace;
    case QPalette::Light:
    case QPalette::BrightText:
    case QPalette::HighlightedText:
        return kWhite;
    case QPalette::Midlight:
        return kLight;
    case QPalette::Mid:
    case QPalette::Dark:
        return kShadow;
    case QPalette::Shadow:
        return kDarkShadow;
    case QPalette::Highlight:
        return disabled ? kShadow : kHighlight;
    case QPalette::Link:
        return kLink;
    case QPalette::LinkVisited:
        return kLinkVisited;
    case QPalette::ToolTipBase:
        return kTipBase;
    case QPalette::ToolTipText:
        return kBlack;
    case QPalette::PlaceholderText:
        return kGreyText;
    // A role not named above still gets a colour, so the loop in designPalette leaves none to the
    // desktop.
    default:
        return kFace;
    }
}

} // namespace

QColor toQColor(quint32 value, const QPalette& palette)
{
    // With the high bit set, the low byte is a system colour's number and not a shade of red:
    // 0x80000008 gives 0x08, the palette's window text. The result therefore depends on the
    // palette passed in, while a plain value gives the same colour with every palette.
    if (value & 0x80000000u) {
        switch (value & 0xFF) {
        case 0x05: // window background
            return palette.color(QPalette::Base);
        case 0x08: // window text
            return palette.color(QPalette::WindowText);
        case 0x12: // button text
            return palette.color(QPalette::ButtonText);
        default: // 0x0F, button face, and whatever else names a surface
            return palette.color(QPalette::Button);
        }
    }
    // QColor takes red first, so the bytes are read from the low end: Attention, 0x00C0FFFF,
    // becomes red 255, green 255, blue 192, a pale yellow.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QColor toQColor(Colour colour, const QPalette& palette)
{
    return toQColor(valueOf(colour), palette);
}

QPalette designPalette()
{
    QPalette palette;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            // NoRole lies among the numbers below NColorRoles, not after them, so the loop has to
            // step over it.
            if (r != QPalette::NoRole)
                palette.setColor(group, r, roleColour(group, r));
        }
    }
    return palette;
}

void useDesignPalette(QWidget* window)
{
    // The controls placed on the window inherit this palette, except for roles they set
    // themselves.
    window->setPalette(designPalette());
}

void installDesignPalette()
{
    QApplication::setPalette(designPalette());
    QToolTip::setPalette(designPalette());
}

Colour verdictColour(VerdictTone tone, bool hidden)
{
    // Tested before the tone, so a hidden verdict has the same colour whether or not it found
    // errors. The text itself stays in the control and merely merges with the surface.
    if (hidden)
        return Colour::SystemButtonFace;
    switch (tone) {
    case VerdictTone::Errors:
        return Colour::Errors;
    case VerdictTone::Solved:
        return Colour::Solved;
    }
    return Colour::Black;
}

} // namespace cifernok
