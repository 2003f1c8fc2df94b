// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window_fixture.h"

#include <QApplication>
#include <QTest>

namespace cifernok {
namespace {

// Puts a real Form1 on screen for the window tests, with the outside world replaced by members of
// the fixture. The form gets its link openers from LinkLog's factory, and they write back into
// that same log, where a test reads the addresses and sets whether opening fails. SetUp returns
// only once the form is loaded, shown and active.
class LoggingOpener final : public LinkOpener
{
public:
    explicit LoggingOpener(LinkLog& log)
        : m_log(log)
    {
    }
    bool open(const QUrl& address) override
    {
        m_log.opened.push_back(address);
        return !m_log.failing;
    }

private:
    LinkLog& m_log;
};

} // namespace

LinkOpenerFactory LinkLog::factory()
{
    // The lambda keeps a pointer to this log, so the log must stay in place while the factory or
    // its openers live. The fixture declares links before form, so the form is destroyed first.
    return [this] {
        ++openersMade;
        return std::make_unique<LoggingOpener>(*this);
    };
}

std::vector<float> additionFractions()
{
    std::vector<float> fractions;
    for (int row = 0; row < 10; ++row) {
        // Values go in pairs, one pair to a row: row 0 pushes 0.03125 and 0.25, row 9 pushes
        // 0.3125 and 0.25, 20 values in all.
        fractions.push_back(0.03125f * static_cast<float>(row + 1)); // 12.5, 25, ...
        fractions.push_back(0.25f);                                  // 100
    }
    return fractions;
}

MainWindowTest::MainWindowTest()
    : time(QDateTime(QDate(2003, 12, 5), QTime(10, 0)))
    , random(additionFractions())
{
}

MainWindowTest::~MainWindowTest() = default;

void MainWindowTest::SetUp()
{
    ASSERT_TRUE(dataDir.isValid());
    form = std::make_unique<Form1>(
        DrillServices{time, random, processes, DataDirectory(dataDir.path()), [this] { ++beeps; }},
        links.factory(), messages);
    form->load();
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

QString MainWindowTest::focusName() const
{
    // Null when no widget of the program has the focus; an empty name then stands for it.
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace cifernok
