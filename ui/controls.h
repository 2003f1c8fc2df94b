#pragma once

#include <QLabel>
#include <QString>

namespace cifernok {

// Pieces every window of the program builds its controls from.

inline constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;
inline constexpr Qt::Alignment kTopCentre = Qt::AlignHCenter | Qt::AlignTop;

// Labels are opaque in the window's colour unless they lie over other
// controls' places.
template <typename Label = QLabel>
Label* makeLabel(QWidget* parent, const QString& name, const QRect& geometry,
                 const QString& text = {}, Qt::Alignment alignment = kTopLeft,
                 bool transparent = false)
{
    auto* label = new Label(text, parent);
    // A label would otherwise take a text that looks like markup for markup,
    // and some show what a file holds.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setAutoFillBackground(!transparent);
    return label;
}

// colour as 0x00BBGGRR, or a system colour with the high bit set.
void setForeground(QWidget* widget, quint32 colour);

// A link label as every window of the program shows one: blue, with the
// pointing hand, in front of the text it stands in.
void styleAsLink(QLabel* link);

void centreOnScreen(QWidget* window);

// Texts keep CR LF between their lines as the program's files do; a label
// breaks its lines at LF alone.
QString onScreen(const QString& text);

} // namespace cifernok
