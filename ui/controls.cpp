#include "controls.h"

#include "colours.h"

#include <QScreen>
#include <QWidget>

namespace cifernok {

namespace {

void setForegroundColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

} // namespace

void setForeground(QWidget* widget, quint32 colour)
{
    setForegroundColour(widget, toQColor(colour, widget->palette()));
}

void setForeground(QWidget* widget, Colour colour)
{
    setForegroundColour(widget, toQColor(colour, widget->palette()));
}

void centreOnScreen(QWidget* window)
{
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
