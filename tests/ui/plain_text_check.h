// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace cifernok {

// No label of the window takes its text for markup: a text from a file that
// looks like markup is shown as the characters it is.
inline void expectEveryLabelPlain(const QWidget* window)
{
    ASSERT_NE(window, nullptr);
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    EXPECT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

} // namespace cifernok
