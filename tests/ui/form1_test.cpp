// SPDX-License-Identifier: GPL-3.0-or-later

#include "caption_check.h"
#include "main_window_fixture.h"
#include "plain_text_check.h"
#include "platform/text_file.h"
#include "records/progress_file.h"
#include "ui/frame/twips.h"

#include "support/case_names.h"
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace cifernok {
namespace {

using test::PrintTo;

using namespace Qt::Literals::StringLiterals;

// One control and the place the design gives it.
struct Placement
{
    const char16_t* name;
    int left, top, width, height; // twips, within the control's container
};

// The parameter comes through WithParamInterface because MainWindowTest already brings
// testing::Test; TestWithParam would bring in a second one.
class MainWindowLayout : public MainWindowTest, public ::testing::WithParamInterface<Placement>
{
};

TEST_P(MainWindowLayout, PlacesTheControlAsDesigned)
{
    const Placement& p = GetParam();
    const QWidget* widget = find(QString::fromUtf16(p.name));
    ASSERT_NE(widget, nullptr);
    // The table stays in the design's units and twipsRect turns them into pixels. geometry() is
    // relative to the parent, so a control in a frame is listed with its offset inside that frame.
    EXPECT_EQ(widget->geometry(), twipsRect(p.left, p.top, p.width, p.height))
        << QString::fromUtf16(p.name).toStdString();
}

// The numbers are uneven on purpose and must not be smoothed out: Text1_0 and Text1_3 start at
// 2445, Text1_1 and Text1_9 at 2430. The sign labels run against the rows: Label3_9 at 600 belongs
// to the second row and Label3_1 at 3480 to the last, while Text1_1 is in the second row.
INSTANTIATE_TEST_SUITE_P(
    Controls, MainWindowLayout,
    ::testing::Values(
        Placement{u"Label2_0", 1500, 240, 735, 255}, Placement{u"Label2_9", 1500, 3480, 735, 255},
        Placement{u"Label3_0", 1350, 240, 135, 255}, Placement{u"Label3_9", 1350, 600, 135, 255},
        Placement{u"Label3_1", 1350, 3480, 135, 255}, Placement{u"Label4_8", 2280, 960, 135, 255},
        Placement{u"Text1_0", 2445, 225, 1400, 290}, Placement{u"Text1_1", 2430, 585, 1400, 290},
        Placement{u"Text1_3", 2445, 1320, 1400, 290}, Placement{u"Text1_9", 2430, 3465, 1400, 290},
        Placement{u"Command1", 150, 3990, 2835, 375}, Placement{u"Command2", 3165, 3990, 1305, 375},
        Placement{u"Command3", 4650, 3990, 2640, 375}, Placement{u"Label7", 1065, 975, 2025, 630},
        Placement{u"Label8", 375, 1740, 3375, 1620}, Placement{u"Label11", 7185, 2550, 60, 60},
        Placement{u"Frame1", 4020, 150, 3180, 915}, Placement{u"Frame4", 4020, 2640, 3180, 1155},
        Placement{u"Text11", 45, 585, 2940, 240}, Placement{u"Label14", 2190, 210, 855, 255},
        Placement{u"Label5", 60, 180, 3075, 600}, Placement{u"Label10", 480, 555, 2055, 210},
        Placement{u"Label19", 1215, 420, 1530, 255}, Placement{u"Label18", 1530, 855, 1410, 255}));

TEST_F(MainWindowTest, TheFirstOperandLabelReadsAnElevenCharacterDividendWhole)
{
    const QLabel* label = find<QLabel>(u"Label1_0"_s);
    // Widened to the left only; its right edge, where the numbers align, stays.
    EXPECT_EQ(label->geometry().right(), twipsRect(210, 240, 1080, 255).right());
    // The top is held to the designed rectangle as the right edge is; the left edge and the width
    // are left free.
    EXPECT_EQ(label->geometry().top(), twipsRect(210, 240, 1080, 255).top());
    // The text has eleven characters. It is measured in the label's own font against the room
    // inside its margins, so a change of font is caught as well as a change of width.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(u"159999,9999"_s),
              label->contentsRect().width());
}

TEST_F(MainWindowTest, IsAFixedWindowWithTheProgramsCaption)
{
    EXPECT_EQ(form->windowTitle(), u"Цифернок ver. 2.2"_s);
    EXPECT_EQ(form->size(), QSize(494, 300));
    // Equal least and greatest sizes are what keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
}

struct Caption
{
    const char16_t* name;
    const char16_t* text;
};

// Takes the parameter beside the fixture, as MainWindowLayout does.
class MainWindowCaptions : public MainWindowTest, public ::testing::WithParamInterface<Caption>
{
};

// Every caption stands as designed and fits its control: on one line where
// the control has room for one, wrapped within its height otherwise.
TEST_P(MainWindowCaptions, ShowTheirTextWhole)
{
    expectWholeCaption(find(QString::fromUtf16(GetParam().name)),
                       QString::fromUtf16(GetParam().text));
}

// The spaces around the caption of Command3 belong to it. Label11, the hidden area, must have no
// text at all, or it would show.
INSTANTIATE_TEST_SUITE_P(
    Texts, MainWindowCaptions,
    ::testing::Values(
        Caption{u"Command1", u"Сдать примеры на проверку"}, Caption{u"Command2", u"Отчёт"},
        Caption{u"Command3", u" Восстановить забытый пароль "}, Caption{u"Label7", u"Жди..."},
        Caption{u"Label8", u"Я подбираю для тебя примеры."},
        Caption{u"Label12", u"Вместо того, чтобы играть ты ковыряешься с примерами уже"},
        Caption{u"Label13", u"Решай быстрее, а то уже"},
        Caption{u"Label9", u"Все примеры были решены до конца последний раз"},
        Caption{u"Label10", u"ни разу не решены"},
        Caption{u"Label17", u"Другие учебные программы Вы найдёте на"},
        Caption{u"Label6", u"Отзывы и свои предложения присылайте на"},
        Caption{u"Label18", u"mail@example.org"}, Caption{u"Label19", u"www.example.org"},
        Caption{u"Label3_5", u"+"}, Caption{u"Label4_5", u"="}, Caption{u"Label11", u""}));

TEST_F(MainWindowTest, StartsInItsDesignedState)
{
    EXPECT_FALSE(find(u"Label7"_s)->isVisible());
    EXPECT_FALSE(find(u"Label8"_s)->isVisible());
    // isVisible() is true only in a window that is shown, so this line also gives the two checks
    // above their meaning: those labels are hidden by themselves, not by a hidden form.
    EXPECT_TRUE(find(u"Label9"_s)->isVisible());
    EXPECT_EQ(find<QLabel>(u"Label5"_s)->text(), QString());
    EXPECT_EQ(find(u"Command3"_s)->toolTip(),
              u"Система восстановления забытого пароля в данной версии программы не работает"_s);
    EXPECT_EQ(find(u"Label19"_s)->toolTip(), u"Автор программы"_s);
    EXPECT_EQ(find(u"Label19"_s)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(find(u"Label18"_s)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(find<QLineEdit>(u"Text11"_s)->isReadOnly());
    EXPECT_EQ(find<QGroupBox>(u"Frame3"_s)->title(), QString());
    // QFontInfo tells the font really used, not the one asked for, so this fails on a machine
    // where Liberation Sans is not installed and another is put in its place.
    EXPECT_EQ(QFontInfo(find(u"Label1_0"_s)->font()).family(), u"Liberation Sans"_s);
    // A label draws its text in the WindowText colour of its palette.
    EXPECT_EQ(find(u"Label7"_s)->palette().color(QPalette::WindowText), QColor(255, 0, 255));
    EXPECT_EQ(find(u"Label14"_s)->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    EXPECT_EQ(find(u"Label18"_s)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    for (int r = 0; r < 10; ++r) {
        const QString row = QString::number(r);
        EXPECT_EQ(find<QLineEdit>(u"Text1_"_s + row)->text(), QString());
        EXPECT_TRUE(find(u"Text1_"_s + row)->isVisible());
    }
}

// The operands are shown with a comma, while the answers filled in through the hidden area have a
// point: 12,5 + 100 gives 112.5 in a test below.
TEST_F(MainWindowTest, ShowsTheAdditionSheetWithTheRegionalComma)
{
    EXPECT_EQ(find<QLabel>(u"Label1_0"_s)->text(), u"12,5"_s);
    EXPECT_EQ(find<QLabel>(u"Label2_0"_s)->text(), u"100"_s);
    EXPECT_EQ(find<QLabel>(u"Label1_9"_s)->text(), u"125"_s);
}

TEST_F(MainWindowTest, TheSixTimersAreSetAsDesigned)
{
    using T = DrillController::Timer;
    // Intervals are in milliseconds. Three timers run from the start; Blink, Hold and Farewell
    // have their intervals set but stay off until the drill turns them on.
    const struct
    {
        T timer;
        int interval;
        bool enabled;
    } expected[] = {{T::Elapsed, 250, true},     {T::TimeOfDay, 250, true},
                    {T::Blink, 200, false},      {T::Hold, 4000, false},
                    {T::Farewell, 10000, false}, {T::CalculatorWatch, 1000, true}};
    for (const auto& e : expected) {
        EXPECT_EQ(form->drill().timer(e.timer).interval(), e.interval);
        EXPECT_EQ(form->drill().timer(e.timer).isEnabled(), e.enabled);
    }
}

// Counts the repaints a control asks for.
class UpdateCounter : public QObject
{
public:
    // Counting starts here, so paints still pending from before must be worked off first. The
    // counter has no parent and can live on the stack: Qt drops an event filter when it is
    // destroyed.
    explicit UpdateCounter(QWidget* watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Counts the paint events that arrive. Qt may join several requests into one event, so
        // zero is the telling result, not the exact number.
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the control, which is still painted as usual.
        return false;
    }
};

TEST_F(MainWindowTest, ATickRepaintsOnlyTheControlWhoseTextChanged)
{
    form->show();
    // Stops half a second before the time of day turns to 10:00:02. The elapsed time, 1.5 s,
    // already rounds to 2 and still does so at 2.25 s, after the three ticks.
    time.advance(1500);
    // Works off the paints due from showing the form and from the first ticks, before the counters
    // are installed.
    QCoreApplication::processEvents();
    auto* elapsed = find<QLineEdit>(u"Text11"_s);
    // Setting the text of a QLineEdit drops its selection, even when the text is the same. A
    // selection that survives shows that the box was not written to.
    elapsed->selectAll();
    const QString selected = elapsed->selectedText();
    UpdateCounter elapsedPaints(elapsed);
    UpdateCounter verdictPaints(find(u"Label5"_s));
    UpdateCounter firstRowPaints(find(u"Label1_0"_s));

    // Three ticks of both clocks: the time of day turns at 10:00:02, the
    // elapsed time, rounded to whole seconds, only at 2.5 s.
    for (int tick = 0; tick < 3; ++tick) {
        time.advance(250);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(elapsed->selectedText(), selected) << "the selection outlived three ticks";
    EXPECT_EQ(verdictPaints.paints, 0);
    EXPECT_EQ(firstRowPaints.paints, 0);
    // Shows that the ticks did arrive; without it the zero counts would also pass with a clock
    // that stands still.
    EXPECT_EQ(find<QLabel>(u"Label14"_s)->text(), u"10:00:02"_s);
}

TEST_F(MainWindowTest, TabGoesThroughTheAnswersThenTheButtons)
{
    EXPECT_EQ(focusName(), u"Text1_0"_s);
    QStringList visited;
    // Nine more rows and four controls make 13 presses. Text11 is read-only but still has its
    // place in the order, between the first two buttons.
    for (int i = 0; i < 13; ++i) {
        // Each key goes to whatever has the focus by then, so one wrong step shows in all that
        // follow.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusName();
    }
    EXPECT_EQ(visited,
              (QStringList{u"Text1_1"_s, u"Text1_2"_s, u"Text1_3"_s, u"Text1_4"_s, u"Text1_5"_s,
                           u"Text1_6"_s, u"Text1_7"_s, u"Text1_8"_s, u"Text1_9"_s, u"Command1"_s,
                           u"Text11"_s, u"Command2"_s, u"Command3"_s}));
}

TEST_F(MainWindowTest, TenEntersWalkDownAndBackToTheFirstRow)
{
    QStringList visited;
    // The tenth press, made in the last row, wraps round to the first.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited << focusName();
    }
    EXPECT_EQ(visited,
              (QStringList{u"Text1_1"_s, u"Text1_2"_s, u"Text1_3"_s, u"Text1_4"_s, u"Text1_5"_s,
                           u"Text1_6"_s, u"Text1_7"_s, u"Text1_8"_s, u"Text1_9"_s, u"Text1_0"_s}));
    EXPECT_EQ(find<QLineEdit>(u"Text1_0"_s)->text(), QString()) << "Enter is not typed";
}

class EnterInARow : public MainWindowTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(EnterInARow, MovesTheFocusToTheRowBelowAndFromTheLastToTheFirst)
{
    const int row = GetParam();
    QWidget* box = find(u"Text1_"_s + QString::number(row));
    // The row is reached by a click, not by earlier Enters, so each row is tested by itself.
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), box);
    // Qt reports the main Enter as Key_Return and the keypad's as Key_Enter; even rows try the one
    // and odd rows the other.
    QTest::keyClick(box, row % 2 ? Qt::Key_Enter : Qt::Key_Return);
    // Row 3 leads to 4, and row 9 to (9 + 1) % 10 = 0.
    EXPECT_EQ(focusName(), u"Text1_"_s + QString::number((row + 1) % 10));
}

// The end of the range is left out, so the rows are 0 to 9.
INSTANTIATE_TEST_SUITE_P(Rows, EnterInARow, ::testing::Range(0, 10));

TEST_F(MainWindowTest, EnterAfterAClickGoesOnBelowTheClickedRowNotBelowThePreviousEnter)
{
    // Two Enters bring the focus to row 2. If the form counted presses, the next would lead to row
    // 3 even after the click on row 6; going by the focus it leads to row 7.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    ASSERT_EQ(focusName(), u"Text1_2"_s);
    QWidget* row6 = find(u"Text1_6"_s);
    QTest::mouseClick(row6, Qt::LeftButton);
    ASSERT_EQ(focusName(), u"Text1_6"_s);
    QTest::keyClick(row6, Qt::Key_Return);
    EXPECT_EQ(focusName(), u"Text1_7"_s);
    // The same upwards: after a click on row 3 the next is row 4, though the last Enter ended in
    // row 7.
    QTest::mouseClick(find(u"Text1_3"_s), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusName(), u"Text1_4"_s);
}

TEST_F(MainWindowTest, OnTheNextSheetTheFirstEnterGoesToTheSecondRow)
{
    // Leaves the focus in row 4, so a place remembered from this sheet would send the first Enter
    // of the next one to row 5.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(focusName(), u"Text1_4"_s);
    // Fills in right answers, then submits them, which is what leads on to the subtraction.
    QTest::mouseClick(find(u"Label11"_s), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(find(u"Command1"_s), Qt::LeftButton);
    // 200 - 100 in every row of the subtraction sheet.
    for (int row = 0; row < 10; ++row)
        random.push({0.5f, 0.25f});
    // The numbers for the ten rows must be queued before this, because the subtraction sheet is
    // drawn while the time advances.
    time.advance(6000);
    ASSERT_EQ(form->drill().drill().stage, Stage::Subtraction);
    ASSERT_EQ(focusName(), u"Text1_0"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusName(), u"Text1_1"_s);
}

TEST_F(MainWindowTest, TypedAnswersReachTheDrill)
{
    // No Enter follows: the drill has the answer from the typing alone, with the comma kept as
    // typed.
    QTest::keyClicks(find(u"Text1_4"_s), u"62,5"_s);
    EXPECT_EQ(form->drill().view().sheet.rows[4].answer, u"62,5"_s);
}

TEST_F(MainWindowTest, AClickInsideTheHiddenAreaFillsInTheSheet)
{
    QWidget* area = find(u"Label11"_s);
    // Subtracting (2, -2) gives a point 2 pixels left of the area and 2 below its top edge. The
    // click goes to the form itself, since nothing of the area lies there.
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, area->geometry().topLeft() - QPoint(2, -2));
    EXPECT_EQ(find<QLineEdit>(u"Text1_0"_s)->text(), QString()) << "beside the area";

    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(2, 2));
    // 12,5 + 100 in the first row and 125 + 100 in the last.
    EXPECT_EQ(find<QLineEdit>(u"Text1_0"_s)->text(), u"112.5"_s);
    EXPECT_EQ(find<QLineEdit>(u"Text1_9"_s)->text(), u"225"_s);
    // The drill must hold the answer too, not just the box, as it is the drill that checks the
    // sheet.
    EXPECT_EQ(form->drill().view().sheet.rows[0].answer, u"112.5"_s);
}

TEST_F(MainWindowTest, LinksShareOneOpenerAndOpenEveryClick)
{
    QTest::mouseClick(find(u"Label19"_s), Qt::LeftButton);
    QTest::mouseClick(find(u"Label18"_s), Qt::LeftButton);
    // The first link again, as a repeated address must open as well.
    QTest::mouseClick(find(u"Label19"_s), Qt::LeftButton);
    // The factory is asked for an opener once, and all three clicks go through it.
    EXPECT_EQ(links.openersMade, 1);
    EXPECT_EQ(links.opened, (std::vector<QUrl>{QUrl(u"http://www.example.org"_s),
                                               QUrl(u"mailto:mail@example.org"_s),
                                               QUrl(u"http://www.example.org"_s)}));
}

TEST_F(MainWindowTest, ALinkThatCannotBeOpenedIsReportedAndTheDrillGoesOn)
{
    // Makes the opener report a failure from here on.
    links.failing = true;
    QTest::mouseClick(find(u"Label18"_s), Qt::LeftButton);
    EXPECT_EQ(messages.told, QStringList{u"Не удалось открыть адрес mailto:mail@example.org"_s});
    // The clock still runs and, below, typing still reaches the drill, so the message has stopped
    // neither.
    EXPECT_TRUE(form->drill().timer(DrillController::Timer::Elapsed).isEnabled());
    QTest::keyClicks(find(u"Text1_0"_s), u"1"_s);
    EXPECT_EQ(form->drill().view().sheet.rows[0].answer, u"1"_s);
}

TEST_F(MainWindowTest, TheReportButtonOpensOneReportWindowAndBringsItBack)
{
    QTest::mouseClick(find(u"Command2"_s), Qt::LeftButton);
    // The second click must bring back the window of the first, not make another.
    QTest::mouseClick(find(u"Command2"_s), Qt::LeftButton);
    // The report is a window of its own but still a child of the form, so it is found from there.
    const QList<QWidget*> reports = form->findChildren<QWidget*>(u"Form2"_s);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0]->isVisible());
    EXPECT_TRUE(reports[0]->isWindow());
    EXPECT_EQ(reports[0]->windowTitle(), u"Отчёт решения примеров"_s);
    EXPECT_TRUE(form->isEnabled()) << "the report window does not block";
}

// Enter and Space press the button that has the focus, as a click would.
struct ButtonKey
{
    const char* name;
    const char16_t* button;
    Qt::Key key;
};

class MainWindowButtonKeys : public MainWindowTest, public ::testing::WithParamInterface<ButtonKey>
{
};

TEST_P(MainWindowButtonKeys, PressTheFocusedButton)
{
    const QString name = QString::fromUtf16(GetParam().button);
    QWidget* button = find(name);
    // The key is sent straight to the button, so the focus is set and checked first to match what
    // a user would do.
    button->setFocus();
    ASSERT_EQ(focusName(), name);
    QTest::keyClick(button, GetParam().key);
    // The two buttons show their work in different places: submitting leaves a verdict, the other
    // opens the report window. The sheet is still blank here, and a blank sheet gets a verdict
    // too.
    if (name == u"Command1"_s) {
        EXPECT_EQ(form->drill().view().verdictText.isEmpty(), false) << "the sheet was checked";
    } else {
        const QWidget* report = form->findChild<QWidget*>(u"Form2"_s);
        ASSERT_NE(report, nullptr) << "the report window opened";
        EXPECT_TRUE(report->isVisible());
    }
}

// Both Enter keys and Space are tried on each button, since a toolkit's button does not have to
// answer to all three.
INSTANTIATE_TEST_SUITE_P(
    EnterAndSpace, MainWindowButtonKeys,
    ::testing::Values(ButtonKey{"SubmitByReturn", u"Command1", Qt::Key_Return},
                      ButtonKey{"SubmitByKeypadEnter", u"Command1", Qt::Key_Enter},
                      ButtonKey{"SubmitBySpace", u"Command1", Qt::Key_Space},
                      ButtonKey{"ReportByReturn", u"Command2", Qt::Key_Return},
                      ButtonKey{"ReportByKeypadEnter", u"Command2", Qt::Key_Enter},
                      ButtonKey{"ReportBySpace", u"Command2", Qt::Key_Space}),
    test::byName);

TEST_F(MainWindowTest, NoLabelTakesItsTextForMarkup)
{
    expectEveryLabelPlain(form.get());
}

// A progress record edited to dress the date up: the window shows what the
// file holds, tags and all.
class MainWindowOverAnEditedRecord : public MainWindowTest
{
protected:
    static QString dressedDate()
    {
        return u"<b><font color=green size=6>5 декабря 2003</font></b>"_s;
    }
    void SetUp() override
    {
        // The quotes are put round the date by hand, which gives the line two quoted fields, the
        // dressed-up date and the password. It is written before the base SetUp, so that the form
        // finds it when it starts.
        ASSERT_TRUE(rewriteLines(DataDirectory(dataDir.path()).progressPath(),
                                 {u'"' + dressedDate() + u"\",\"secret\""_s}));
        MainWindowTest::SetUp();
    }
};

// A first field that is no date text makes the record damaged: the window
// shows none of it, and its label would show markup as text anyway.
TEST_F(MainWindowOverAnEditedRecord, ShowsNothingOfTheDateFieldAsMarkup)
{
    auto* date = find<QLabel>(u"Label10"_s);
    // The whole field is given up for the text of a record never solved, not just stripped of its
    // tags.
    EXPECT_EQ(date->text(), neverSolvedText());
    // Plain format is the second guard: a QLabel left to detect the format by itself would render
    // tags.
    EXPECT_EQ(date->textFormat(), Qt::PlainText);
}

TEST_F(MainWindowTest, ThePasswordRecoveryButtonDoesNothing)
{
    // The count takes in hidden windows too, so a dialog that was made but not shown would also be
    // noticed.
    const int windows = QApplication::topLevelWidgets().size();
    QTest::mouseClick(find(u"Command3"_s), Qt::LeftButton);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    // The first operand is the same as at the start, so the click has not brought a new sheet
    // either.
    EXPECT_EQ(find<QLabel>(u"Label1_0"_s)->text(), u"12,5"_s);
}

} // namespace
} // namespace cifernok
