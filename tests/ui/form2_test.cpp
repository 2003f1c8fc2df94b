// SPDX-License-Identifier: GPL-3.0-or-later

#include "caption_check.h"
#include "focus_check.h"
#include "main_window_fixture.h"
#include "plain_text_check.h"
#include "platform/text_file.h"
#include "records/progress_file.h"
#include "records/report_log.h"
#include "support/file_bytes.h"
#include "ui/frame/report_view.h"
#include "ui/frame/twips.h"
#include "ui/parent/summary_view.h"
#include "ui/parent/summary_window.h"
#include "ui/windows/form2.h"
#include "ui/windows/form3.h"

#include "support/case_names.h"
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <cerrno>
#include <cstring>

namespace cifernok {
namespace {

using test::PrintTo;

using namespace Qt::Literals::StringLiterals;

// Drives the report window through real clicks and key events over a temporary data directory,
// then compares its controls, the recorded messages and the bytes of the two files behind it.
// SetUp stores a known password before the main window is built. open() then presses the main
// window's button and hands back the report window still locked, and openReport() goes on through
// the password check. The tests share the fixture's simulated clock, which moves only when they
// advance it, so whole records can be compared to the second. Anything that changes a file has to
// come before the step that reads it.
const QString kRecord = u"\"ни разу не решены\",\"secret\""_s;
const QString kWrongPassword = u"Введён неверный пароль"_s;
// The texts are joined by plain concatenation and compared whole, so the leading line end and the
// two at the end count. The report box separates lines with "\n", the file with "\r\n".
const QString kStartRecord = u"\nЗапуск программы  5 декабря 2003 г. в 10:00:00\n\n"_s;
// A report cleared at the moment the tests' clock stands still at, as the
// report box shows it and as the file holds it.
const QString kClearedRecord = u"\nОтчёт очищен  5 декабря 2003 г. в 10:00:00\n\n"_s;
// QString::replace works in place, hence the copy of the constant. It must stay below
// kClearedRecord, because these constants are initialised in the order they are written.
const QByteArray kClearedBytes = toWindows1251(QString(kClearedRecord).replace(u"\n"_s, u"\r\n"_s));

// One control and its designed rectangle. The texts are char16_t literals, and the test turns them
// into QString itself.
struct Placement
{
    // The object name by which control() looks the widget up.
    const char16_t* name;
    int left, top, width, height; // twips
    int growth = 0;               // pixels a two-line heading may grow by to hold its second line
};

// The object name of a control and the whole text it must show.
struct Caption
{
    const char16_t* name;
    const char16_t* text;
};

// Types any text, also what QTest::keyClicks cannot: letters beyond Latin-1.
void type(QWidget* box, const QString& text)
{
    // One event goes out for each UTF-16 unit. The key code says nothing, so the box has only the
    // event's text to go by. A character above U+FFFF would arrive as two halves, and an empty
    // text sends no event at all.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Leaves no about window behind for the next test, whose search through the application's
// top-level widgets would find it too.
void closeAboutWindows()
{
    // topLevelWidgets() returns a list of its own, so closing windows does not disturb the loop.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"about"_s)
            window->close();
    }
    // Deferred deletions wait for an event loop, and none runs between tests. They are carried out
    // here by hand, or a window that deletes itself on closing would outlive its test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window of a drill whose progress record holds the password
// "secret" in the older clear form, so that checking it needs no slow hash;
// the report window is opened with its "Отчёт" button.
class ReportWindowTest : public MainWindowTest
{
protected:
    // The record is written first, so the main window starts with it in place. A failed assertion
    // here keeps the test body from running.
    void SetUp() override
    {
        // The bare ASSERT_TRUE also stops this method, so no window is built over a directory
        // without its record.
        ASSERT_TRUE(rewriteLines(data().progressPath(), {kRecord}));
        MainWindowTest::SetUp();
    }
    // Runs after each test of the fixtures derived from this one; where no about window was
    // opened, the loop finds nothing.
    void TearDown() override { closeAboutWindows(); }

    // Built anew from the temporary directory's path at each call, so it can be used before the
    // main window exists, as the SetUp methods do.
    DataDirectory data() const { return DataDirectory(dataDir.path()); }

    // Presses the main window's button and returns the report window found among that window's
    // children. A window that is open already is returned as it stands, with its view and typed
    // text. After a close, go on with the pointer returned here: the earlier window may be
    // deleted.
    Form2* open()
    {
        QTest::mouseClick(find(u"Command2"_s), Qt::LeftButton);
        auto* report = form->findChild<Form2*>(u"Form2"_s);
        // EXPECT, since ASSERT needs a function returning void. After a failure the null pointer
        // goes back to the caller.
        EXPECT_NE(report, nullptr);
        return report;
    }
    // Goes through the password check by the "Ok" button and expects it to succeed. Tests of a
    // refused password call open() and type for themselves, because here a refusal counts as a
    // failure.
    Form2* openReport(const QString& password = u"secret"_s)
    {
        Form2* report = open();
        type(control<QLineEdit>(report, u"Text4"_s), password);
        QTest::mouseClick(control(report, u"Command5"_s), Qt::LeftButton);
        EXPECT_EQ(report->view(), Form2::View::Report);
        return report;
    }
    // Searches below the report window only. The main window has a Command1 and a Command2 of its
    // own that do other things, and the summary window, a child of this one, has its own Text1.
    // Naming the type narrows the search where a name is not enough. A missing control is reported
    // and returned as null.
    template <typename T = QWidget> static T* control(const Form2* report, const QString& name)
    {
        T* widget = report->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // What the report box holds, which is what the window says it shows.
    static QString reportText(const Form2* report)
    {
        // Works in every view, since a hidden box can still be read: the locked view is checked
        // this way for holding no text. The second look, through shownReportText(), keeps the
        // window's own account in step with the box.
        const QString text = control<ReportView>(report, u"Text1"_s)->text();
        EXPECT_EQ(report->shownReportText(), text);
        return text;
    }
};

class ReportWindowLayout : public ReportWindowTest, public ::testing::WithParamInterface<Placement>
{
};

// Position and width must match exactly, while the height may lie between the designed one and
// that plus the growth. With a growth of 2, a heading may be 0, 1 or 2 pixels taller; with the
// default 0, its height is exact too.
TEST_P(ReportWindowLayout, PlacesTheControlAsDesigned)
{
    const Placement& p = GetParam();
    // The locked view is enough for all controls, as a hidden widget keeps its geometry.
    const QWidget* widget = control(open(), QString::fromUtf16(p.name));
    // control() reports a missing widget but goes on, so the test has to stop here before it uses
    // the pointer.
    ASSERT_NE(widget, nullptr);
    const QRect designed = twipsRect(p.left, p.top, p.width, p.height);
    EXPECT_EQ(widget->pos(), designed.topLeft()) << QString::fromUtf16(p.name).toStdString();
    EXPECT_EQ(widget->width(), designed.width()) << QString::fromUtf16(p.name).toStdString();
    EXPECT_GE(widget->height(), designed.height()) << QString::fromUtf16(p.name).toStdString();
    EXPECT_LE(widget->height(), designed.height() + p.growth)
        << QString::fromUtf16(p.name).toStdString();
}

// Some rectangles overlap on purpose, because their controls belong to different views. Text1
// reaches from 540 to 540 + 4380 = 4920 twips, while Text4 begins at 4710 and Text3 at 4530. A
// control moved here must be checked against those shown together with it, not against the whole
// list.
INSTANTIATE_TEST_SUITE_P(
    Controls, ReportWindowLayout,
    ::testing::Values(
        Placement{u"Text4", 1905, 4710, 2070, 315}, Placement{u"Command5", 4065, 4725, 420, 315},
        Placement{u"Command2", 2625, 5460, 1575, 375}, Placement{u"Command1", 735, 5460, 1575, 375},
        Placement{u"Label2", 165, 60, 2490, 435}, Placement{u"Text1", 165, 540, 6420, 4380},
        Placement{u"Label3", 2835, 60, 1380, 375, 2}, Placement{u"Label4", 4695, 60, 1170, 375, 2},
        Placement{u"Text3", 195, 4530, 2070, 315}, Placement{u"Label5", 330, 4245, 1935, 225},
        Placement{u"Command4", 210, 5010, 2025, 345}, Placement{u"Label6", 2010, 4395, 1935, 225},
        Placement{u"Label1", 4740, 4965, 1170, 375, 2},
        Placement{u"Label7", 2880, 4965, 1380, 375, 2}, Placement{u"Label8", 210, 4965, 2490, 435},
        Placement{u"Command3", 4515, 5460, 1575, 375},
        Placement{u"Command6", 5925, 120, 660, 255}));

class ReportWindowCaptions : public ReportWindowTest, public ::testing::WithParamInterface<Caption>
{
};

// Every caption stands as designed and fits its control: the headings
// wrapped within their height, the rest on one line.
TEST_P(ReportWindowCaptions, ShowTheirTextWhole)
{
    // Taken in the locked view as well, so captions that are hidden at that moment are measured
    // too.
    expectWholeCaption(control(open(), QString::fromUtf16(GetParam().name)),
                       QString::fromUtf16(GetParam().text));
}

// The headings above and below the report are pairs with equal texts: Label2 with Label8, Label3
// with Label7, and Label4 with Label1.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReportWindowCaptions,
    ::testing::Values(
        Caption{u"Command5", u"Ok"}, Caption{u"Command2", u"Очистить отчёт"},
        Caption{u"Command1", u"Смена пароля"},
        Caption{u"Label2", u"Пример, при решении которого была допущена ошибка"},
        Caption{u"Label3", u"Ответ, который был дан"}, Caption{u"Label4", u"Правильный ответ"},
        Caption{u"Label5", u"Введите новый пароль"}, Caption{u"Command4", u"Сменить пароль"},
        Caption{u"Label6", u"Введите пароль доступа"}, Caption{u"Label1", u"Правильный ответ"},
        Caption{u"Label7", u"Ответ, который был дан"},
        Caption{u"Label8", u"Пример, при решении которого была допущена ошибка"},
        Caption{u"Command3", u"Автор"}, Caption{u"Command6", u"Сводка"}));

TEST_F(ReportWindowTest, IsAFixedCentredWindowBesideAMainWindowThatGoesOn)
{
    const Form2* report = open();
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(report->isWindow());
    EXPECT_EQ(report->windowTitle(), u"Отчёт решения примеров"_s);
    EXPECT_EQ(report->size(), QSize(451, 403));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(report->minimumSize(), report->maximumSize());
    EXPECT_TRUE(report->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(report->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(report->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QPoint centre = report->screen()->availableGeometry().center();
    // geometry() leaves out the frame, so the centre may be off a little. The horizontal and
    // vertical distances are added: 3 across and 5 down make 8 and still pass.
    EXPECT_LE((report->geometry().center() - centre).manhattanLength(), 8) << "the frame aside";

    // Three signs that the main window stays usable: it is not blocked, its clock label changes
    // after two simulated seconds, and a digit typed into its first answer box reaches the drill.
    EXPECT_EQ(report->windowModality(), Qt::NonModal);
    EXPECT_TRUE(form->isEnabled());
    const QString before = find<QLabel>(u"Label14"_s)->text();
    time.advance(2000);
    EXPECT_NE(find<QLabel>(u"Label14"_s)->text(), before) << "the main window's clock goes on";
    type(find(u"Text1_0"_s), u"7"_s);
    EXPECT_EQ(form->drill().view().sheet.rows[0].answer, u"7"_s);
}

TEST_F(ReportWindowTest, NoLabelTakesItsTextForMarkup)
{
    // A QLabel left to its default guesses the format from the text, so something that looks like
    // a tag would be drawn as markup instead of being shown.
    expectEveryLabelPlain(open());
}

TEST_F(ReportWindowTest, WhileOpenTheReportButtonOnlyBringsItBack)
{
    Form2* report = open();
    type(control<QLineEdit>(report, u"Text4"_s), u"sec"_s);
    // The record changes, but an open window reads nothing again.
    ASSERT_TRUE(rewriteLines(data().progressPath(), {u"\"ни разу не решены\",\"other\""_s}));
    // The same pointer, one child and the half-typed text together show that the second press made
    // no new window and did not reset the old one.
    EXPECT_EQ(open(), report);
    EXPECT_EQ(form->findChildren<Form2*>().size(), 1);
    EXPECT_EQ(control<QLineEdit>(report, u"Text4"_s)->text(), u"sec"_s);
    // "sec" and "ret" make "secret", the password in the record when the window opened. Had the
    // second press read the record again, "other" would be expected and this check would fail.
    type(control<QLineEdit>(report, u"Text4"_s), u"ret"_s);
    QTest::keyClick(control(report, u"Text4"_s), Qt::Key_Return);
    EXPECT_EQ(report->view(), Form2::View::Report);
}

TEST_F(ReportWindowTest, TheAccessPasswordBoxShowsAsterisksAndTakesTwentyFive)
{
    Form2* report = open();
    auto* box = control<QLineEdit>(report, u"Text4"_s);
    EXPECT_EQ(report->focusWidget(), box);
    EXPECT_EQ(box->text(), QString());
    // Of 26 letters the last is dropped. text() gives the 25 real letters, displayText() the
    // asterisks drawn in their place.
    type(box, QString(26, u'я'));
    EXPECT_EQ(box->text(), QString(25, u'я'));
    EXPECT_EQ(box->displayText(), QString(25, u'*'));
}

// Tab passes over what the view hides or disables, in the designed order,
// but for the row of buttons, which it takes from the left as it is read.
TEST_F(ReportWindowTest, TabGoesThroughTheViewsControlsInTheDesignedOrder)
{
    Form2* report = open();
    // Sends Tab to whichever control has the focus at that step and notes where it went.
    // focusWidget() is asked of the window itself, so the result does not depend on the window
    // being active on the screen.
    auto visit = [report](int steps) {
        QStringList visited;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(report->focusWidget(), Qt::Key_Tab);
            visited << report->focusWidget()->objectName();
        }
        return visited;
    };
    // The third step comes back to the box where it began, so the round is closed. Command1 and
    // Command2 lie in between but are disabled in this view, and Tab skips them.
    EXPECT_EQ(visit(3), (QStringList{u"Command5"_s, u"Command3"_s, u"Text4"_s}));

    type(report->focusWidget(), u"secret"_s);
    QTest::keyClick(report->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(report->focusWidget()->objectName(), u"Text1"_s);
    // Five steps make the full round of the report view. The first of them also shows that the
    // report box lets Tab go on instead of keeping the key for itself.
    EXPECT_EQ(visit(5), (QStringList{u"Command6"_s, u"Command1"_s, u"Command2"_s, u"Command3"_s,
                                     u"Text1"_s}));
}

TEST_F(ReportWindowTest, TheLinkAndTheButtonsShowTheirFocus)
{
    Form2* report = open();
    type(report->focusWidget(), u"secret"_s);
    QTest::keyClick(report->focusWidget(), Qt::Key_Return);
    // The report view is needed here: Command6 is hidden in the others, and Command1 and Command2
    // are disabled there and could not take the focus.
    for (const QString& name : {u"Command6"_s, u"Command1"_s, u"Command2"_s, u"Command3"_s})
        expectFocusShown(control<QPushButton>(report, name));
}

// What each view shows, and which buttons can be pressed in it.
struct ViewCase
{
    const char* name;
    Form2::View view;
    QStringList shown;
    QStringList hidden;
    // Command1 and Command2 stay visible in every view, so what tells the views apart is whether
    // they can be pressed.
    bool reportButtonsEnabled;
    // The control that has the focus once the view is reached.
    const char16_t* focus;
};

// The three lists share no name, so a case shows one list and hides the sum of the other two.
// Command1, Command2 and Command3 are in none of them, as expectView() checks those separately. A
// new control that belongs to one view must be added to its list, or no case looks at it.
const QStringList kLockedControls{u"Text4"_s, u"Label6"_s, u"Command5"_s};
const QStringList kReportControls{u"Text1"_s,  u"Label2"_s, u"Label3"_s, u"Label4"_s,
                                  u"Label8"_s, u"Label7"_s, u"Label1"_s, u"Command6"_s};
const QStringList kChangeControls{u"Label5"_s, u"Text3"_s, u"Command4"_s};

class ReportWindowViews : public ReportWindowTest, public ::testing::WithParamInterface<ViewCase>
{
protected:
    // Takes the user's way to the view: locked, then the report, then the password change. There
    // is no shorter one, because Command1 can be pressed only while the report is shown.
    Form2* reach(Form2::View view)
    {
        if (view == Form2::View::Locked)
            return open();
        Form2* report = openReport();
        if (view == Form2::View::PasswordChange)
            QTest::mouseClick(control(report, u"Command1"_s), Qt::LeftButton);
        return report;
    }
    // Compares the whole window with the current case. isVisible() is true only while the window
    // itself is shown, so a window closed by mistake fails here as well.
    void expectView(const Form2* report) const
    {
        const ViewCase& c = GetParam();
        EXPECT_EQ(report->view(), c.view);
        for (const QString& name : c.shown)
            EXPECT_TRUE(control(report, name)->isVisible()) << name.toStdString();
        for (const QString& name : c.hidden)
            EXPECT_FALSE(control(report, name)->isVisible()) << name.toStdString();
        for (const QString& name : {u"Command1"_s, u"Command2"_s}) {
            EXPECT_TRUE(control(report, name)->isVisible()) << name.toStdString();
            EXPECT_EQ(control(report, name)->isEnabled(), c.reportButtonsEnabled)
                << name.toStdString();
        }
        EXPECT_TRUE(control(report, u"Command3"_s)->isVisible());
        EXPECT_TRUE(control(report, u"Command3"_s)->isEnabled());
    }
};

TEST_P(ReportWindowViews, ShowOnlyTheirOwnControls)
{
    const Form2* report = reach(GetParam().view);
    expectView(report);
    EXPECT_EQ(report->focusWidget()->objectName(), QString::fromUtf16(GetParam().focus));
}

TEST_P(ReportWindowViews, TheAuthorButtonShowsTheAboutWindowAndKeepsTheView)
{
    const Form2* report = reach(GetParam().view);
    QTest::mouseClick(control(report, u"Command3"_s), Qt::LeftButton);
    const QWidget* about = nullptr;
    // The about window is looked for among the top-level windows and must be visible, so one that
    // is closed but not yet deleted does not count.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"about"_s && window->isVisible())
            about = window;
    }
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowModality(), Qt::NonModal);
    // The same check as after reaching the view: the button may not hide, disable or switch
    // anything in the report window.
    expectView(report);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ReportWindowViews,
    ::testing::Values(ViewCase{"Locked", Form2::View::Locked, kLockedControls,
                               kReportControls + kChangeControls, false, u"Text4"},
                      ViewCase{"Report", Form2::View::Report, kReportControls,
                               kLockedControls + kChangeControls, true, u"Text1"},
                      ViewCase{"PasswordChange", Form2::View::PasswordChange, kChangeControls,
                               kLockedControls + kReportControls, false, u"Text3"}),
    test::byName);

TEST_F(ReportWindowTest, ClearAndPasswordChangeCannotBePressedWithoutTheReportShown)
{
    Form2* report = open();
    const QByteArray before = fileBytes(data().reportPath());
    // Presses both buttons that need the report on the screen. It is called once in the locked
    // view and once during a password change.
    auto pressBoth = [report] {
        QTest::mouseClick(control(report, u"Command2"_s), Qt::LeftButton);
        QTest::mouseClick(control(report, u"Command1"_s), Qt::LeftButton);
    };
    pressBoth();
    EXPECT_EQ(report->view(), Form2::View::Locked);

    type(control(report, u"Text4"_s), u"secret"_s);
    QTest::keyClick(control(report, u"Text4"_s), Qt::Key_Return);
    // In the report view the same button does work, which makes its silence before and after this
    // press meaningful.
    QTest::mouseClick(control(report, u"Command1"_s), Qt::LeftButton);
    ASSERT_EQ(report->view(), Form2::View::PasswordChange);
    type(control(report, u"Text3"_s), u"abc"_s);
    pressBoth();
    EXPECT_EQ(report->view(), Form2::View::PasswordChange);
    // A password change starts with an empty box, so "abc" would be gone if the disabled Command1
    // had begun another one.
    EXPECT_EQ(control<QLineEdit>(report, u"Text3"_s)->text(), u"abc"_s);
    EXPECT_EQ(fileBytes(data().reportPath()), before);
    // The box still holds the report that was read with the password, so Command2 has not emptied
    // it either.
    EXPECT_EQ(reportText(report), kStartRecord);
}

// The Ok button and Enter in the box are one and the same check.
struct Attempt
{
    const char* name;
    const char16_t* typed;
    int key; // 0 for a click on "Ok"
    bool opens;
};

class PasswordAttempts : public ReportWindowTest, public ::testing::WithParamInterface<Attempt>
{
};

// Each attempt types the text and confirms it by one of the two ways. A right password must show
// the report without a message; any other must give one message and end the window. In both
// outcomes the two files keep their bytes.
TEST_P(PasswordAttempts, OpenTheReportOrEndTheWindow)
{
    const Attempt& a = GetParam();
    Form2* report = open();
    // A wrong password deletes the window later on. The QPointer turns null at that moment, while
    // the plain pointer would be left dangling.
    QPointer<Form2> watched(report);
    const QByteArray reportBefore = fileBytes(data().reportPath());
    // Taken to show that checking a password writes nothing: even the right one leaves the record
    // in its clear form.
    const QByteArray recordBefore = fileBytes(data().progressPath());
    type(control<QLineEdit>(report, u"Text4"_s), QString::fromUtf16(a.typed));
    if (a.key == 0)
        QTest::mouseClick(control(report, u"Command5"_s), Qt::LeftButton);
    else
        QTest::keyClick(control(report, u"Text4"_s), static_cast<Qt::Key>(a.key));

    if (a.opens) {
        EXPECT_EQ(report->view(), Form2::View::Report);
        EXPECT_TRUE(report->isVisible());
        EXPECT_EQ(reportText(report), kStartRecord);
        EXPECT_EQ(messages.told, QStringList());
    } else {
        EXPECT_EQ(messages.told, QStringList{kWrongPassword});
        // A refusal first hides the window and deletes it afterwards, so it must still exist here.
        // The explicit call below then carries out the waiting deletion.
        ASSERT_FALSE(watched.isNull());
        EXPECT_FALSE(report->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(watched.isNull()) << "unloaded";
    }
    EXPECT_EQ(fileBytes(data().reportPath()), reportBefore);
    EXPECT_EQ(fileBytes(data().progressPath()), recordBefore);
}

// The comparison is exact: "Secret" fails by its case, "secret " by the blank at its end, and an
// empty box is refused like any other wrong text. The keypad's Enter has a key code of its own and
// therefore its own case.
INSTANTIATE_TEST_SUITE_P(
    OkAndEnter, PasswordAttempts,
    ::testing::Values(Attempt{"RightByOk", u"secret", 0, true},
                      Attempt{"RightByReturn", u"secret", Qt::Key_Return, true},
                      Attempt{"RightByKeypadEnter", u"secret", Qt::Key_Enter, true},
                      Attempt{"WrongByOk", u"Secret", 0, false},
                      Attempt{"WrongByReturn", u"Secret", Qt::Key_Return, false},
                      Attempt{"BlankAddedByOk", u"secret ", 0, false},
                      Attempt{"BlankAddedByReturn", u"secret ", Qt::Key_Return, false},
                      Attempt{"EmptyByOk", u"", 0, false},
                      Attempt{"EmptyByReturn", u"", Qt::Key_Return, false}),
    test::byName);

TEST_F(ReportWindowTest, AfterAWrongPasswordTheNextOpeningAsksAgainAndReadsBothFilesAnew)
{
    Form2* first = open();
    type(control<QLineEdit>(first, u"Text4"_s), u"guess"_s);
    QTest::keyClick(control(first, u"Text4"_s), Qt::Key_Return);
    ASSERT_EQ(messages.told, QStringList{kWrongPassword});
    ASSERT_FALSE(first->isVisible());

    // Both files change between the two openings. The second window must accept the new password
    // and show the added line, so nothing may be kept from the first.
    ASSERT_TRUE(rewriteLines(data().progressPath(), {u"\"ни разу не решены\",\"другой\""_s}));
    ASSERT_TRUE(ReportLog(data(), time).appendCalculatorClosed());

    Form2* second = open();
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->view(), Form2::View::Locked);
    EXPECT_EQ(control<QLineEdit>(second, u"Text4"_s)->text(), QString());
    EXPECT_EQ(second->focusWidget(), control(second, u"Text4"_s));
    // The refused window is no longer a child of the main window, or two would be counted here.
    EXPECT_EQ(form->findChildren<Form2*>().size(), 1);

    type(control<QLineEdit>(second, u"Text4"_s), u"другой"_s);
    QTest::mouseClick(control(second, u"Command5"_s), Qt::LeftButton);
    EXPECT_EQ(second->view(), Form2::View::Report);
    // The clock has not moved since the start, so the appended line bears the same 10:00:00.
    EXPECT_EQ(reportText(second), kStartRecord + u"Калькулятор закрыт в 10:00:00\n"_s);
}

// Whatever a screen reader could be told about the window's controls.
QStringList accessibleTexts(QWidget* window)
{
    // Walks through the window and all the widgets below it and gathers their accessible names,
    // values, descriptions and help, and in addition the full content of those that offer a text
    // interface. Empty strings are kept, which does no harm to a search.
    QStringList texts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren() does not return the widget it is called on, and the window has a name of its
    // own.
    widgets.append(window);
    for (QWidget* widget : widgets) {
        // A widget may have no accessible interface; a screen reader has nothing to learn from it,
        // so it is passed over.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible)
            continue;
        for (QAccessible::Text kind :
             {QAccessible::Name, QAccessible::Value, QAccessible::Description, QAccessible::Help})
            texts << accessible->text(kind);
        if (QAccessibleTextInterface* text = accessible->textInterface())
            texts << text->text(0, text->characterCount());
    }
    return texts;
}

TEST_F(ReportWindowTest, TheLockedViewHoldsNothingOfTheReport)
{
    // Puts a second kind of record into the report before the opening, so that both words searched
    // for below really stand in the file.
    ASSERT_TRUE(ReportLog(data(), time).appendCalculatorDetected());
    Form2* report = open();
    ASSERT_EQ(report->view(), Form2::View::Locked);
    EXPECT_EQ(reportText(report), QString());
    for (const QString& text : accessibleTexts(report)) {
        EXPECT_FALSE(text.contains(u"Запуск"_s)) << text.toStdString();
        EXPECT_FALSE(text.contains(u"калькулятор"_s)) << text.toStdString();
    }

    type(control<QLineEdit>(report, u"Text4"_s), u"secret"_s);
    QTest::mouseClick(control(report, u"Command5"_s), Qt::LeftButton);
    // The counterpart of the search above: after the password the same walk does find the report.
    // Without this, a walk that could not see the box would pass the first half too.
    EXPECT_TRUE(accessibleTexts(report).join(u'\n').contains(u"Запуск программы"_s));
}

TEST_F(ReportWindowTest, TheReportShownIsTheOneOfTheMomentThePasswordIsGiven)
{
    Form2* report = open();
    // Appended after the opening and before the password, yet expected in the box. The report is
    // thus read at the password check, unlike the password itself, which is read when the window
    // opens.
    ASSERT_TRUE(ReportLog(data(), time).appendCalculatorClosed());
    type(control<QLineEdit>(report, u"Text4"_s), u"secret"_s);
    QTest::mouseClick(control(report, u"Command5"_s), Qt::LeftButton);
    ASSERT_EQ(report->view(), Form2::View::Report);
    EXPECT_EQ(reportText(report), kStartRecord + u"Калькулятор закрыт в 10:00:00\n"_s);
}

TEST_F(ReportWindowTest, ClosingItForgetsThePasswordGiven)
{
    Form2* report = openReport();
    report->close();
    Form2* again = open();
    EXPECT_EQ(again->view(), Form2::View::Locked);
    // A new window in the locked view is not enough; the report box must be out of sight as well.
    EXPECT_FALSE(control(again, u"Text1"_s)->isVisible());
}

TEST_F(ReportWindowTest, TheMainWindowsUnloadUnloadsIt)
{
    QPointer<Form2> report = openReport();
    form->close();
    // Closing the main window only hides the report window at first. Its deletion waits for an
    // event loop, so the pointer can still be used for the next check.
    ASSERT_FALSE(report.isNull());
    EXPECT_FALSE(report->isVisible());
}

// The report window over a report filled beforehand, with two wrong answers and a note. The
// answers are chosen for their width, so that they fill the columns of the table.
class ReportContents : public ReportWindowTest
{
protected:
    void SetUp() override
    {
        // Written before the base SetUp, which adds the start record behind these entries. The
        // clock and the directory belong to the fixture and are ready by then.
        const ReportLog log(data(), time);
        ASSERT_TRUE(log.resetReport());
        // Gives the line "123456.7891: .5       246913.578     246913.5782": the sign stands in
        // column 11, the answer given starts at 22 and the right one at 37. The blank before the
        // first number is dropped.
        ASSERT_TRUE(log.appendWrongAnswer(
            {u" 123456.7891", Operation::Division, u" .5", u"246913.578", u" 246913.5782"}));
        // The widest line: the example ends in column 19, the answer of 13 characters fills 22 to
        // 34, and the right result 37 to 49, which makes 50 columns.
        ASSERT_TRUE(log.appendWrongAnswer({u" 399.999", Operation::Multiplication, u" 399.999",
                                           u"1234567890123", u" 159999.200001"}));
        ASSERT_TRUE(log.appendFastStageNote(Stage::Addition));
        ReportWindowTest::SetUp();
    }
};

TEST_F(ReportContents, AreShownAsReadFixedPitchSelectableButNotEditable)
{
    Form2* report = openReport();
    auto* box = control<ReportView>(report, u"Text1"_s);
    const QString expected = u"\n"
                             "123456.7891: .5       246913.578     246913.5782\n"
                             "399.999    * 399.999  1234567890123  159999.200001\n"
                             "\n"
                             "Одно из двух: или решал вундеркинд\n"
                             "\n"
                             "или при решении примеров на сложение\n"
                             "использовался калькулятор\n"
                             "\n"_s +
                             kStartRecord;
    EXPECT_EQ(box->text().toStdString(), expected.toStdString());
    // QFontInfo tells which font is really used, not which was asked for, so a substitute for a
    // missing font is noticed.
    EXPECT_EQ(QFontInfo(box->font()).family(), u"Liberation Mono"_s);
    EXPECT_TRUE(QFontInfo(box->font()).fixedPitch());
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(accessible, nullptr);
    // Read-only is checked twice: as the state told to a screen reader, and by keys that would
    // change an editable box.
    EXPECT_TRUE(accessible->state().readOnly);
    const QString shown = box->text();
    type(box, u"x"_s);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), shown);
    // Selecting everything must give the text with its line ends, just as the box holds it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), shown);
}

// The x of a character of the report box, in the window's coordinates.
int xOf(const ReportView* box, int line, int column)
{
    // A character's rectangle is given in the viewport, which lies inside the box, while the
    // headings are placed in the window. Both must be in the same coordinates to be compared.
    return box->viewport()->mapTo(box->window(), box->characterRect({line, column}).topLeft()).x();
}

TEST_F(ReportContents, TheColumnsStandUnderTheirHeadings)
{
    const Form2* report = openReport();
    const auto* box = control<ReportView>(report, u"Text1"_s);
    // The lower headings stand a few pixels right of the upper ones; a column
    // starts under its heading when it starts within one character of the
    // heading's left edge and before its middle.
    const int character = box->fontMetrics().horizontalAdvance(u'0');
    // The names follow the order on the screen: example, answer given, right answer. In the lower
    // row that is Label8, Label7, Label1.
    const std::array<std::array<const char16_t*, 3>, 2> headingRows{
        {{u"Label2", u"Label3", u"Label4"}, {u"Label8", u"Label7", u"Label1"}}};
    for (const auto& headings : headingRows) {
        const QRect example = control(report, QString::fromUtf16(headings[0]))->geometry();
        const QRect given = control(report, QString::fromUtf16(headings[1]))->geometry();
        const QRect right = control(report, QString::fromUtf16(headings[2]))->geometry();
        for (int line : {1, 2}) {
            // After the first blank is dropped: the example in columns 0 to 19
            // at most, the answer from 22, the right result's digits from 37.
            EXPECT_GE(xOf(box, line, 0), example.left());
            // Column 20 is the first one after the example. Its left edge may touch the heading's
            // end, and QRect::right() is the last pixel inside, hence the 1.
            EXPECT_LE(xOf(box, line, 20), example.right() + 1);
            EXPECT_GT(xOf(box, line, 22), given.left() - character);
            EXPECT_LT(xOf(box, line, 22), given.center().x());
            EXPECT_GT(xOf(box, line, 37), right.left() - character);
            EXPECT_LT(xOf(box, line, 37), right.center().x());
        }
    }
}

TEST_F(ReportContents, TheWidestLinesStandOnOneLineEach)
{
    // The exit record's line of minus signs is as wide.
    ASSERT_TRUE(ReportLog(data(), time).appendProgramExit(true));
    const Form2* report = openReport();
    const auto* box = control<ReportView>(report, u"Text1"_s);
    // 37 columns before the right result and its 13 characters. This makes sure that the test
    // really has a line of the greatest width.
    ASSERT_EQ(box->lines().length(2), 50);
    // The line end that closes the record adds no empty line of its own, so the last line is the
    // one of minus signs.
    ASSERT_EQ(box->lines().lineText(box->lines().count() - 1), QString(50, u'-'));
    EXPECT_GE(box->visibleColumns(), 50);
    EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0) << "nothing to scroll sideways";
    QCoreApplication::processEvents(); // the scroll bars show or hide once their ranges are set
    EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
    // Column 49 is the last of the fifty. Its right edge must lie within the viewport, or the
    // digit would be cut although nothing can be scrolled.
    const QRect last = box->characterRect({2, 49});
    EXPECT_LE(last.right(), box->viewport()->width());
}

TEST_F(ReportWindowTest, ARecordAppendedWhileItIsOpenWaitsForTheNextOpening)
{
    // Opened before the sheet is handed in, so the box holds the report as it was without the ten
    // answers.
    Form2* report = openReport();
    // The child hands in an empty sheet: ten wrong answers go into the report.
    QTest::mouseClick(find(u"Command1"_s), Qt::LeftButton);
    ASSERT_TRUE(fileBytes(data().reportPath()).contains(toWindows1251(u"ответ не дан")));
    EXPECT_EQ(reportText(report), kStartRecord);

    // Closed first, because the main window's button would otherwise only bring this window back
    // with its old text.
    report->close();
    time.advance(7000); // the verdict's blinking and hold, which disable "Отчёт"
    const Form2* again = openReport();
    EXPECT_EQ(reportText(again).count(u"ответ не дан"_s), 10);
}

// A link in the report's place: the drill goes on, no record goes through it,
// and the parent learns why the report is empty.
TEST_F(ReportWindowTest, AReportThatIsNoFileSaysSoInPlaceOfTheReport)
{
    const QTemporaryDir elsewhere;
    // The target lies outside the data directory and has known bytes, so a record written through
    // the link would show in it.
    const QString outside = elsewhere.filePath(u"outside.txt"_s);
    writeFileBytes(outside, "\r\n"_ba);
    ASSERT_TRUE(QFile::remove(data().reportPath()));
    ASSERT_TRUE(QFile::link(outside, data().reportPath()));
    QTest::mouseClick(find(u"Command1"_s), Qt::LeftButton); // an empty sheet handed in
    time.advance(7000);
    EXPECT_EQ(reportText(openReport()),
              u"Файл отчёта Setuplit.log не является обычным файлом: записи не ведутся.\n"_s);
    // Neither the start of the drill's records nor the opening of the report may touch the link's
    // target.
    EXPECT_EQ(fileBytes(outside), "\r\n"_ba);
}

TEST_F(ReportWindowTest, ClearingEmptiesTheBoxAndTheNextOpeningShowsTheClearing)
{
    Form2* report = openReport();
    // Set before the click: the question is asked and answered inside it, and the call returns
    // after the clearing is done.
    messages.answer = true;
    QTest::mouseClick(control(report, u"Command2"_s), Qt::LeftButton);
    // The box is empty although the file already holds the record of the clearing. That record
    // appears at the next opening, when the file is read again.
    EXPECT_EQ(reportText(report), QString());
    EXPECT_EQ(report->view(), Form2::View::Report);
    EXPECT_TRUE(control(report, u"Text1"_s)->isVisible());
    EXPECT_EQ(fileBytes(data().reportPath()), kClearedBytes);

    report->close();
    EXPECT_EQ(reportText(openReport()), kClearedRecord);

    ASSERT_TRUE(ReportLog(data(), time).appendCalculatorDetected());
    // The window opened two lines above was not kept in a variable, so it is looked up. It has to
    // be closed before the added record can be seen.
    form->findChild<Form2*>()->close();
    EXPECT_EQ(reportText(openReport()), kClearedRecord +
                                            u"\nОбнаружена попытка обмана !!! в 10:00:00\n"
                                            u"При решении примеров используется калькулятор\n\n"_s);
}

const QString kClearQuestion = u"Очистить отчёт? Восстановить его будет нельзя."_s;

// "Очистить отчёт" asks first and clears only on "Да".
class ClearingAnswers : public ReportWindowTest, public ::testing::WithParamInterface<bool>
{
};

// The question must come once for either answer. "Да" leaves an empty box and the record of the
// clearing in the file, "Нет" the old text and the same bytes as before; the report stays in view
// in both cases.
TEST_P(ClearingAnswers, ClearOnlyOnYes)
{
    Form2* report = openReport();
    const QByteArray before = fileBytes(data().reportPath());
    messages.answer = GetParam();
    QTest::mouseClick(control(report, u"Command2"_s), Qt::LeftButton);
    EXPECT_EQ(messages.asked, QStringList{kClearQuestion});
    EXPECT_EQ(messages.told, QStringList());
    EXPECT_EQ(reportText(report), GetParam() ? QString() : kStartRecord);
    EXPECT_EQ(fileBytes(data().reportPath()), GetParam() ? kClearedBytes : before);
    EXPECT_EQ(report->view(), Form2::View::Report);
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, ClearingAnswers, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

// Enter and Space press the focused button: "Ok" checks the password,
// "Очистить отчёт" asks its question.
class ReportWindowButtonKeys : public ReportWindowTest,
                               public ::testing::WithParamInterface<Qt::Key>
{
};

// Space presses a Qt push button anyway, Enter does not have to, so each key is tried on both
// buttons. "Ok" comes first, because Command2 is disabled until the report is shown.
TEST_P(ReportWindowButtonKeys, PressTheFocusedButton)
{
    Form2* report = open();
    type(control(report, u"Text4"_s), u"secret"_s);
    control(report, u"Command5"_s)->setFocus();
    QTest::keyClick(control(report, u"Command5"_s), GetParam());
    ASSERT_EQ(report->view(), Form2::View::Report);

    control(report, u"Command2"_s)->setFocus();
    QTest::keyClick(control(report, u"Command2"_s), GetParam());
    // Only the question counts here. What follows from its answer is covered by the tests of
    // clearing.
    EXPECT_EQ(messages.asked, QStringList{kClearQuestion});
}

INSTANTIATE_TEST_SUITE_P(EnterAndSpace, ReportWindowButtonKeys,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space));

TEST_F(ReportWindowTest, AReportThatCannotBeClearedStaysShownAndSaysSo)
{
    Form2* report = openReport();
    // A directory where the report was: no rewrite can take its place, even
    // for root.
    ASSERT_TRUE(QFile::remove(data().reportPath()));
    // Done after the report was read, so the box has a text to keep when the clearing fails.
    ASSERT_TRUE(QDir().mkdir(data().reportPath()));
    messages.answer = true;
    QTest::mouseClick(control(report, u"Command2"_s), Qt::LeftButton);
    EXPECT_EQ(messages.told, QStringList{u"Не удалось очистить отчёт"_s});
    // The box may be emptied only after the file has been cleared. Otherwise the parent would take
    // the report for gone while it is not.
    EXPECT_EQ(reportText(report), kStartRecord);
    EXPECT_EQ(report->view(), Form2::View::Report);
    EXPECT_TRUE(QFileInfo(data().reportPath()).isDir());
}

TEST_F(ReportWindowTest, TheNewPasswordBoxIsMaskedWithARevealToggle)
{
    Form2* report = openReport();
    QTest::mouseClick(control(report, u"Command1"_s), Qt::LeftButton);
    auto* box = control<QLineEdit>(report, u"Text3"_s);
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    type(box, QString(26, u'ж'));
    EXPECT_EQ(box->text(), QString(25, u'ж'));
    // The toggle is an action inside the box, found by a name made from the box's own.
    auto* reveal = box->findChild<QAction*>(u"Text3_reveal"_s);
    ASSERT_NE(reveal, nullptr);
    reveal->trigger();
    EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
    // In the normal mode displayText() is the text itself; while masked it would differ from it.
    EXPECT_EQ(box->displayText(), QString(25, u'ж'));
}

TEST_F(ReportWindowTest, EnterInTheNewPasswordBoxOnlyMovesToTheButton)
{
    Form2* report = openReport();
    QTest::mouseClick(control(report, u"Command1"_s), Qt::LeftButton);
    type(control(report, u"Text3"_s), u"новый"_s);
    const QByteArray record = fileBytes(data().progressPath());
    // The first Enter only moves the focus, so a password is stored by a second, separate step on
    // the button. View, messages and record must be unchanged in between.
    QTest::keyClick(control(report, u"Text3"_s), Qt::Key_Return);
    EXPECT_EQ(report->focusWidget(), control(report, u"Command4"_s));
    EXPECT_EQ(report->view(), Form2::View::PasswordChange);
    EXPECT_EQ(messages.told, QStringList());
    EXPECT_EQ(fileBytes(data().progressPath()), record);
}

TEST_F(ReportWindowTest, AChangeKeepsACompletionStoredMeanwhileAndOpensTheNextReport)
{
    Form2* report = openReport();
    QTest::mouseClick(control(report, u"Command1"_s), Qt::LeftButton);
    // Compared before anything is typed: the change does not offer the present password.
    EXPECT_EQ(control<QLineEdit>(report, u"Text3"_s)->text(), QString());
    // The main window stores a completion while the report window is open.
    ASSERT_TRUE(rewriteLines(data().progressPath(), {u"\" 5 декабря 2003 г.\",\"secret\""_s}));

    // The whole change by keyboard: Enter in the box goes to the button, Enter on the button
    // stores the password.
    type(control(report, u"Text3"_s), u"новый"_s);
    QTest::keyClick(control(report, u"Text3"_s), Qt::Key_Return);
    QTest::keyClick(control(report, u"Command4"_s), Qt::Key_Return);
    EXPECT_EQ(messages.told, QStringList{u"Новый пароль принят программой"_s});
    EXPECT_EQ(report->view(), Form2::View::Report);
    EXPECT_TRUE(control(report, u"Command1"_s)->isEnabled());
    EXPECT_TRUE(control(report, u"Command2"_s)->isEnabled());

    const ProgressRead read = readProgress(data());
    // std::get throws if the variant holds the other result, so an unreadable record must end the
    // test here.
    ASSERT_TRUE(std::holds_alternative<ProgressRecord>(read));
    const auto& record = std::get<ProgressRecord>(read);
    // The completion was written after the window had opened. It survives only because the change
    // takes the other field from the file as it is now, not from what the window read at its
    // opening.
    EXPECT_EQ(record.lastCompletion, u" 5 декабря 2003 г."_s);
    // The old record was in the clear form; a changed password is no longer stored that way, so it
    // is checked with passwordMatches() instead of by comparing texts.
    EXPECT_FALSE(record.passwordField.isClear());
    EXPECT_TRUE(passwordMatches(record.passwordField, u"новый"));

    report->close();
    Form2* again = open();
    type(control(again, u"Text4"_s), u"новый"_s);
    QTest::mouseClick(control(again, u"Command5"_s), Qt::LeftButton);
    EXPECT_EQ(again->view(), Form2::View::Report);
}

// An empty password would let anyone open the report and clear it.
TEST_F(ReportWindowTest, AnEmptyNewPasswordIsRefusedAndTheOldOneStays)
{
    Form2* report = openReport();
    QTest::mouseClick(control(report, u"Command1"_s), Qt::LeftButton);
    const QByteArray record = fileBytes(data().progressPath());
    // Tried by keyboard and then by mouse. Each try gives its own message and leaves the change
    // open, with the focus back in the box for another attempt.
    QTest::keyClick(control(report, u"Text3"_s), Qt::Key_Return);
    QTest::keyClick(control(report, u"Command4"_s), Qt::Key_Return);
    EXPECT_EQ(messages.told, QStringList{u"Введённый пароль не содержит ни одного символа"_s});
    QTest::mouseClick(control(report, u"Command4"_s), Qt::LeftButton);
    EXPECT_EQ(messages.told, QStringList(2, u"Введённый пароль не содержит ни одного символа"_s));
    EXPECT_EQ(fileBytes(data().progressPath()), record);
    EXPECT_EQ(report->view(), Form2::View::PasswordChange);
    EXPECT_FALSE(control(report, u"Command1"_s)->isEnabled());
    EXPECT_FALSE(control(report, u"Command2"_s)->isEnabled());
    EXPECT_EQ(report->focusWidget(), control(report, u"Text3"_s));

    report->close();
    Form2* again = open();
    // Nothing is typed, so this shows that the refused empty password has not become the valid
    // one. The line after next shows that the old one still is.
    QTest::mouseClick(control(again, u"Command5"_s), Qt::LeftButton);
    EXPECT_EQ(messages.told.last(), kWrongPassword);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(openReport(u"secret"_s)->view(), Form2::View::Report);
}

TEST_F(ReportWindowTest, APasswordThatCannotBeStoredIsSaidSoAndTheNextChangeStartsEmpty)
{
    Form2* report = openReport();
    QTest::mouseClick(control(report, u"Command1"_s), Qt::LeftButton);
    type(control(report, u"Text3"_s), u"новый"_s);
    // The record is lost meanwhile, so the change stores nothing and says so.
    ASSERT_TRUE(rewriteLines(data().progressPath(), {u"\"ни разу не решены\""_s}));
    const QByteArray record = fileBytes(data().progressPath());
    QTest::mouseClick(control(report, u"Command4"_s), Qt::LeftButton);
    EXPECT_EQ(messages.told, QStringList{u"Не удалось записать пароль доступа"_s});
    EXPECT_EQ(fileBytes(data().progressPath()), record);
    EXPECT_EQ(report->view(), Form2::View::PasswordChange);
    // What was typed stays after the failure, so the next press can try again without typing it
    // anew.
    EXPECT_EQ(control<QLineEdit>(report, u"Text3"_s)->text(), u"новый"_s);

    // With the record readable again, the same text is accepted by the same button. Only a
    // successful change empties the box for the next one.
    ASSERT_TRUE(rewriteLines(data().progressPath(), {kRecord}));
    QTest::mouseClick(control(report, u"Command4"_s), Qt::LeftButton);
    EXPECT_EQ(messages.told, (QStringList{u"Не удалось записать пароль доступа"_s,
                                          u"Новый пароль принят программой"_s}));
    QTest::mouseClick(control(report, u"Command1"_s), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>(report, u"Text3"_s)->text(), QString());
    EXPECT_EQ(report->focusWidget(), control(report, u"Text3"_s));
}

// A record that cannot be read guards the report against every text.
struct UnreadableRecord
{
    const char* name;
    // QByteArray() is null, while QByteArray("") is merely empty: the first removes the file, the
    // second leaves one of zero bytes.
    QByteArray bytes; // null: no progress file at all
    // Where a record has a text that might be taken for the password, the case types just that
    // text, and it must be refused.
    const char16_t* typed;
};

class UnreadableRecords : public ReportWindowTest,
                          public ::testing::WithParamInterface<UnreadableRecord>
{
};

TEST_P(UnreadableRecords, KeepTheReportLocked)
{
    // The main window is already running with a good record. The file is replaced now, before the
    // opening that will read it.
    QFile::remove(data().progressPath());
    if (!GetParam().bytes.isNull()) {
        // The file object ends with this block, which closes it and writes out its buffer before
        // the window reads the file.
        QFile file(data().progressPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().bytes);
    }
    Form2* report = open();
    EXPECT_EQ(report->view(), Form2::View::Locked);
    EXPECT_FALSE(control(report, u"Command1"_s)->isEnabled());
    type(control(report, u"Text4"_s), QString::fromUtf16(GetParam().typed));
    QTest::mouseClick(control(report, u"Command5"_s), Qt::LeftButton);
    EXPECT_EQ(messages.told, QStringList{kWrongPassword});
    EXPECT_FALSE(report->isVisible());
    // The window is closed but not yet deleted, so its view can still be asked: it never left the
    // locked one.
    EXPECT_EQ(report->view(), Form2::View::Locked);
}

INSTANTIATE_TEST_SUITE_P(
    Records, UnreadableRecords,
    ::testing::Values(UnreadableRecord{"MissingEmpty", QByteArray(), u""},
                      UnreadableRecord{"ZeroBytesEmpty", QByteArray(""), u""},
                      UnreadableRecord{"OneFieldEmpty", QByteArray("\"secret\"\r\n"), u""},
                      UnreadableRecord{"OneFieldItsText", QByteArray("\"secret\"\r\n"), u"secret"},
                      UnreadableRecord{"OneFieldOldPassword", QByteArray("\"x\"\r\n"), u"secret"},
                      // A PDF in the record's place: its first two lines
                      // read as two fields, the second of them "%ГўГЈ".
                      UnreadableRecord{"PdfItsSecondLine",
                                       QByteArray("%PDF-1.4\n%\xC3\xA2\xC3\xA3\n1 0 obj\n"),
                                       u"%ГўГЈ"}),
    test::byName);

// An empty password field is damage, not a password anyone chose.
INSTANTIATE_TEST_SUITE_P(
    EmptyPasswordField, UnreadableRecords,
    ::testing::Values(
        UnreadableRecord{"AfterTheComma", toWindows1251(u"\" 5 декабря 2003 г.\",\r\n"), u""},
        UnreadableRecord{"OnAnEmptyLine", toWindows1251(u"\" 5 декабря 2003 г.\"\r\n\r\n"), u""},
        UnreadableRecord{"Quoted", toWindows1251(u"\" 5 декабря 2003 г.\",\"\"\r\n"), u""}),
    test::byName);

// The design's message stays; the reason stands under it.
TEST_F(ReportWindowTest, AnUnreadableRecordIsToldWithItsReason)
{
    ASSERT_TRUE(QFile::remove(data().progressPath()));
    // The main window had started with a good record, so the missing file is met at this opening.
    Form2* report = open();
    type(control(report, u"Text4"_s), u"secret"_s);
    QTest::mouseClick(control(report, u"Command5"_s), Qt::LeftButton);
    EXPECT_EQ(messages.told, QStringList{kWrongPassword});
    // The reason is recorded apart from the message, so the message can be compared exactly here
    // and in the other tests of a wrong password.
    EXPECT_EQ(messages.reasons,
              QStringList{u"Не удалось прочитать файл Setuptil.log: файла нет"_s});
}

TEST_F(ReportWindowTest, AReportThatCannotBeClearedIsToldWithItsReason)
{
    Form2* report = openReport();
    // A directory takes the report's place after it was read, so the clearing is the step that
    // fails.
    ASSERT_TRUE(QFile::remove(data().reportPath()));
    ASSERT_TRUE(QDir().mkdir(data().reportPath()));
    messages.answer = true;
    QTest::mouseClick(control(report, u"Command2"_s), Qt::LeftButton);
    EXPECT_EQ(
        messages.reasons,
        QStringList{u"Не удалось записать файл Setuplit.log: на его месте не обычный файл"_s});
}

// A file its owner may not write is refused for root too, in the system's
// words: the design's message stays, the file and those words stand under it.
struct RefusedWrite
{
    const char* name;
    // Chooses both the file that is made read-only and the button pressed: the report for
    // clearing, the progress record for a password change.
    bool clear; // "Очистить отчёт"; otherwise a password change
    const char16_t* told;
    const char16_t* file;
};

class RefusedWrites : public ReportWindowTest, public ::testing::WithParamInterface<RefusedWrite>
{
};

TEST_P(RefusedWrites, AreToldWithTheSystemsWords)
{
    const RefusedWrite& refused = GetParam();
    Form2* report = openReport();
    // Only the file under test loses its write permission. Reading stays allowed, so the failure
    // comes from the write and not from an unreadable file.
    const QString file = refused.clear ? data().reportPath() : data().progressPath();
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    if (refused.clear) {
        messages.answer = true;
        QTest::mouseClick(control(report, u"Command2"_s), Qt::LeftButton);
    } else {
        QTest::mouseClick(control(report, u"Command1"_s), Qt::LeftButton);
        type(control(report, u"Text3"_s), u"новый"_s);
        QTest::mouseClick(control(report, u"Command4"_s), Qt::LeftButton);
    }
    EXPECT_EQ(messages.told, QStringList{QString::fromUtf16(refused.told)});
    // The expected words come from the system at run time, in its own language and encoding, so
    // the test does not depend on the locale.
    EXPECT_EQ(messages.reasons,
              QStringList{u"Не удалось записать файл "_s + QString::fromUtf16(refused.file) +
                          u": "_s + QString::fromLocal8Bit(std::strerror(EACCES))});
    // A failed action leaves the window in the view where it was started, so it can be tried
    // again.
    EXPECT_EQ(report->view(), refused.clear ? Form2::View::Report : Form2::View::PasswordChange);
    EXPECT_EQ(reportText(report), kStartRecord);
}

INSTANTIATE_TEST_SUITE_P(
    ReadOnlyFiles, RefusedWrites,
    ::testing::Values(RefusedWrite{"ClearReport", true, u"Не удалось очистить отчёт",
                                   u"Setuplit.log"},
                      RefusedWrite{"ChangePassword", false, u"Не удалось записать пароль доступа",
                                   u"Setuptil.log"}),
    test::byName);

// Records the report does not take, from the drill's next wrong answer on:
// the line over the report says so while the window is open and goes once a
// record is written again.
class LostRecordsWindow : public ReportWindowTest
{
protected:
    // A wrong answer to the report, once the verdict of the last has gone.
    void answerWrong()
    {
        // The clock moves before the answer is handed in. Three calls from the start at 10:00:00
        // therefore fall on 10:00:07, 10:00:14 and 10:00:21, and the first of these is the time in
        // the expected texts.
        time.advance(7000);
        form->drill().fillIn();
        form->drill().answerEdited(0, u"-1"_s);
        form->drill().submit();
    }
    // The owner may read the file in either case, so the report can still be opened while records
    // are being lost.
    bool setReportWritable(bool writable) const
    {
        return QFile::setPermissions(data().reportPath(),
                                     writable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              : QFileDevice::ReadOwner);
    }
    // Builds the whole line with the reason in the system's words and the time of the first loss.
    static QString lossLine(const char* since)
    {
        return u"Новые записи в отчёт не сохранились: "_s +
               QString::fromLocal8Bit(std::strerror(EACCES)) + u" (с "_s +
               QString::fromLatin1(since) + u')';
    }
};

TEST_F(LostRecordsWindow, AreToldAboveTheReportUntilARecordIsWrittenAgain)
{
    Form2* report = openReport();
    auto* line = control<QLabel>(report, u"Label9"_s);
    const QWidget* box = control(report, u"Text1"_s);
    // The report box's designed rectangle, the same as in the table of placements. It is taken up
    // in full while no loss is told.
    const QRect designed = twipsRect(165, 540, 6420, 4380);
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(box->geometry(), designed);

    ASSERT_TRUE(setReportWritable(false));
    answerWrong();
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), lossLine("10:00:07"));
    // The line takes the top of the box's place and the box gives way downwards: its lower edge
    // stays, so the headings and buttons below need not move.
    EXPECT_EQ(line->geometry().top(), designed.top());
    EXPECT_LT(line->geometry().bottom(), box->geometry().top()) << "above the report";
    EXPECT_EQ(box->geometry().bottom(), designed.bottom());
    EXPECT_EQ(reportText(report), kStartRecord) << "the box shows the report as it was read";

    answerWrong();
    // The second loss falls on 10:00:14, but the line keeps the time from which records are
    // missing.
    EXPECT_EQ(line->text(), lossLine("10:00:07")) << "since the first";

    ASSERT_TRUE(setReportWritable(true));
    // This record is written, so the line goes and the box gets its full height back.
    answerWrong();
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(box->geometry(), designed);
}

// Told from the opening on, after the password only; and among the
// summary's warnings, whose report lacks them.
TEST_F(LostRecordsWindow, LostBeforeTheWindowOpensAreToldThereAndInTheSummary)
{
    // The loss happens while no report window exists, so the window has to learn of it when it
    // opens.
    ASSERT_TRUE(setReportWritable(false));
    answerWrong();
    Form2* report = open();
    // Before the password the line stays hidden, as it says something about the report.
    EXPECT_FALSE(control(report, u"Label9"_s)->isVisible());
    type(control<QLineEdit>(report, u"Text4"_s), u"secret"_s);
    QTest::mouseClick(control(report, u"Command5"_s), Qt::LeftButton);
    ASSERT_EQ(report->view(), Form2::View::Report);
    EXPECT_TRUE(control(report, u"Label9"_s)->isVisible());
    EXPECT_EQ(control<QLabel>(report, u"Label9"_s)->text(), lossLine("10:00:07"));

    QTest::mouseClick(control(report, u"Command6"_s), Qt::LeftButton);
    // The summary window is a child of the report window, so the search starts there.
    auto* summary = report->findChild<SummaryWindow*>();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(
        summary->findChild<SummaryView*>(u"Text1"_s)->shownText().contains(lossLine("10:00:07")));

    // Another view hides it with the report.
    QTest::mouseClick(control(report, u"Command1"_s), Qt::LeftButton);
    EXPECT_FALSE(control(report, u"Label9"_s)->isVisible());
}

// The whole way of a first run: the password given to the start-up window
// opens the report later.
TEST(FirstRunReport, ASingleBlankGivenAtTheFirstRunOpensTheReport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DataDirectory data(dir.path());
    // The objects that the windows are given come first and the start-up window last. Locals are
    // destroyed in reverse order, so none of them goes before the window that uses it.
    SimulatedTime time(QDateTime(QDate(2003, 12, 5), QTime(10, 0)));
    ScriptedRandom random(additionFractions());
    ScriptedProcessList processes;
    LinkLog links;
    MessageLog messages;
    // The main window is made by this function, not beforehand. It holds references to the locals
    // above, which is why they must live as long as the start-up window.
    Form3 startup(data, time, messages, [&] {
        return std::make_unique<Form1>(DrillServices{time, random, processes, data, [] {}},
                                       links.factory(), messages);
    });
    startup.start();
    // A blank is a character, so it is a valid password and is not trimmed. The report window must
    // accept it in the same form.
    type(startup.findChild<QWidget*>(u"Text1"_s), u" "_s);
    QTest::keyClick(startup.findChild<QWidget*>(u"Text1"_s), Qt::Key_Return);
    // The main window exists only after the password was accepted, and everything below goes
    // through it.
    ASSERT_NE(startup.mainWindow(), nullptr);

    QTest::mouseClick(startup.mainWindow()->findChild<QWidget*>(u"Command2"_s), Qt::LeftButton);
    auto* report = startup.mainWindow()->findChild<Form2*>(u"Form2"_s);
    ASSERT_NE(report, nullptr);
    type(report->findChild<QWidget*>(u"Text4"_s), u" "_s);
    QTest::keyClick(report->findChild<QWidget*>(u"Text4"_s), Qt::Key_Return);
    EXPECT_EQ(report->view(), Form2::View::Report);
    // The first run leaves a report with one line end, and the start record follows it. Tests with
    // the prepared record have no such line, as they begin without a report.
    EXPECT_EQ(report->findChild<ReportView*>(u"Text1"_s)->text(), u"\n"_s + kStartRecord);
}

} // namespace
} // namespace cifernok
