// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace cifernok {

// The control looks otherwise once Tab has brought the keyboard's focus to
// it than without the focus: a keyboard user sees where Space or Enter will
// act. Its window is made the active one, as focus is drawn only there.
inline void expectFocusShown(QWidget* control)
{
    ASSERT_NE(control, nullptr);
    const std::string name = control->objectName().toStdString();
    QWidget* window = control->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << name;
    if (control->hasFocus())
        QTest::keyClick(control, Qt::Key_Tab);
    const QImage without = control->grab().toImage();
    for (int press = 0; press < 40 && !control->hasFocus(); ++press)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Tab);
    ASSERT_TRUE(control->hasFocus()) << name << " is never reached by Tab";
    const QImage with = control->grab().toImage();
    EXPECT_NE(with, without) << name << " looks the same with the focus";
}

} // namespace cifernok
