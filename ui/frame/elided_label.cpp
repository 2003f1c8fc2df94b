// SPDX-License-Identifier: GPL-3.0-or-later

#include "elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace cifernok {

ElidedLabel::ElidedLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for a few letters around the ellipsis.
    return {fontMetrics().horizontalAdvance(QStringLiteral("Ош…xt")),
            QLabel::minimumSizeHint().height()};
}

QString ElidedLabel::shownText() const
{
    // Worked out afresh from the present font and width, so painting and tooltip agree after a
    // resize. A text that fits comes back unchanged, which is how event() tells whether something
    // was left out.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    // QLabel's own painting is not called, so a frame or picture set on this label would not
    // appear.
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          shownText(), foregroundRole());
}

bool ElidedLabel::event(QEvent* event)
{
    // A tooltip set explicitly takes precedence and is left to QLabel.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (shownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

} // namespace cifernok
