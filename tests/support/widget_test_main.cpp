// SPDX-License-Identifier: GPL-3.0-or-later

#include "private_home.h"
#include "ui/frame/fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // As on a Russian system, offscreen, with the windows' own fonts.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    qputenv("LANG", "ru_RU.UTF-8");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing of the caller's home is read or written, whatever it sets.
    const cifernok::PrivateHome home;
    if (!home.ready())
        return 1;
    QApplication app(argc, argv);
    cifernok::installFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
