// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/exercise_sheet.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace cifernok {

// What a screen reader says of row `row`'s answer box: its example in words,
// "Пример 3: 87,404 плюс 337,711", counted from 1 as the child reads them;
// the number alone while the row shows no example.
QString spokenExample(int row, const SheetRow& texts);

// Tells a screen reader something that appears away from the keyboard focus,
// such as the verdict: as a new description of the control that has the
// focus, which screen readers speak at once. The control gets its own
// description back when the text is withdrawn, or before the next one.
class FocusAnnouncer
{
public:
    explicit FocusAnnouncer(QWidget* window);

    void announce(const QString& text);
    void withdraw();

private:
    QWidget* m_window;
    QPointer<QWidget> m_control;
    QString m_ownDescription;
};

} // namespace cifernok
