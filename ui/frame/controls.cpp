// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls.h"

#include "colours.h"

#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace cifernok {

void setForeground(QWidget* widget, Colour colour)
{
    // Labels draw with WindowText and text boxes with Text, so both are set. No colour group is
    // named, which sets all of them: the control keeps this colour when disabled. A push button
    // draws with ButtonText and is not changed by this.
    QPalette palette = widget->palette();
    const QColor c = toQColor(colour, palette);
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::Text, c);
    widget->setPalette(palette);
}

void centreOnScreen(QWidget* window)
{
    // Without a screen the window stays where it is.
    if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() -
                     QPoint(window->width() / 2, window->height() / 2));
}

QString onScreen(const QString& text)
{
    // One pass: replacing every CR LF in place moves the rest of the text
    // each time.
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR
        // stays. The length is checked before text[i + 1] is read, so a CR at the very end is kept
        // without reading past the text.
        if (text[i] != u'\r' || i + 1 == text.size() || text[i + 1] != u'\n')
            shown += text[i];
    }
    return shown;
}

QLabel* plainLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace cifernok
