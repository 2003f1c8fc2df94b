/*
 * Turns a named colour or a raw 32-bit number into a QColor. The named overload looks up its
 * number and hands it to the numeric one, which reads either three colour bytes or, when the high
 * bit is set, a role of the palette passed in. Nothing is stored, so a system colour follows
 * whichever palette the caller supplies.
 */
#include "colours.h"

namespace cifernok {
namespace {

quint32 valueOf(Colour colour)
{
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
    }
    return 0x00000000;
}

} // namespace

QColor toQColor(quint32 value, const QPalette& palette)
{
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
    // Red is the lowest byte, so 0x00FF0000 gives red 0, green 0, blue 255.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QColor toQColor(Colour colour, const QPalette& palette)
{
    return toQColor(valueOf(colour), palette);
}

} // namespace cifernok
