// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/aimed_examples.h"
#include "focus_check.h"
#include "platform/simulated_time.h"
#include "platform/text_file.h"
#include "records/assignment_file.h"
#include "records/child_copy.h"
#include "support/case_names.h"
#include "support/file_bytes.h"
#include "ui/frame/window_place.h"
#include "ui/parent/assignment_window.h"
#include "ui/parent/overview_model.h"
#include "ui/parent/overview_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::PrintTo;

// Tests the window in which a teacher sets exercises, from the reports read to the files written.
// The fixture puts children's report copies into a temporary sharing folder; the overview reads
// them, its rows are selected and its button opens the assignment window with kinds of error
// preset for each child. The tests change the ticks, choose a folder and write, then check the
// files, the message lines and the overview's assignment column. Time is simulated and a callback
// stands in for the folder dialog, so nothing waits for a person.
const QDateTime kNow(QDate(2003, 12, 5), QTime(10, 0));

// As the report window shows them.
const QString kPointMoved = u" 123.456    + 78.9     2023.56        202.356"_s;
const QString kBorrowLost = u" 52.3       - 7.8      54.5           44.5"_s;

// Tick boxes are identified by this text, so the tests follow the program's own table of names
// instead of repeating them.
QString kindName(ErrorKind kind)
{
    return QString::fromUtf16(errorKindInfo(kind).name);
}

// The children's copies in a sharing folder, as their computers write them,
// and the teacher's folder the assignments go to.
class TeachersAssignmentTest : public ::testing::Test
{
protected:
    // Leaves two children with one mistake each, of different kinds, so a mix-up between them
    // shows in the presets. The teacher's folder is made beforehand because a folder that does not
    // exist is refused.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(teacherFolder()));
        writeCopy(u"Аня (pc1)"_s, u"Аня"_s, {kPointMoved});
        writeCopy(u"Борис (home)"_s, u"Борис"_s, {kBorrowLost});
    }

    QString shareFolder() const { return dir.filePath(u"share"_s); }
    QString teacherFolder() const { return dir.filePath(u"to children"_s); }

    // Writes one child's copy: a report of a single finished run around the given lines, and the
    // info file that names the child. Writing to the same folder again replaces the report, which
    // a later test uses to give the first two children new histories.
    void writeCopy(const QString& folder, const QString& child, const QStringList& lines) const
    {
        const QString path = shareFolder() + u'/' + folder;
        ASSERT_TRUE(QDir().mkpath(path));
        QStringList report{QString(), u"Запуск программы  4 декабря 2003 г. в 16:00:00"_s,
                           QString()};
        report << lines;
        report << QString() << u"Выход из программы в 16:21:00"_s << QString() << QString(50, u'-');
        ASSERT_TRUE(rewriteLines(path + u"/Setuplit.log"_s, report));
        // Dated a minute before the simulated present, so the copy counts as earlier than now
        // whatever the real clock says.
        writeFileBytes(path + u"/cifernok-child.ini"_s,
                       childInfoBytes({child, u"pc"_s, u"2.2"_s, kNow.addSecs(-60)}));
    }

    // Opens the overview on the sharing folder. The callback captures the fixture, so the window
    // must not outlive it.
    std::unique_ptr<OverviewWindow> openOverview()
    {
        auto window = std::make_unique<OverviewWindow>(
            shareFolder(),
            OverviewServices{
                .time = time,
                .settings = settings,
                .chooseAssignmentsFolder = [this](QWidget*, const QString&, const auto& chosen) {
                    // Counted even when nothing is chosen, so a test can tell how often the dialog
                    // was asked for.
                    ++folderDialogs;
                    if (!chosenFolder.isEmpty())
                        chosen(chosenFolder);
                }});
        window->show();
        return window;
    }

    // The rows selected, as the teacher selects them, and the button pressed.
    AssignmentWindow* assignAll(OverviewWindow& overview)
    {
        overview.table()->selectAll();
        auto* button = overview.findChild<QPushButton*>(u"Command5"_s);
        EXPECT_TRUE(button && button->isEnabled());
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        // Found as a child of the overview, which owns it: the pointer is good only as long as the
        // overview lives. Null when the button opened nothing, so the tests assert on it first.
        return overview.findChild<AssignmentWindow*>(u"assignment"_s);
    }

    // The kinds ticked for the child shown at present, in the order of the boxes. The search is
    // kept to the group box that holds the kinds.
    static QStringList ticked(const AssignmentWindow& window)
    {
        QStringList names;
        for (const QCheckBox* box :
             window.findChild<QGroupBox*>(u"Frame1"_s)->findChildren<QCheckBox*>())
            if (box->isChecked())
                names << box->text();
        return names;
    }
    // Null when the window does not offer the kind.
    static QCheckBox* boxOf(const AssignmentWindow& window, ErrorKind kind)
    {
        for (QCheckBox* box : window.findChildren<QCheckBox*>())
            if (box->text() == kindName(kind))
                return box;
        return nullptr;
    }
    static QString text(const QWidget& window, const QString& label)
    {
        return window.findChild<QLabel*>(label)->text();
    }
    static void press(const QWidget& window, const QString& button)
    {
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // Read from the model and not from the table, so the text is checked without regard to how the
    // view paints it.
    QString cell(const OverviewWindow& overview, int row, int column) const
    {
        return overview.model().index(row, column).data().toString();
    }

    // Declared before the settings, whose file path is taken from it: members are built in this
    // order and destroyed in reverse, so the directory is there for as long as the settings are.
    QTemporaryDir dir;
    SimulatedTime time{kNow};
    // Its own file in the temporary directory, so the remembered folder starts out empty and the
    // user's settings are not touched.
    ProgramSettings settings{dir.filePath(u"config/cifernok.conf"_s)};
    QString chosenFolder;
    int folderDialogs = 0;
};

TEST_F(TeachersAssignmentTest, PresetsEachChildsOwnKindsAndKeepsTheChanges)
{
    auto overview = openOverview();
    AssignmentWindow* window = assignAll(*overview);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u"Задание учителя"_s);
    auto* children = window->findChild<QComboBox*>(u"Combo1"_s);
    ASSERT_EQ(children->count(), 2);
    EXPECT_EQ(children->itemText(0), u"Аня"_s);
    EXPECT_EQ(ticked(*window), QStringList{kindName(ErrorKind::MisplacedPoint)});
    // One set of tick boxes serves all the children, so changing the child has to put away the
    // ticks of the one left and bring in those of the next.
    children->setCurrentIndex(1);
    EXPECT_EQ(ticked(*window), QStringList{kindName(ErrorKind::CarryError)});

    // Борис gets one more kind, Аня another instead of hers.
    boxOf(*window, ErrorKind::MixedOperation)->click();
    children->setCurrentIndex(0);
    boxOf(*window, ErrorKind::MisplacedPoint)->click();
    boxOf(*window, ErrorKind::CarryError)->click();
    EXPECT_EQ(ticked(*window), QStringList{kindName(ErrorKind::CarryError)});
    // Leaves the first child once more, so that choices() is asked for her kinds while another
    // child is shown. Her preset was replaced by CarryError; the second child keeps his CarryError
    // and has MixedOperation besides.
    children->setCurrentIndex(1);
    EXPECT_EQ(window->choices()[0].kinds, std::vector{ErrorKind::CarryError});
    EXPECT_EQ(window->choices()[1].kinds,
              (std::vector{ErrorKind::CarryError, ErrorKind::MixedOperation}));
    EXPECT_EQ(ticked(*window).size(), 2);
}

TEST_F(TeachersAssignmentTest, AChildWithNothingToAimAtIsToldAndLeftUnticked)
{
    // The only line has no answer given, which is not a mistake that examples can be aimed at, so
    // no kind can be preset.
    writeCopy(u"Вера (school)"_s, u"Вера"_s, {u" 5.5        + 12.75    ответ не дан   18.25"_s});
    auto overview = openOverview();
    AssignmentWindow* window = assignAll(*overview);
    ASSERT_NE(window, nullptr);
    // The message is there as soon as the window opens, before anything is pressed.
    EXPECT_EQ(text(*window, u"Label3"_s),
              u"Для «Вера» виды ошибок не отмечены: в отчёте нет ошибок, на которые можно "
              u"подобрать примеры"_s);
    window->findChild<QComboBox*>(u"Combo1"_s)->setCurrentIndex(2);
    EXPECT_EQ(ticked(*window), QStringList());
}

TEST_F(TeachersAssignmentTest, OffersEveryAimableKindAndNoOther)
{
    auto overview = openOverview();
    AssignmentWindow* window = assignAll(*overview);
    ASSERT_NE(window, nullptr);
    QStringList offered;
    for (const QCheckBox* box : window->findChildren<QCheckBox*>())
        offered << box->text();
    QStringList aimable;
    for (const ErrorKindInfo& info : errorKinds())
        if (isAimable(info.kind))
            aimable << QString::fromUtf16(info.name);
    // Both lists are compared in order, so the boxes must also follow the order of the table of
    // kinds.
    EXPECT_EQ(offered, aimable);
}

TEST_F(TeachersAssignmentTest, WritesAFileForEachChildIntoTheFolderChosenAndRemembersIt)
{
    auto overview = openOverview();
    // A dash while no folder of assignments is known, though the children are already listed.
    EXPECT_EQ(cell(*overview, 0, OverviewModel::Assignment), u"—"_s);
    AssignmentWindow* window = assignAll(*overview);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text(*window, u"Label2"_s), u"Папка заданий не выбрана"_s);
    // Given with a slash at the end. The label and the settings below must both show it without,
    // or the paths made from it would have two.
    chosenFolder = teacherFolder() + u"/"_s;
    press(*window, u"Command1"_s);
    EXPECT_EQ(folderDialogs, 1);
    EXPECT_EQ(text(*window, u"Label2"_s), u"Папка заданий: "_s + teacherFolder());
    EXPECT_EQ(settings.teacherAssignmentsFolder(), teacherFolder());
    // The second entry stands for 20 examples, as the message and the file read back both confirm.
    window->findChild<QComboBox*>(u"Combo2"_s)->setCurrentIndex(1);
    press(*window, u"Command2"_s);

    const QString anya = teacherFolder() + u"/Аня.ini"_s;
    const QString boris = teacherFolder() + u"/Борис.ini"_s;
    EXPECT_EQ(text(*window, u"Label3"_s),
              u"Задание для «Аня» записано в "_s + anya +
                  u": запятая не на месте (20 примеров)\nЗадание для «Борис» записано в "_s +
                  boris + u": ошибка при переносе (20 примеров)"_s);
    // Read back with the program's own reader of assignment files, so the test covers the format
    // and the file name together.
    const AssignmentRead read = readAssignmentFile(teacherFolder(), u"Борис");
    ASSERT_TRUE(std::holds_alternative<Assignment>(read));
    EXPECT_EQ(std::get<Assignment>(read).kinds, std::vector{ErrorKind::CarryError});
    EXPECT_EQ(std::get<Assignment>(read).count, 20);
    EXPECT_EQ(std::get<Assignment>(read).from, accountChildName());
    // The sharing folder holds only the copies in their subfolders; no assignment may land beside
    // them.
    EXPECT_EQ(QDir(shareFolder()).entryList(QDir::Files), QStringList());
    // The copies have not shown them begun yet.
    EXPECT_EQ(cell(*overview, 0, OverviewModel::Assignment), u"не начато"_s);
    EXPECT_EQ(cell(*overview, 1, OverviewModel::Assignment), u"не начато"_s);

    // Next time the folder is the one chosen, and so is the column at once.
    window->close();
    // The same settings object serves both windows, so the folder is remembered by them and not by
    // the window closed. The old overview is destroyed by this assignment, and the assignment
    // window found in it is gone as well.
    overview = openOverview();
    EXPECT_EQ(cell(*overview, 0, OverviewModel::Assignment), u"не начато"_s);
    EXPECT_EQ(text(*assignAll(*overview), u"Label2"_s), u"Папка заданий: "_s + teacherFolder());
}

// One reason to refuse, with the message expected. "%1" in the message stands for the full path of
// the folder chosen.
struct RefusalCase
{
    const char* name;
    // The folder chosen, under the test's folder; none chosen when empty.
    const char16_t* folder;
    bool untickAnya; // no kind left for her
    const char16_t* told;
};

class TeachersAssignmentRefused : public TeachersAssignmentTest,
                                  public ::testing::WithParamInterface<RefusalCase>
{
};

// Nothing is written at all: not for the children before the one at fault.
TEST_P(TeachersAssignmentRefused, WritesNothingAndSaysWhy)
{
    const RefusalCase& c = GetParam();
    auto overview = openOverview();
    AssignmentWindow* window = assignAll(*overview);
    ASSERT_NE(window, nullptr);
    const QString folder = dir.filePath(QString::fromUtf16(c.folder));
    // An empty name means no folder is set at all. The path made from it is then the test
    // directory itself, used below only to look for stray files.
    if (!QStringView(c.folder).isEmpty())
        window->setFolder(folder);
    // Takes away the first child's one preset kind. The second child still has his, so a file for
    // him would betray a partial write.
    if (c.untickAnya)
        boxOf(*window, ErrorKind::MisplacedPoint)->click();
    press(*window, u"Command2"_s);
    // Messages without a "%1" come through arg() unchanged, so one line serves all the cases.
    EXPECT_EQ(text(*window, u"Label3"_s), QString::fromUtf16(c.told).arg(folder));
    EXPECT_EQ(QDir(teacherFolder()).entryList(QDir::Files), QStringList());
    // Looks in the folder chosen too, which in some cases is not the teacher's folder checked
    // above.
    EXPECT_FALSE(QFileInfo::exists(folder + u"/Борис.ini"_s));
}

INSTANTIATE_TEST_SUITE_P(
    Overview, TeachersAssignmentRefused,
    ::testing::Values(
        RefusalCase{"NoFolderChosen", u"", false,
                    u"Задания не записаны: выберите папку заданий, которую Syncthing передаёт "
                    u"компьютерам учеников"},
        RefusalCase{"NoSuchFolder", u"away", false,
                    u"Не удалось записать задания в папку %1: такой папки нет; ничего не записано"},
        RefusalCase{
            "TheSharingFolder", u"share", false,
            u"Не удалось записать файл %1/Аня.ini: в папке обмена хранятся только копии отчётов, "
            u"выберите другую папку"},
        RefusalCase{"AChildWithoutKinds", u"to children", true,
                    u"Задания не записаны: для ученика «Аня» не выбран ни один вид ошибки; "
                    u"ничего не записано"}),
    test::byName);

// A class with nothing ticked is told child by child, and the window stays
// on the screen: the lines scroll, and Tab reaches them.
TEST_F(TeachersAssignmentTest, AClassOfLinesScrollsWithinTheScreen)
{
    // Thirty children with nothing to aim at, besides the two of the fixture who have presets and
    // need no message. Thirty lines are joined by the 29 line breaks expected below.
    for (int child = 0; child < 30; ++child) {
        const QString name = u"Ученик %1"_s.arg(child + 1);
        writeCopy(name + u" (school)"_s, name, {u" 5.5        + 12.75    ответ не дан   18.25"_s});
    }
    auto overview = openOverview();
    AssignmentWindow* window = assignAll(*overview);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Layout changes are posted as events; they are delivered here so that the sizes measured next
    // are the final ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(text(*window, u"Label3"_s).count(u'\n'), 29);
    const QRect available = window->screen()->availableGeometry();
    const QMargins frame = frameMargins(*window);
    // The available area has to hold the window's frame as well, so its margins are added to the
    // height of the contents.
    EXPECT_LE(window->height() + frame.top() + frame.bottom(), available.height());
    // A minimum height above the screen's would force the window past its edge, however small it
    // was asked to be.
    EXPECT_LE(window->minimumHeight() + frame.top() + frame.bottom(), available.height());
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        EXPECT_TRUE(window->rect().contains(button->geometry()))
            << button->objectName().toStdString();

    // Qt gives no focus widget without an active window, and the Tab presses below go to that
    // widget.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const auto* area = window->findChild<QScrollArea*>(u"Scroll1"_s);
    ASSERT_NE(area, nullptr);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    // The area takes the keyboard focus only while there is something to scroll; the next test
    // expects the opposite for a single line.
    EXPECT_EQ(area->focusPolicy(), Qt::StrongFocus);
    window->findChild<QPushButton*>(u"Command1"_s)->setFocus();
    // From the folder button, Tab goes first to the lines and then to the write button, so the
    // lines can be scrolled without a mouse.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"Scroll1"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"Command2"_s);
}

// A few lines stand whole, without a scroll bar.
TEST_F(TeachersAssignmentTest, AFewLinesStandWhole)
{
    writeCopy(u"Вера (school)"_s, u"Вера"_s, {u" 5.5        + 12.75    ответ не дан   18.25"_s});
    auto overview = openOverview();
    AssignmentWindow* window = assignAll(*overview);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const auto* area = window->findChild<QScrollArea*>(u"Scroll1"_s);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
    // With nothing to scroll, a stop here would be of no use to someone going through the window
    // by Tab.
    EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
}

// Top to bottom as the window is read, every control on the way.
TEST_F(TeachersAssignmentTest, TabGoesDownTheWindowThroughEveryControl)
{
    auto overview = openOverview();
    AssignmentWindow* window = assignAll(*overview);
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->findChild<QComboBox*>(u"Combo1"_s)->setFocus();
    // The order expected after leaving Combo1: the kinds, then the number of examples and the
    // buttons. Combo1 stands last, so the round has to close where it began. The scroll area is
    // missing because no line overflows here.
    QStringList expected;
    for (const QCheckBox* box : window->findChildren<QCheckBox*>())
        expected << box->objectName();
    expected << u"Combo2"_s << u"Command1"_s << u"Command2"_s << u"Command3"_s << u"Combo1"_s;
    QStringList reached;
    // As many presses as there are stops, so a control skipped or visited twice shifts the list
    // and fails.
    for (qsizetype press = 0; press < expected.size(); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(reached, expected) << reached.join(u", "_s).toStdString();
    EXPECT_EQ(window->findChild<QPushButton*>(u"Command1"_s)->text(), u"Папка заданий…"_s);
    EXPECT_EQ(window->findChild<QPushButton*>(u"Command2"_s)->text(), u"Записать"_s);
    EXPECT_EQ(window->findChild<QPushButton*>(u"Command3"_s)->text(), u"Закрыть"_s);
    for (const QString& name : {u"Command1"_s, u"Command2"_s, u"Command3"_s})
        expectFocusShown(window->findChild<QPushButton*>(name));
}

TEST_F(TeachersAssignmentTest, TheButtonWantsARowSelectedAndAWorksheetWantsOneChild)
{
    auto overview = openOverview();
    auto* assign = overview->findChild<QPushButton*>(u"Command5"_s);
    auto* worksheet = overview->findChild<QPushButton*>(u"Command2"_s);
    EXPECT_EQ(assign->text(), u"Задание…"_s);
    EXPECT_TRUE(assign->isEnabled()); // the first row is selected from the start
    overview->table()->selectAll();
    EXPECT_TRUE(assign->isEnabled());
    // A worksheet is for one child and two rows are selected, while the assignment button works
    // for any number of rows but none.
    EXPECT_FALSE(worksheet->isEnabled());
    overview->table()->clearSelection();
    EXPECT_FALSE(assign->isEnabled());
}

// The column over the copies as they come back: the four states.
TEST_F(TeachersAssignmentTest, TheColumnTellsEachChildsAsTheCopiesShowIt)
{
    // Begun and finished: the line at the end gives the time shown, and the two mistakes between
    // the two marks give the count in the column.
    writeCopy(u"Аня (pc1)"_s, u"Аня"_s,
              {u"Задание учителя: запятая не на месте в 16:00:05"_s, kPointMoved, kPointMoved,
               u"Задание учителя выполнено в 16:12:40"_s});
    // Begun but with no line of completion, so it counts as not finished although the run itself
    // ended.
    writeCopy(u"Борис (home)"_s, u"Борис"_s,
              {u"Задание учителя: ошибка при переносе в 16:00:05"_s, kBorrowLost});
    writeCopy(u"Вера (school)"_s, u"Вера"_s, {kBorrowLost});
    // Neither a mark in the report nor a file in the teacher's folder, so the column has only a
    // dash for this child. The one before has a file and no mark, which reads as not begun.
    writeCopy(u"Гена (school)"_s, u"Гена"_s, {kBorrowLost});
    // Set before the overview opens, so the column is filled from the start without any assignment
    // window.
    ASSERT_TRUE(settings.setTeacherAssignmentsFolder(teacherFolder()));
    // Written directly as a file, the way a teacher's earlier session would have left it. The time
    // carries a fixed offset of 3 * 3600 seconds, so it does not depend on the computer's time
    // zone.
    Assignment given{u"1f"_s,
                     u"Вера"_s,
                     {ErrorKind::CarryError},
                     10,
                     QDateTime(QDate(2003, 12, 4), QTime(9, 0), QTimeZone(3 * 3600)),
                     u"Учитель"_s};
    ASSERT_TRUE(rewriteBytes(teacherFolder() + u"/Вера.ini"_s, assignmentBytes(given)));

    auto overview = openOverview();
    QStringList shown;
    for (int row = 0; row < overview->model().rowCount(); ++row)
        shown << cell(*overview, row, OverviewModel::Child) + u": "_s +
                     cell(*overview, row, OverviewModel::Assignment);
    // The day comes from the report's line of starting and the time from the line of completion,
    // with its seconds cut: 16:12:40 on 4 December is shown as 04.12 and 16:12.
    EXPECT_EQ(shown,
              QStringList({u"Аня: выполнено 04.12 в 16:12, ошибок 2"_s,
                           u"Борис: начато, не выполнено"_s, u"Вера: не начато"_s, u"Гена: —"_s}))
        << shown.join(u"; "_s).toStdString();
}

} // namespace
} // namespace cifernok
