// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/desktop_requests.h"

#include "platform/text_file.h"
#include "support/file_bytes.h"
#include "ui/main_window_fixture.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

using namespace cifernok;

namespace {

// Counts the exit phrase in the report after decoding it from Windows-1251, the encoding it is
// stored in. Searching the raw bytes for the UTF-16 phrase would find nothing.
int exitRecords(const QString& reportPath)
{
    return static_cast<int>(fromWindows1251(fileBytes(reportPath)).count(u"Выход из программы в "));
}

// QCoreApplication::exit leaves every later loop of the thread ending at once
// until an application loop has run; the next test must not inherit that.
void runOneApplicationLoop()
{
    // The quit has to be queued before exec(), which blocks. The zero timer fires once the loop
    // turns, so the loop runs briefly and ends by itself.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

} // namespace

class ProgramEndTest : public MainWindowTest
{
protected:
    void TearDown() override { runOneApplicationLoop(); }

    QString reportPath() const { return DataDirectory(dataDir.path()).reportPath(); }
    // Holds a callback, not a pointer, so the window is looked up when ProgramEnd asks for it.
    ProgramEnd end{[this] { return form.get(); }};
};

// With no nested loop running, request() unloads the window before it returns: the count goes from
// 0 to 1 without finish().
TEST_F(ProgramEndTest, ARequestUnloadsTheMainWindowOnceWithItsExitRecord)
{
    ASSERT_EQ(exitRecords(reportPath()), 0);
    end.request();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(exitRecords(reportPath()), 1);

    // A second signal, and the end of the loop, add nothing.
    end.request();
    end.finish();
    EXPECT_EQ(exitRecords(reportPath()), 1);
}

TEST_F(ProgramEndTest, ARequestInsideANestedLoopWaitsUntilEveryLoopHasEnded)
{
    bool visibleInside = false;
    bool innerLoopEnded = false;
    // Stands for the application's own loop, so that the loop inside the timer is a nested one.
    QEventLoop applicationLoop;
    QTimer::singleShot(0, [&] {
        // What a message box's exec() runs inside the application's loop.
        QEventLoop messageBoxLoop;
        QTimer::singleShot(0, [&] {
            end.request();
            visibleInside = form->isVisible();
        });
        messageBoxLoop.exec();
        innerLoopEnded = true;
    });
    // The test quits neither loop itself. Both end only because request() ends them; otherwise
    // this call would not return.
    applicationLoop.exec();

    EXPECT_TRUE(visibleInside) << "the main window was unloaded inside a nested loop";
    EXPECT_TRUE(innerLoopEnded);
    EXPECT_EQ(exitRecords(reportPath()), 0);
    // Only now, with both loops left, is the window unloaded and the record written.
    end.finish();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(exitRecords(reportPath()), 1);
}

TEST_F(ProgramEndTest, WithoutARequestTheEndOfTheLoopUnloadsNothing)
{
    end.finish();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(exitRecords(reportPath()), 0);
}

// A later start knocked.
class BringToFrontTest : public MainWindowTest
{
};

TEST_F(BringToFrontTest, AMinimisedMainWindowComesBack)
{
    form->showMinimized();
    ASSERT_TRUE(form->isMinimized());
    bringToFront(form.get());
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(BringToFrontTest, AWaitingMessageBoxComesFirst)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Цифернок"),
                    QStringLiteral("Введён неверный пароль"), QMessageBox::Ok, form.get());
    box.setWindowModality(Qt::ApplicationModal);
    // The modality is set before show(), as Qt does not apply a change to a visible window. The
    // box is shown first and minimised after, and the assertion below makes sure that it really is
    // the active modal widget.
    box.show();
    box.showMinimized();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    bringToFront(form.get());
    EXPECT_FALSE(box.isMinimized());
    EXPECT_TRUE(box.isVisible());
}
