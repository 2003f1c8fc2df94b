// SPDX-License-Identifier: GPL-3.0-or-later

#include "reveal_toggle.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace cifernok {
namespace {

// Drawn here rather than taken from an icon theme, which a bare desktop lacks.
QIcon eyeIcon(bool crossed, const QColor& colour)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2.5));
    QPainterPath lids;
    lids.moveTo(3, 16);
    lids.quadTo(16, 3, 29, 16);
    lids.quadTo(16, 29, 3, 16);
    painter.drawPath(lids);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(16, 16), 4.5, 4.5);
    if (crossed)
        painter.drawLine(6, 27, 26, 5);
    return QIcon(pixmap);
}

} // namespace

void addRevealToggle(QLineEdit* box)
{
    box->setEchoMode(QLineEdit::Password);
    const QColor colour = box->palette().color(QPalette::Text);
    auto* action = box->addAction(eyeIcon(false, colour), QLineEdit::TrailingPosition);
    action->setObjectName(box->objectName() + QStringLiteral("_reveal"));
    action->setCheckable(true);
    // The eye's name for a screen reader; pressed or not tells the state.
    action->setText(QStringLiteral("Показать пароль"));
    action->setToolTip(QStringLiteral("Показать пароль"));
    QObject::connect(action, &QAction::toggled, box, [box, action, colour](bool shown) {
        box->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        action->setIcon(eyeIcon(shown, colour));
        action->setToolTip(shown ? QStringLiteral("Скрыть пароль")
                                 : QStringLiteral("Показать пароль"));
    });
}

} // namespace cifernok
