// SPDX-License-Identifier: GPL-3.0-or-later

#include "private_home.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Operands are shown with the regional decimal separator; the tests expect
    // a Russian system's comma wherever they run.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    qputenv("LANG", "ru_RU.UTF-8");
    // Nothing of the caller's home is read or written, whatever it sets.
    const cifernok::PrivateHome home;
    if (!home.ready())
        return 1;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
