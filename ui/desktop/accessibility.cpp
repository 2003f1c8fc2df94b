// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

namespace cifernok {
namespace {

QString signInWords(const QString& sign)
{
    if (sign == u"+")
        return QStringLiteral("плюс");
    if (sign == u"-")
        return QStringLiteral("минус");
    if (sign == u"*")
        return QStringLiteral("умножить на");
    if (sign == u":")
        return QStringLiteral("разделить на");
    // An unknown sign goes into the phrase unchanged.
    return sign;
}

} // namespace

QString spokenExample(int row, const SheetRow& texts)
{
    const QString number = QStringLiteral("Пример ") + QString::number(row + 1);
    const QString first = texts.first.trimmed();
    const QString second = texts.second.trimmed();
    // Blanks count as empty here, and one missing operand is enough to fall back to the number
    // alone.
    if (first.isEmpty() || second.isEmpty())
        return number;
    return number + QStringLiteral(": ") + first + u' ' + signInWords(texts.sign.trimmed()) + u' ' +
           second;
}

FocusAnnouncer::FocusAnnouncer(QWidget* window)
    : m_window(window)
{
}

void FocusAnnouncer::announce(const QString& text)
{
    // Must come before the description is read: otherwise a second text on the same control would
    // save the first as the control's own and later restore it.
    withdraw();
    QWidget* control = m_window->focusWidget();
    if (!control)
        control = m_window;
    // Remembered because the focus may move before the text is withdrawn; the QPointer turns null
    // if the control is deleted meanwhile.
    m_control = control;
    m_ownDescription = control->accessibleDescription();
    // A label's lines are one sentence after another when spoken.
    QString spoken = text;
    spoken.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    control->setAccessibleDescription(spoken);
}

void FocusAnnouncer::withdraw()
{
    if (m_control)
        m_control->setAccessibleDescription(m_ownDescription);
    // Forgetting the control makes a repeated withdraw() do nothing.
    m_control = nullptr;
    m_ownDescription.clear();
}

} // namespace cifernok
