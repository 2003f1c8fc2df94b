#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <gtest/gtest.h>

namespace cifernok {

// The control shows exactly this caption, and all of it: on one line where
// the control has room for one, wrapped within its height where it wraps.
inline void expectWholeCaption(const QWidget* widget, const QString& expected)
{
    ASSERT_NE(widget, nullptr);
    const std::string name = widget->objectName().toStdString();
    QString text;
    int room = widget->width();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name;
            room = 1 << 20;
        }
    } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        text = button->text();
        room -= button->isFlat() ? 4 : 8; // the button's bevel, or a flat one's focus frame
    }
    EXPECT_EQ(text, expected) << name;
    EXPECT_LE(widget->fontMetrics().horizontalAdvance(text), room) << name;
}

} // namespace cifernok
