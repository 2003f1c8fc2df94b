// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/overview_export.h"
#include "platform/program_settings.h"
#include "platform/simulated_time.h"
#include "platform/text_file.h"
#include "records/child_copy.h"
#include "support/file_bytes.h"
#include "ui/parent/class_mistakes_view.h"
#include "ui/parent/class_name_dialog.h"
#include "ui/parent/overview_model.h"
#include "ui/parent/overview_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Drives an OverviewWindow over children's folders written into a temporary directory, and checks
// which rows, status texts and watches follow when folders, classes and class lists change. Copies
// are written first and the window is opened on them; a copy written or deleted later shows once
// arrives() has told the folder's watch and moved the simulated clock on. The tests read the
// result back through the window's tables and labels, and through the settings object that
// successive windows of one test share. Opening a second window on those settings shows what was
// kept and what belonged to the first window alone.
const QDateTime kNow(QDate(2003, 12, 5), QTime(10, 0));
// A log line with one wrong answer: 123.456 + 78.9 makes 202.356, the last number, while the
// 2023.56 before it is ten times that.
const QString kCarry = u" 123.456    + 78.9     2023.56        202.356"_s;

// The teacher's folders, one per computer or a folder of them, and the
// teacher's settings, all temporary.
class OverviewClassesTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test works on a directory that
    // could not be made.
    void SetUp() override
    {
        ASSERT_TRUE(school.isValid());
        ASSERT_TRUE(config.isValid());
    }

    QString pathOf(const QString& relative) const { return school.path() + u'/' + relative; }

    // Writes a child's folder with a log of one start and the child's info file. The day is one of
    // December 2003: 3 gives a start on the 3rd at 16:00 and an info date of kNow less two days. A
    // day of 5 would put the start six hours after kNow. An ASSERT that fails in here ends this
    // helper but not the test that called it.
    static void writeCopy(const QString& path, const QString& child, const QString& host, int day,
                          int wrong = 1)
    {
        ASSERT_TRUE(QDir().mkpath(path));
        QStringList lines{QString(), u"Запуск программы  %1 декабря 2003 г. в 16:00:00"_s.arg(day),
                          QString()};
        // Each wrong answer is the same line again followed by a blank one, so wrong = 3 counts as
        // three mistakes of one kind.
        for (int each = 0; each < wrong; ++each)
            lines << kCarry << QString();
        lines << u"Выход из программы в 16:21:00"_s << QString() << QString(50, u'-');
        ASSERT_TRUE(rewriteLines(path + u"/Setuplit.log"_s, lines));
        writeFileBytes(path + u"/cifernok-child.ini"_s,
                       childInfoBytes({child, host, u"2.2"_s, kNow.addDays(day - 5)}));
    }

    // Opens and shows a window whose file choosers answer at once instead of putting up a dialog.
    // The lambdas hold the fixture's this, so the window must go before the fixture does; a
    // unique_ptr local to the test body sees to that.
    std::unique_ptr<OverviewWindow> open(const QStringList& folders,
                                         std::optional<TeacherClass> start = std::nullopt)
    {
        auto window = std::make_unique<OverviewWindow>(
            folders,
            OverviewServices{
                .time = time,
                .chooseCsv =
                    [this](QWidget*, const auto& chosen) {
                        chosen(config.filePath(u"обзор.csv"_s));
                    },
                .chooseRoster = [this](QWidget*, const auto& chosen) { chosen(chosenRoster); },
                .settings = settings,
                .startClass = std::move(start)});
        window->show();
        return window;
    }

    // Puts the list in config rather than school, so that it does not lie among the folders a
    // window opened on school looks through.
    QString writeRoster(const QString& name, const QByteArray& bytes) const
    {
        const QString path = config.filePath(name);
        writeFileBytes(path, bytes);
        return path;
    }

    // A file that cannot be opened gives an empty text, in which indexOf finds nothing and returns
    // -1, so the caller's check of the order fails.
    static QString csvText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Keeps the picker's own order, unlike shown(), because the place of an entry is part of what
    // is tested.
    static QStringList entries(const QComboBox& picker)
    {
        QStringList texts;
        for (int entry = 0; entry < picker.count(); ++entry)
            texts << picker.itemText(entry);
        return texts;
    }

    // A copy arriving, told by the folder's watch.
    void arrives(OverviewWindow& window, const QString& folder)
    {
        // Waits on the simulated clock, not the real one: the change is noted first, then time
        // moves by exactly the watch's delay. Advancing before the note would leave the delay
        // still to run.
        ChildFolderWatch* watch = window.watchOf(folder);
        ASSERT_NE(watch, nullptr);
        watch->noteChange(folder);
        time.advance(ChildFolderWatch::kDelayMilliseconds);
    }

    // Reads the table's own model, so a search in force narrows the result. The cells are sorted
    // without regard to case, which frees the tests from the table's order, but also means that
    // the lists of two columns do not match row by row. Empty cells come first.
    static QStringList shown(const QTableView& table, int column)
    {
        QStringList cells;
        const QAbstractItemModel& view = *table.model();
        for (int row = 0; row < view.rowCount(); ++row)
            cells << view.index(row, column).data().toString();
        cells.sort(Qt::CaseInsensitive);
        return cells;
    }
    // The main table only; the children who are not on the list have to be asked for through
    // apartTable().
    static QStringList shown(const OverviewWindow& window, int column)
    {
        return shown(*window.table(), column);
    }

    // Joins the two labels with nothing between them, so a test that compares the whole text also
    // fails when either label holds something left over.
    static QString status(const OverviewWindow& window)
    {
        return window.findChild<QLabel*>(u"Label2"_s)->text() +
               window.findChild<QLabel*>(u"Label3"_s)->text();
    }

    // The folder's entry in the menu of "Убрать папку…", as a click on it.
    static void removeByMenu(OverviewWindow& window, const QString& folder)
    {
        auto* button = window.findChild<QPushButton*>(u"RemoveFolder"_s);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->text(), u"Убрать папку…"_s);
        QMenu* menu = button->menu();
        ASSERT_NE(menu, nullptr);
        // The menu is not really popped up, so the signal that goes before showing is sent by
        // hand, and the actions are read only after it, in case they are filled in then.
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->text() == QDir::toNativeSeparators(folder)) {
                // Returns straight after the trigger, since removing the folder may change the
                // very menu being walked.
                action->trigger();
                return;
            }
        }
        FAIL() << "no entry for " << folder.toStdString();
    }

    // The children's copies live here; the settings, lists and CSV go to config, apart from them.
    QTemporaryDir school;
    QTemporaryDir config;
    // Built from config's path, so config must stay declared above it: members are initialised in
    // the order of their declaration.
    ProgramSettings settings{config.filePath(u"cifernok.conf"_s)};
    SimulatedTime time{kNow};
    // Read when the chooser is called, not when the window is opened, so a test may set it anew
    // before each click.
    QString chosenRoster;
};

// Five copies make four rows, as Аня and аня are one child in spite of the capital. One folder is
// given as the window opens and the other added later, because the two are removed differently:
// the added one must also leave the settings.
TEST_F(OverviewClassesTest, AFolderRemovedTakesItsRowsAndLeavesTheKeptFolders)
{
    writeCopy(pathOf(u"given/pc1/Аня (pc1)"_s), u"Аня"_s, u"pc1"_s, 3);
    writeCopy(pathOf(u"given/pc1/Вера (pc1)"_s), u"Вера"_s, u"pc1"_s, 3);
    writeCopy(pathOf(u"given/pc3/Глеб (pc3)"_s), u"Глеб"_s, u"pc3"_s, 3);
    writeCopy(pathOf(u"pc2/аня (pc2)"_s), u"аня"_s, u"pc2"_s, 4);
    writeCopy(pathOf(u"pc2/Борис (pc2)"_s), u"Борис"_s, u"pc2"_s, 4);
    const QString given = pathOf(u"given"_s);
    const QString added = pathOf(u"pc2"_s);
    auto window = open({given});
    window->addFolder(added);
    ASSERT_EQ(settings.overviewFolders(), QStringList{added});
    // The cell with both computers shows that the two copies of Аня were merged into one row.
    ASSERT_EQ(shown(*window, OverviewModel::Computer),
              (QStringList{u"pc1"_s, u"pc1, pc2"_s, u"pc2"_s, u"pc3"_s}));

    removeByMenu(*window, added);
    // Аня's row stays, made of her copy on pc1 alone; Борис had no other.
    EXPECT_EQ(shown(*window, OverviewModel::Child), (QStringList{u"Аня"_s, u"Вера"_s, u"Глеб"_s}));
    EXPECT_EQ(shown(*window, OverviewModel::Computer), (QStringList{u"pc1"_s, u"pc1"_s, u"pc3"_s}));
    // Each copy holds one start, so a 2 here would mean that the start on pc2 was still counted
    // for Аня.
    EXPECT_EQ(shown(*window, OverviewModel::Starts), (QStringList{u"1"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(window->folders(), QStringList{given});
    EXPECT_EQ(window->watchOf(added), nullptr);
    EXPECT_TRUE(settings.overviewFolders().isEmpty());
    EXPECT_TRUE(status(*window).contains(QDir::toNativeSeparators(added)))
        << status(*window).toStdString();

    // The folder given as the window opened was never kept: it leaves this
    // window only, with the watches of its computers' folders; the window
    // is left without a folder.
    ASSERT_NE(window->watchOf(given + u"/pc1"_s), nullptr);
    removeByMenu(*window, given);
    EXPECT_EQ(window->model().rows().size(), 0u);
    EXPECT_TRUE(window->folders().isEmpty());
    EXPECT_EQ(window->watchOf(given), nullptr);
    EXPECT_EQ(window->watchOf(given + u"/pc1"_s), nullptr);
    EXPECT_TRUE(status(*window).startsWith(u"Папка убрана только из этого окна"_s))
        << status(*window).toStdString();
    EXPECT_FALSE(window->findChild<QPushButton*>(u"RemoveFolder"_s)->isEnabled());

    // Opened on the same settings with no folder given, so either removed folder would show here
    // had it been kept.
    auto again = open({});
    EXPECT_TRUE(again->folders().isEmpty());
}

TEST_F(OverviewClassesTest, EachClassShowsItsOwnRowsAndAChildIsMergedWithinItOnly)
{
    // Two children of one name, one in each class.
    writeCopy(pathOf(u"5a/Аня (pc1)"_s), u"Аня"_s, u"pc1"_s, 3);
    writeCopy(pathOf(u"5a/Борис (pc1)"_s), u"Борис"_s, u"pc1"_s, 3);
    writeCopy(pathOf(u"6a/Аня (pc2)"_s), u"Аня"_s, u"pc2"_s, 4);
    writeCopy(pathOf(u"loose/Глеб (pc3)"_s), u"Глеб"_s, u"pc3"_s, 4);
    // Each class is its name, its folders and its list, here none; the loose folder is kept apart
    // from them and belongs to no class.
    ASSERT_TRUE(settings.setTeacherClasses(
        {{u"5А"_s, {pathOf(u"5a"_s)}, {}}, {u"6А"_s, {pathOf(u"6a"_s)}, {}}}));
    ASSERT_TRUE(settings.setOverviewFolders({pathOf(u"loose"_s)}));

    auto window = open({});
    QComboBox* picker = window->classPicker();
    // The folders without a class take entry 0 of the picker, while showClass() counts the classes
    // alone from 0: showClass(0) selects entry 1, 5А.
    EXPECT_EQ(entries(*picker), (QStringList{u"Папки без класса"_s, u"5А"_s, u"6А"_s}));
    EXPECT_EQ(picker->accessibleName(), u"Класс"_s);
    EXPECT_EQ(window->shownClass(), OverviewWindow::kNoClass);
    EXPECT_EQ(shown(*window, OverviewModel::Child), QStringList{u"Глеб"_s});
    EXPECT_EQ(window->windowTitle(), u"Обзор учеников"_s);

    window->showClass(0);
    EXPECT_EQ(picker->currentText(), u"5А"_s);
    EXPECT_EQ(window->windowTitle(), u"Обзор учеников — 5А"_s);
    EXPECT_EQ(shown(*window, OverviewModel::Child), (QStringList{u"Аня"_s, u"Борис"_s}));
    EXPECT_EQ(shown(*window, OverviewModel::Computer), (QStringList{u"pc1"_s, u"pc1"_s}));
    EXPECT_EQ(window->folders(), QStringList{pathOf(u"5a"_s)});
    // Switching to a class also ends the watch on the folder shown before it, so a change there
    // cannot reach this class's rows.
    EXPECT_EQ(window->watchOf(pathOf(u"loose"_s)), nullptr);

    window->showClass(1);
    EXPECT_EQ(window->windowTitle(), u"Обзор учеников — 6А"_s);
    EXPECT_EQ(shown(*window, OverviewModel::Child), QStringList{u"Аня"_s});
    // Had the two children named Аня been merged across the classes, this would read both pc1 and
    // pc2.
    EXPECT_EQ(shown(*window, OverviewModel::Computer), QStringList{u"pc2"_s});

    // The command line's class, and the folder given beside it, its own.
    auto started = open({pathOf(u"loose"_s)}, TeacherClass{u"5а"_s, {pathOf(u"5a"_s)}, {}});
    // The name was given with a small letter, yet the picker stands on the kept class in its kept
    // spelling: names of classes are matched without regard to case.
    EXPECT_EQ(started->classPicker()->currentText(), u"5А"_s);
    EXPECT_EQ(shown(*started, OverviewModel::Child),
              (QStringList{u"Аня"_s, u"Борис"_s, u"Глеб"_s}));
    // Глеб is gone from the rows, since the folder given at the start goes with the class it was
    // opened with, not with the next one shown.
    started->showClass(1);
    EXPECT_EQ(shown(*started, OverviewModel::Child), QStringList{u"Аня"_s});
}

// Follows one window through a list's life: refused, applied, searched, exported, and then matched
// against copies that come and go. The steps build on each other, so their order matters.
TEST_F(OverviewClassesTest, AListGivesRowsWithoutACopyAndTheOthersApart)
{
    writeCopy(pathOf(u"Аня (pc1)"_s), u"Аня"_s, u"pc1"_s, 3);
    writeCopy(pathOf(u"Борис (pc1)"_s), u"Борис"_s, u"pc1"_s, 3, 3);
    writeCopy(pathOf(u"Гость (pc1)"_s), u"Гость"_s, u"pc1"_s, 3);
    auto window = open({school.path()});
    EXPECT_FALSE(window->apartTable()->isVisible());

    // A list that cannot be read changes nothing.
    chosenRoster = writeRoster(u"плохой.txt"_s, QByteArray("\xff\xfe\x00\x01", 4));
    QTest::mouseClick(window->findChild<QPushButton*>(u"ClassRoster"_s), Qt::LeftButton);
    EXPECT_TRUE(status(*window).startsWith(u"Не удалось прочитать список класса"_s))
        << status(*window).toStdString();
    EXPECT_EQ(window->model().rows().size(), 3u);
    EXPECT_FALSE(settings.overviewRoster());

    // Begins with the UTF-8 byte order mark and has blanks around Вера and a CRLF line end; none
    // of these may become part of a name, or Аня would not match her copy.
    chosenRoster = writeRoster(u"5А.txt"_s, "\xef\xbb\xbf"_ba + u"Аня\n  Вера \r\n"_s.toUtf8());
    QTest::mouseClick(window->findChild<QPushButton*>(u"ClassRoster"_s), Qt::LeftButton);
    EXPECT_EQ(settings.overviewRoster(), chosenRoster);
    EXPECT_EQ(shown(*window, OverviewModel::Child), (QStringList{u"Аня"_s, u"Вера"_s}));
    // Points into the model's rows, so it holds only while they stay in place: its last use, in
    // openSummary() below, comes before new copies arrive.
    const ChildRow* vera = nullptr;
    for (const ChildRow& row : window->model().rows())
        vera = row.name == u"Вера"_s ? &row : vera;
    ASSERT_NE(vera, nullptr);
    EXPECT_EQ(vera->problem, u"нет копии"_s);
    // The empty cell is Аня's, who has a copy and nothing to look at; sorting puts it first.
    EXPECT_EQ(shown(*window, OverviewModel::Attention), (QStringList{QString(), u"нет копии"_s}));
    EXPECT_EQ(status(*window), u"В списке класса учеников: 2, из них без копии: 1"_s);
    EXPECT_EQ(shown(*window->apartTable(), OverviewModel::Child),
              (QStringList{u"Борис"_s, u"Гость"_s}));
    EXPECT_TRUE(window->apartTable()->isVisible());
    EXPECT_EQ(window->findChild<QLabel*>(u"ApartHeading"_s)->text(), u"Не в списке класса: 2"_s);

    // The class's mistakes are those of the list's children.
    ASSERT_FALSE(window->classMistakes()->kinds().empty());
    // The three copies hold 1 + 3 + 1 = 5 wrong answers, but Борис and Гость are not on the list,
    // which leaves the one of Аня.
    EXPECT_EQ(window->classMistakes()->kinds().front().wrongAnswers, 1);
    EXPECT_TRUE(window->classMistakes()->kinds().front().children.empty());

    // Tab goes from the class's table to the one apart, then on to the
    // buttons.
    QApplication::setActiveWindow(window.get());
    // Keyboard focus is given only inside an active window, so the Tab presses below would prove
    // nothing before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->table()->setFocus();
    QTest::keyClick(window->table(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->apartTable());
    QTest::keyClick(window->apartTable(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"Command2"_s);

    // The search finds in both tables.
    window->search()->setText(u"бор"_s);
    // Typed in small letters, the search still finds Борис, who is apart; the class's own table
    // has no match and empties.
    EXPECT_EQ(window->table()->model()->rowCount(), 0);
    EXPECT_EQ(shown(*window->apartTable(), OverviewModel::Child), QStringList{u"Борис"_s});
    // Without this the table would stay empty, and the loop further down would not find the row of
    // Вера to activate.
    window->search()->clear();

    // The CSV: the list's children, then those apart.
    window->saveCsvTo(config.filePath(u"обзор.csv"_s));
    const QString csv = csvText(config.filePath(u"обзор.csv"_s));
    const qsizetype anya = csv.indexOf(u"Аня"_s), veraAt = csv.indexOf(u"Вера"_s),
                    boris = csv.indexOf(u"Борис"_s), guest = csv.indexOf(u"Гость"_s);
    // Asking for more than 0 covers both a name that is missing, at -1, and a text without a
    // heading before the first child.
    EXPECT_TRUE(anya > 0 && anya < veraAt && veraAt < boris && boris < guest) << csv.toStdString();
    // Sections count from 0: the heading is 0, Аня 1, Вера 2 and Борис, the first of those apart,
    // 3. The remark must therefore begin at 3 and be absent at 2.
    EXPECT_TRUE(csv.section(u'\n', 3, 3).contains(notOnRosterRemark())) << csv.toStdString();
    EXPECT_FALSE(csv.section(u'\n', 2, 2).contains(notOnRosterRemark())) << csv.toStdString();

    // Nothing to open for a child without a copy.
    const QAbstractItemModel& view = *window->table()->model();
    // Looks for the row by its name because the table's order may differ from the model's; the
    // signal stands for the user opening the row.
    for (int row = 0; row < view.rowCount(); ++row) {
        if (view.index(row, OverviewModel::Child).data().toString() == u"Вера"_s)
            emit window->table()->activated(view.index(row, OverviewModel::Child));
    }
    EXPECT_TRUE(status(*window).startsWith(u"Сводку не открыть"_s))
        << status(*window).toStdString();
    EXPECT_EQ(window->openSummary(vera->folder), nullptr);

    // Her copy takes the place of her row without one; a child not on the
    // list goes apart.
    writeCopy(pathOf(u"вера (pc2)"_s), u"вера"_s, u"pc2"_s, 4);
    writeCopy(pathOf(u"Дина (pc2)"_s), u"Дина"_s, u"pc2"_s, 4);
    arrives(*window, school.path());
    // The copy spells the name with a small letter and still matches the list's Вера; the row then
    // shows the name as the copy has it.
    EXPECT_EQ(shown(*window, OverviewModel::Child), (QStringList{u"Аня"_s, u"вера"_s}));
    EXPECT_EQ(shown(*window, OverviewModel::Computer), (QStringList{u"pc1"_s, u"pc2"_s}));
    EXPECT_EQ(shown(*window->apartTable(), OverviewModel::Child),
              (QStringList{u"Борис"_s, u"Гость"_s, u"Дина"_s}));
    EXPECT_EQ(window->findChild<QLabel*>(u"ApartHeading"_s)->text(), u"Не в списке класса: 3"_s);

    // Gone again, she is back without a copy.
    ASSERT_TRUE(QDir(pathOf(u"вера (pc2)"_s)).removeRecursively());
    // A deletion is told through the same watch as an arrival.
    arrives(*window, school.path());
    EXPECT_EQ(shown(*window, OverviewModel::Attention), (QStringList{QString(), u"нет копии"_s}));
}

TEST_F(OverviewClassesTest, AListGivenAtTheStartIsAppliedButNotKept)
{
    writeCopy(pathOf(u"Аня (pc1)"_s), u"Аня"_s, u"pc1"_s, 3);
    const QString list = writeRoster(u"список.txt"_s, u"Вера\n"_s.toUtf8());
    // A start class without a name or folders brings just its list, which applies to the folders
    // given beside it; the title therefore names no class.
    auto window = open({school.path()}, TeacherClass{QString(), {}, list});
    EXPECT_EQ(shown(*window, OverviewModel::Child), QStringList{u"Вера"_s});
    EXPECT_EQ(shown(*window->apartTable(), OverviewModel::Child), QStringList{u"Аня"_s});
    EXPECT_FALSE(settings.overviewRoster());
    EXPECT_EQ(window->windowTitle(), u"Обзор учеников"_s);
    EXPECT_EQ(status(*window), u"В списке класса учеников: 1, из них без копии: 1"_s);
}

// What is done in the first window must reach the second through the settings alone, so the first
// is closed by the end of its block before the second opens.
TEST_F(OverviewClassesTest, ANewClassItsFolderAndItsListAreKeptForTheNextWindow)
{
    writeCopy(pathOf(u"5b/Аня (pc1)"_s), u"Аня"_s, u"pc1"_s, 3);
    const QString list = writeRoster(u"5Б.txt"_s, u"Аня\nВера\n"_s.toUtf8());
    ASSERT_TRUE(settings.setTeacherClasses({{u"5А"_s, {}, {}}}));
    {
        auto window = open({});
        QTest::mouseClick(window->findChild<QPushButton*>(u"NewClass"_s), Qt::LeftButton);
        auto* dialog = window->findChild<ClassNameDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        // A name of blanks counts as empty. The second has a blank before it and a small letter,
        // and is still taken for 5А, which the message gives in its kept spelling.
        const std::pair<QString, QString> refused[] = {
            {u"  "_s, u"Введите название класса"_s},
            {u" 5а"_s, u"Класс «5А» уже есть: выберите другое название"_s},
        };
        for (const auto& [name, why] : refused) {
            dialog->name()->setText(name);
            dialog->create();
            EXPECT_EQ(dialog->problem(), why);
            EXPECT_TRUE(dialog->isVisible());
        }
        dialog->name()->setText(u"5Б"_s);
        dialog->create();
        // A class just created becomes the one shown, so the folder and the list that follow are
        // kept with it.
        EXPECT_EQ(window->classPicker()->currentText(), u"5Б"_s);
        EXPECT_EQ(window->windowTitle(), u"Обзор учеников — 5Б"_s);
        EXPECT_TRUE(window->folders().isEmpty());
        EXPECT_EQ(window->model().rows().size(), 0u);

        window->addFolder(pathOf(u"5b"_s));
        chosenRoster = list;
        window->useRoster(list);
        EXPECT_EQ(shown(*window, OverviewModel::Child), (QStringList{u"Аня"_s, u"Вера"_s}));
    }
    // The folder and the list went to the class 5Б, not to the folders without a class.
    EXPECT_TRUE(settings.overviewFolders().isEmpty());
    EXPECT_FALSE(settings.overviewRoster());
    // The new class is added after the one already there, which is why showClass(1) finds it
    // below.
    const std::vector<TeacherClass> kept{{u"5А"_s, {}, {}}, {u"5Б"_s, {pathOf(u"5b"_s)}, list}};
    EXPECT_EQ(settings.teacherClasses(), kept);

    auto again = open({});
    EXPECT_EQ(entries(*again->classPicker()),
              (QStringList{u"Папки без класса"_s, u"5А"_s, u"5Б"_s}));
    again->showClass(1);
    EXPECT_EQ(shown(*again, OverviewModel::Child), (QStringList{u"Аня"_s, u"Вера"_s}));
    EXPECT_EQ(shown(*again, OverviewModel::Attention), (QStringList{QString(), u"нет копии"_s}));

    // A folder removed from the class leaves its kept folders.
    again->removeFolder(pathOf(u"5b"_s));
    EXPECT_TRUE(settings.teacherClasses()[1].folders.isEmpty());
    // The class's list outlives its folder: both names stay, and Аня now has no copy either.
    EXPECT_EQ(shown(*again, OverviewModel::Child), (QStringList{u"Аня"_s, u"Вера"_s}));
    EXPECT_EQ(shown(*again, OverviewModel::Attention),
              (QStringList{u"нет копии"_s, u"нет копии"_s}));
}

// Settings that cannot be written: a file stands where their folder would.
TEST_F(OverviewClassesTest, WhatCannotBeKeptIsToldAndStillShown)
{
    writeCopy(pathOf(u"pc1/Аня (pc1)"_s), u"Аня"_s, u"pc1"_s, 3);
    writeFileBytes(config.filePath(u"blocked"_s), "x");
    // The path runs through a plain file, so its folder cannot be made and writing fails. The
    // settings are replaced before the window is opened, as open() hands them over at that moment.
    settings = ProgramSettings(config.filePath(u"blocked/cifernok.conf"_s));
    const QString list = writeRoster(u"список.txt"_s, u"Аня\nВера\n"_s.toUtf8());
    auto window = open({});

    // The class stays in this window, and what it is given with it.
    EXPECT_EQ(window->addClass(u"5А"_s), std::nullopt);
    EXPECT_EQ(status(*window), u"Класс создан, но не запомнен: файл настроек не записать"_s);
    EXPECT_EQ(window->windowTitle(), u"Обзор учеников — 5А"_s);

    window->addFolder(pathOf(u"pc1"_s));
    EXPECT_EQ(status(*window), u"Папка добавлена, но не запомнена: файл настроек не записать"_s);
    EXPECT_EQ(shown(*window, OverviewModel::Child), QStringList{u"Аня"_s});

    window->useRoster(list);
    EXPECT_EQ(status(*window), u"Список применён, но не запомнен: файл настроек не записать"_s);
    EXPECT_EQ(shown(*window, OverviewModel::Child), (QStringList{u"Аня"_s, u"Вера"_s}));

    window->removeFolder(pathOf(u"pc1"_s));
    EXPECT_EQ(status(*window), u"Папка убрана, но это не запомнено: файл настроек не записать"_s);
    // The removal holds in this window even though it could not be written down.
    EXPECT_TRUE(window->folders().isEmpty());
}

} // namespace
} // namespace cifernok
