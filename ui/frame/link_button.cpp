// SPDX-License-Identifier: GPL-3.0-or-later

#include "link_button.h"

#include "colours.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace cifernok {

LinkButton::LinkButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setFlat(true);
    // Outside a dialog Qt lets only Space press a focused button; Enter does
    // it too on the desktop the windows were made for.
    setAutoDefault(true);
    setCursor(Qt::PointingHandCursor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, toQColor(Colour::Link, palette));
    setPalette(palette);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

// A flat button draws no frame, and the style then draws no focus either:
// the keyboard's place is marked here, as on the other buttons.
void LinkButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    focus.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

} // namespace cifernok
