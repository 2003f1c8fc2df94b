/*
 * Sets a widget's text colours, centres a window on its screen and converts line ends for labels.
 */
#include "controls.h"

#include "colours.h"

#include <QScreen>
#include <QWidget>

namespace cifernok {

void setForeground(QWidget* widget, Colour colour)
{
    QPalette palette = widget->palette();
    const QColor c = toQColor(colour, palette);
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::Text, c);
    widget->setPalette(palette);
}

void centreOnScreen(QWidget* window)
{
    // Works from the window's current size, so size it before the call; with no screen it stays
    // where it is.
    if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() -
                     QPoint(window->width() / 2, window->height() / 2));
}

QString onScreen(const QString& text)
{
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace cifernok
