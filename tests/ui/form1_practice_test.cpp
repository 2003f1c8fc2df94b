// SPDX-License-Identifier: GPL-3.0-or-later

#include "caption_check.h"
#include "main_window_fixture.h"
#include "platform/program_settings.h"
#include "platform/random_generator.h"
#include "platform/text_file.h"
#include "records/assignment_file.h"
#include "support/file_bytes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Four lost carries the day before: enough to practise.
QStringList reportWithMistakes()
{
    // 123.456 + 78.9 is 202.356. The tenths, 4 + 9 = 13, carry one into the units; without it the
    // sum comes to the 201.356 in the third column.
    const QString carryLost = u" 123.456    + 78.9     201.356        202.356"_s;
    return {QString(),
            QString(),
            u"Запуск программы  4 декабря 2003 г. в 10:00:00"_s,
            QString(),
            carryLost,
            carryLost,
            carryLost,
            carryLost,
            QString(),
            u"Выход из программы в 10:30:00"_s,
            QString(),
            QString(50, u'-')};
}

// The main window of a start that opens with the practice sheet: the
// parent's switch on, the report with mistakes to practise.
class PracticeWindowTest : public ::testing::Test
{
protected:
    // The records and the switch are written before the form is built and loaded, since this start
    // must already find them.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(rewriteLines(data.progressPath(), {u"\"ни разу не решены\",\"secret\""_s}));
        ASSERT_TRUE(rewriteLines(data.reportPath(), reportWithMistakes()));
        ASSERT_TRUE(settings.setPracticeEnabled(true));
        form = std::make_unique<Form1>(
            DrillServices{time, random, processes, data, {}, nullptr, &settings}, links.factory(),
            messages);
        form->load();
        form->show();
        // Qt gives the keyboard's focus to a widget of the active window only, and a test below
        // asks for the focus widget.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // A missing name is recorded as a failure and null is returned; the test itself is not stopped
    // here.
    template <typename T = QWidget> T* find(const QString& name) const
    {
        T* widget = form->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // Stands before data and settings, whose initialisers take its path: members are built in the
    // order they are declared.
    QTemporaryDir dir;
    DataDirectory data{dir.path()};
    ProgramSettings settings{dir.filePath(u"cifernok.conf"_s)};
    // The morning after the report's day. The times expected in the report are counted from this
    // 10:00:00.
    SimulatedTime time{QDateTime(QDate(2003, 12, 5), QTime(10, 0))};
    RandomGenerator random{20031205};
    ScriptedProcessList processes;
    LinkLog links;
    MessageLog messages;
    // Declared last so that it is destroyed first, while the services it was given still exist.
    std::unique_ptr<Form1> form;
};

TEST_F(PracticeWindowTest, NamesThePracticeSheetWhereItCoversNoControl)
{
    QLabel* title = find<QLabel>(u"PracticeTitle"_s);
    ASSERT_TRUE(title->isVisible());
    expectWholeCaption(title, u"Работа над ошибками"_s);
    // geometry() is relative to the parent, so the title is compared with the form's direct
    // children, which share its coordinates.
    for (const QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == title || !control->isVisible())
            continue;
        EXPECT_FALSE(control->geometry().intersects(title->geometry()))
            << control->objectName().toStdString();
    }
    // The rows show their own signs, the sign labels numbered from the bottom up.
    const RowOperations& operations = form->drill().drill().practiceOperations;
    EXPECT_EQ(find<QLabel>(u"Label3_0"_s)->text(), signText(operations[0]));
    // Row 1, the second from the top, has its sign in Label3_9, not in Label3_1.
    EXPECT_EQ(find<QLabel>(u"Label3_9"_s)->text(), signText(operations[1]));
}

// Walks the whole way: the hidden area fills in the answers, the button submits them, and the
// simulated clock brings the next sheet.
TEST_F(PracticeWindowTest, FilledInThroughTheHiddenAreaItGivesWayToTheAddition)
{
    QTest::mouseClick(find(u"Label11"_s), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(find<QLineEdit>(u"Text1_0"_s)->text().isEmpty());
    QTest::mouseClick(find(u"Command1"_s), Qt::LeftButton);
    // The sentence is 29 characters long, so whatever the label says after it is left out of the
    // comparison.
    EXPECT_EQ(find<QLabel>(u"Label5"_s)->text().left(29), u"Все примеры решены правильно."_s);
    time.advance(6000);
    EXPECT_FALSE(find(u"PracticeTitle"_s)->isVisible());
    // The practice rows had signs of their own, so each label must have been set back to plus.
    for (int r = 0; r < kSheetRows; ++r)
        EXPECT_EQ(find<QLabel>(u"Label3_"_s + QString::number(r))->text(), u"+"_s);
    EXPECT_EQ(QApplication::focusWidget(), find(u"Text1_0"_s));
}

// The teacher's assignment for this child waits in the assignments folder,
// in the practice sheet's place.
class AssignmentWindowTest : public PracticeWindowTest
{
protected:
    void SetUp() override
    {
        // The base class checks this too, but only after the folder has been used here.
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.filePath(u"Задания"_s);
        ASSERT_TRUE(QDir().mkpath(folder));
        // The file bears the child's name, the same that is put into the settings below.
        writeFileBytes(folder + u"/Маша.ini"_s, "[assignment]\nid=a1\nname=Маша\n"
                                                "kinds=ошибка при переносе\ncount=10\n");
        ASSERT_TRUE(settings.setChildName(u"Маша"_s));
        ASSERT_TRUE(settings.setAssignmentsFolder(folder));
        // Comes last because it builds and loads the form, which must find the assignment and the
        // settings in place.
        PracticeWindowTest::SetUp();
    }
};

TEST_F(AssignmentWindowTest, TitlesItsSheetAsTheTeachersUntilItIsDone)
{
    QLabel* title = find<QLabel>(u"PracticeTitle"_s);
    ASSERT_TRUE(title->isVisible());
    expectWholeCaption(title, u"Задание учителя"_s);
    QTest::mouseClick(find(u"Label11"_s), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(find(u"Command1"_s), Qt::LeftButton);
    time.advance(6000);
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(find<QLabel>(u"Label3_0"_s)->text(), u"+"_s);
    // The report is kept in Windows-1251, so its bytes are decoded before the search. The clock
    // started at 10:00:00 and was moved by 6000 ms, hence 10:00:06.
    EXPECT_TRUE(fromWindows1251(fileBytes(data.reportPath()))
                    .contains(u"Задание учителя выполнено в 10:00:06"_s));
}

TEST_F(MainWindowTest, ShowsNoPracticeTitleWithoutThePractice)
{
    // The title widget is there without the practice too, only hidden.
    EXPECT_FALSE(find(u"PracticeTitle"_s)->isVisible());
}

} // namespace
} // namespace cifernok
