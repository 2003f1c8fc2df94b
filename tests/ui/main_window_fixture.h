// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "message_log.h"
#include "platform/simulated_time.h"
#include "support/fake_process_list.h"
#include "support/scripted_random.h"
#include "ui/desktop/link_opener.h"
#include "ui/windows/form1.h"

#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace cifernok {

// Counts the openers a window makes and the addresses they open.
struct LinkLog
{
    int openersMade = 0;
    std::vector<QUrl> opened;
    bool failing = false;

    LinkOpenerFactory factory();
};

// Fractions that give the addition sheet 12.5 + 100, 25 + 200, ... in every row.
std::vector<float> additionFractions();

// The main window as a test drives it: a temporary data directory, simulated
// time, scripted random numbers and processes, counted beeps and links,
// logged messages; built, loaded and shown offscreen.
class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    void SetUp() override;

    template <typename T = QWidget> T* find(const QString& name) const
    {
        T* widget = form->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QString focusName() const;

    QTemporaryDir dataDir;
    SimulatedTime time;
    ScriptedRandom random;
    ScriptedProcessList processes;
    int beeps = 0;
    LinkLog links;
    MessageLog messages;
    std::unique_ptr<Form1> form;
};

} // namespace cifernok
