// SPDX-License-Identifier: GPL-3.0-or-later

#include "focus_check.h"
#include "platform/simulated_time.h"
#include "platform/text_file.h"
#include "records/child_copy.h"
#include "support/case_names.h"
#include "support/file_bytes.h"
#include "support/local_zone.h"
#include "support/process_events.h"
#include "ui/frame/elided_label.h"
#include "ui/parent/overview_model.h"
#include "ui/parent/overview_window.h"
#include "ui/parent/summary_view.h"
#include "ui/parent/summary_window.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::PrintTo;

// Exercises the overview window and its model against a temporary folder that stands for the
// shared one. Most tests fill a FakeRows, open the window on its source through the fixture, act
// on the table, and compare what the view's proxy shows. Where real files matter, a derived
// fixture writes two copies and the window reads them through copiedReports(). Simulated time
// starts at kNow and moves when a test advances it, so a change is noted first and the watch's
// delay is then stepped over. The closures handed to the window point back at the fake and the
// fixture, so both have to outlive it.
const QDateTime kNow(QDate(2003, 12, 5), QTime(10, 0));

// The lower-case first letter is deliberate: by code unit Б and В come before а, so a plain string
// comparison would put this child last, while the sort by name is expected to put it first.
const QString kAnya = u"аня (pc1)"_s;
const QString kBoris = u"Борис (home)"_s;
const QString kVera = u"Вера (school)"_s;

// Fills the naming fields alone; times, counts and flags keep the defaults of ChildRow, so a test
// sets just what it checks.
ChildRow child(const QString& folder, const QString& name, const QString& computer = {})
{
    ChildRow row;
    row.folder = folder;
    row.name = name;
    row.computer = computer;
    return row;
}

// Three children whose values sort one way as numbers and times and
// another as the texts shown: "100" < "12" < "3", "04.12.2003" <
// "20.11.2003", and lower case after upper case in the code table.
std::vector<ChildRow> threeChildren()
{
    ChildRow anya = child(kAnya, u"аня"_s, u"pc1"_s);
    // One day and one hour before kNow, so within the last week; Борис's start of 20 November is
    // fifteen days back.
    anya.lastStart = QDateTime(QDate(2003, 12, 4), QTime(9, 0));
    anya.starts = 12;
    anya.wrongLastWeek = 3;
    anya.commonKindLastMonth = ErrorKind::CarryError;
    anya.lastCopy = QDateTime(QDate(2003, 12, 5), QTime(9, 30));

    ChildRow boris = child(kBoris, u"Борис"_s, u"home"_s);
    boris.lastStart = QDateTime(QDate(2003, 11, 20), QTime(18, 5));
    boris.starts = 3;
    // With 3 and 0 beside it this also tells numbers from texts: 0 < 3 < 20, but "0" < "20" < "3".
    boris.wrongLastWeek = 20;
    boris.lastCopy = QDateTime(QDate(2003, 11, 20), QTime(18, 30));
    // Set by hand, since these rows bypass the reader; the model tests below rely on the flag and
    // give the model no clock.
    boris.stale = true;

    ChildRow vera = child(kVera, u"Вера"_s, u"school"_s);
    // This child has neither a last start nor a last copy, which gives the sorting and the cells
    // their case of a missing time.
    vera.starts = 100;
    vera.wrongLastWeek = 0;
    vera.stale = true;
    return {anya, boris, vera};
}

// Rows a test hands out in place of the copies' reader, counting every
// reading of a single subfolder.
struct FakeRows
{
    // Keyed by folder name. Tests change it while a window is open, and the next reading of that
    // subfolder hands out the new values.
    std::map<QString, ChildRow> rows;
    // A folder that was not read has no entry, so comparing the whole map also proves that no
    // other folder was read.
    std::map<QString, int> reads;

    // Two rows with the same folder would collapse into the later one, as the map holds one row
    // for a folder.
    explicit FakeRows(const std::vector<ChildRow>& start = {})
    {
        for (const ChildRow& row : start)
            rows[row.folder] = row;
    }

    // The closures keep a pointer to this object, not a copy of the maps. Declare the fake before
    // the window, so that the window is destroyed first, and do not move it meanwhile.
    ChildRowSource source()
    {
        // In order: the reader of the whole folder, which leaves the counters alone, the counted
        // reader of a single subfolder, and a source of report items that hands back an empty set.
        return {
            [this](const QString&, const QDateTime&) {
                std::vector<ChildRow> all;
                // The map yields folders by code unit, Борис, Вера, аня, so the order reaching the
                // window is not yet the order by name.
                for (const auto& [folder, row] : rows)
                    all.push_back(row);
                return all;
            },
            [this](const QString& subfolder, const QDateTime&) {
                // The window passes a full path and the maps hold the bare name: "/tmp/x/Вера
                // (school)" becomes "Вера (school)".
                const QString folder = QFileInfo(subfolder).fileName();
                // Counted before the lookup, so a reading of a folder the fake does not know is
                // seen too.
                ++reads[folder];
                const auto at = rows.find(folder);
                // An unknown folder still gives a row, named after the folder itself. Tests that
                // merely create a subfolder rely on this.
                return at != rows.end() ? at->second : child(folder, folder);
            },
            [](const QString&) { return ReportItems{}; },
        };
    }
};

// A list as a failure prints it.
std::string joined(const QStringList& list)
{
    return list.join(u", "_s).toStdString();
}

// The folder names in the order the view shows them, as a failure prints
// them.
std::string shownFolders(const QAbstractItemModel& view, const OverviewModel& model)
{
    // The view is asked through index() and data() alone, so the window's proxy and a plain one
    // both fit. Names are turned back into folders by searching the model, which needs them to be
    // unique: two children of one name would each be listed twice.
    QStringList folders;
    for (int row = 0; row < view.rowCount(); ++row) {
        const QString name = view.index(row, OverviewModel::Child).data().toString();
        for (const ChildRow& child : model.rows())
            if (child.name == name)
                folders << child.folder;
    }
    return joined(folders);
}

// The names from the top row down, read through the proxy, so in the sorted order and not in the
// model's.
QStringList nameList(const QAbstractItemModel& view)
{
    QStringList shown;
    for (int row = 0; row < view.rowCount(); ++row)
        shown << view.index(row, OverviewModel::Child).data().toString();
    return shown;
}

std::string names(const QAbstractItemModel& view)
{
    return joined(nameList(view));
}

class OverviewWindowTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test's body from running, so the tests may take the folder
    // for granted.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Opens the window on the fixture's folder and shows it. The file dialog is replaced by a
    // closure that answers at once with chosenPath; an empty path stands for a cancelled dialog,
    // and then the window's callback is not called.
    std::unique_ptr<OverviewWindow> open(ChildRowSource rows)
    {
        auto window = std::make_unique<OverviewWindow>(
            folder.path(), OverviewServices{.time = time,
                                            .rows = std::move(rows),
                                            .chooseCsv = [this](QWidget*, const auto& chosen) {
                                                // Counted before the path is looked at, so a
                                                // cancelled dialog counts as well.
                                                ++dialogs;
                                                if (!chosenPath.isEmpty())
                                                    chosen(chosenPath);
                                            }});
        window->show();
        return window;
    }

    void makeSubfolder(const QString& name) const
    {
        // A failed assertion leaves this helper but not the test that called it, hence the name in
        // the message.
        ASSERT_TRUE(QDir(folder.path()).mkpath(name)) << name.toStdString();
    }
    // The name may itself hold a slash, as in "Аня (pc1)/Setuplit.log", to reach a file inside a
    // copy.
    QString pathOf(const QString& name) const { return folder.path() + u'/' + name; }

    // What the watcher would call, and the moment after it.
    void changed(OverviewWindow& window, const QString& path)
    {
        // The note has to come first, because the delay runs from it. Changes noted earlier and
        // still waiting come due in the same step, which lets a test gather several into one
        // update.
        window.watch().noteChange(path);
        time.advance(ChildFolderWatch::kDelayMilliseconds);
    }

    // A missing label fails the test here and yields an empty text, so the caller goes on without
    // a null pointer.
    static QString labelText(const OverviewWindow& window, const QString& name)
    {
        const auto* label = window.findChild<QLabel*>(name);
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text() : QString();
    }

    // Made anew for each test and removed with the fixture, so no test sees another's subfolders.
    QTemporaryDir folder;
    SimulatedTime time{kNow};
    int dialogs = 0;
    // Empty until a test sets it, so a save dialog counts as cancelled by default.
    QString chosenPath;
};

// Борис and Вера have not started for a week, аня did yesterday: who
// needs help comes first, equal need by name.
TEST_F(OverviewWindowTest, IsAWindowOfTheProgramSortedByNeedThatClosesOnEscape)
{
    FakeRows rows(threeChildren());
    auto window = open(rows.source());
    EXPECT_EQ(window->windowTitle(), u"Обзор учеников"_s);
    EXPECT_EQ(window->objectName(), u"overview"_s);
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes would fix the window's size; it has no maximise button but
    // must still be resizable.
    EXPECT_NE(window->minimumSize(), window->maximumSize());
    // Read through the table's model, the proxy, as the order of need is a matter of the view. The
    // indicator checked next says the same: ascending on the attention column puts the greatest
    // need at the top.
    EXPECT_EQ(names(*window->table()->model()), "Борис, Вера, аня");
    const QHeaderView* header = window->table()->horizontalHeader();
    EXPECT_EQ(header->sortIndicatorSection(), OverviewModel::Attention);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_TRUE(labelText(*window, u"Label1"_s).contains(folder.path()));
    // The headings as the parent reads them, blanks and all: every count
    // says its period.
    const std::map<int, QString> headings = {
        {OverviewModel::StartsLastWeek, u"Запусков за 7 дней"_s},
        {OverviewModel::Starts, u"Запусков всего"_s},
        {OverviewModel::WrongLastWeek, u"Ошибок за 7 дней"_s},
        {OverviewModel::CommonKind, u"Частая ошибка за 30 дней"_s},
        {OverviewModel::FastStages, u"Быстрые этапы за 30 дней"_s},
        {OverviewModel::Calculator, u"Калькулятор за 30 дней"_s},
    };
    // The proxy has to pass the source's headings through; the column number in the message tells
    // which one differs.
    for (const auto& [column, heading] : headings)
        EXPECT_EQ(window->table()->model()->headerData(column, Qt::Horizontal), heading) << column;
    EXPECT_EQ(window->findChild<QPushButton*>(u"Command1"_s)->text(), u"Сохранить как CSV…"_s);

    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The key goes to the table and not to the window, so it also shows that the table does not
    // keep Escape for itself.
    QTest::keyClick(window->table(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(OverviewWindowTest, SaysSoWhenTheFolderHoldsNoCopiesOrIsNoFolder)
{
    FakeRows none;
    auto empty = open(none.source());
    EXPECT_TRUE(labelText(*empty, u"Label1"_s).contains(u"пока нет копий"_s))
        << labelText(*empty, u"Label1"_s).toStdString();

    // A copy arriving later takes the message away.
    makeSubfolder(u"Аня (pc)"_s);
    // The new subfolder is told as a change of the folder above it, and the fake makes up a row
    // for the unknown name.
    changed(*empty, folder.path());
    EXPECT_EQ(empty->model().rows().size(), 1u);
    EXPECT_FALSE(labelText(*empty, u"Label1"_s).contains(u"пока нет копий"_s));

    const QString missing = folder.path() + u"/нет такой"_s;
    // Built directly, since open() would put it on the fixture's existing folder. No file chooser
    // is given, as nothing is saved here.
    OverviewWindow nowhere(missing, {.time = time, .rows = none.source()});
    EXPECT_TRUE(labelText(nowhere, u"Label1"_s).contains(u"Такой папки нет"_s));
    // Looking at a folder that is not there must not create it.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// One column and the order it should give. The name serves as the readable part of the generated
// test's name.
struct SortCase
{
    const char* name;
    int column;
    // Folders and not shown names, to match what shownFolders() gives back.
    QStringList ascending; // folders
};

// Joins the window's fixture with a parameter, so each case gets its own temporary folder and
// clock.
class OverviewSortTest : public OverviewWindowTest, public ::testing::WithParamInterface<SortCase>
{
};

// The view's own proxy, and any proxy told only the sort role.
TEST_P(OverviewSortTest, SortsByTheValuesNotByTheTexts)
{
    const SortCase& c = GetParam();
    FakeRows rows(threeChildren());
    auto window = open(rows.source());
    // Reversing the list is right because no two rows share a value in the tested columns. Equal
    // values would keep their relative order in a stable sort, and a case with ties would need its
    // own descending list.
    QStringList descending = c.ascending;
    std::reverse(descending.begin(), descending.end());

    window->table()->sortByColumn(c.column, Qt::AscendingOrder);
    EXPECT_EQ(shownFolders(*window->table()->model(), window->model()), joined(c.ascending));
    window->table()->sortByColumn(c.column, Qt::DescendingOrder);
    EXPECT_EQ(shownFolders(*window->table()->model(), window->model()), joined(descending));

    // The same order must come out without the window's proxy, which proves that the ordering lies
    // in the values the model gives for the sort role. For the name this matters most: a plain
    // proxy compares strings by code unit and case, so the bare name "аня" would land last.
    OverviewModel model;
    model.setRows(threeChildren());
    QSortFilterProxyModel plain;
    plain.setSourceModel(&model);
    plain.setSortRole(OverviewModel::kSortRole);
    plain.sort(c.column, Qt::AscendingOrder);
    EXPECT_EQ(shownFolders(plain, model), joined(c.ascending));
}

// For the starts, 3 < 12 < 100 gives Борис, аня, Вера, whereas the texts "100", "12", "3" would
// give the exact opposite.
INSTANTIATE_TEST_SUITE_P(
    Columns, OverviewSortTest,
    testing::Values(SortCase{"name", OverviewModel::Child, {kAnya, kBoris, kVera}},
                    SortCase{"starts", OverviewModel::Starts, {kBoris, kAnya, kVera}},
                    SortCase{"wrong answers", OverviewModel::WrongLastWeek, {kVera, kAnya, kBoris}},
                    // No start at all comes before every start.
                    SortCase{"last start", OverviewModel::LastStart, {kVera, kBoris, kAnya}},
                    SortCase{"last copy", OverviewModel::LastCopy, {kVera, kBoris, kAnya}}),
    test::byName);

TEST_F(OverviewWindowTest, AClickOnAHeadingSortsByItsColumn)
{
    FakeRows rows(threeChildren());
    auto window = open(rows.source());
    QHeaderView* header = window->table()->horizontalHeader();
    // The middle of the heading, in the viewport's coordinates. Near an edge the press could take
    // hold of the column's border and resize it instead of sorting.
    const int x = header->sectionViewportPosition(OverviewModel::Starts) +
                  header->sectionSize(OverviewModel::Starts) / 2;
    // The header is a scroll area, so its mouse events belong to the viewport and not to the
    // header itself.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    EXPECT_EQ(header->sortIndicatorSection(), OverviewModel::Starts);
    // A first click on another column sorts upwards: 3, 12 and 100 starts.
    EXPECT_EQ(shownFolders(*window->table()->model(), window->model()),
              joined({kBoris, kAnya, kVera}));
}

TEST_F(OverviewWindowTest, TabLeavesTheTableForTheButtonsFromTheLeft)
{
    FakeRows rows(threeChildren());
    auto window = open(rows.source());
    // Focus moves between controls in the active window, and focusWidget() would otherwise have
    // nothing to report.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->table()->setFocus();
    QStringList reached;
    // The focus ring as it runs from the table. The last entry is the table again, so as many
    // presses as the list is long go round exactly once.
    const QStringList order{u"Command2"_s,    u"Command6"_s,  u"Command5"_s,     u"Command1"_s,
                            u"Command3"_s,    u"Command4"_s,  u"ClassPicker"_s,  u"NewClass"_s,
                            u"ClassRoster"_s, u"AddFolder"_s, u"RemoveFolder"_s, u"Text1"_s,
                            u"Table1"_s};
    for (qsizetype press = 0; press < order.size(); ++press) {
        // Checked before each press, because the lines below use the pointer.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    // From the top down: the class's and the folders' controls, the search,
    // the table, the buttons from the left.
    EXPECT_EQ(reached, order) << joined(reached);
    // One step back from the table must reach the search field, its neighbour in the same ring.
    QTest::keyClick(window->table(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"Text1"_s);
}

TEST_F(OverviewWindowTest, TheButtonsShowTheirFocus)
{
    FakeRows rows(threeChildren());
    auto window = open(rows.source());
    for (const QString& name :
         {u"Command1"_s, u"Command2"_s, u"Command3"_s, u"Command4"_s, u"Command5"_s, u"Command6"_s})
        expectFocusShown(window->findChild<QPushButton*>(name));
}

TEST_F(OverviewWindowTest, TheFirstRowIsSelectedFromTheStartAndArrowsMoveIt)
{
    FakeRows rows(threeChildren());
    auto window = open(rows.source());
    const QModelIndexList selected = window->table()->selectionModel()->selectedRows();
    // Fatal, because first() on an empty list is not allowed.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data().toString(), u"Борис"_s);
    // With a row selected from the start, this button can be used without a click in the table.
    EXPECT_TRUE(window->findChild<QPushButton*>(u"Command2"_s)->isEnabled());
    window->table()->setFocus();
    QTest::keyClick(window->table(), Qt::Key_Down);
    // value(0) gives an invalid index when nothing is selected, whose text is empty, so the
    // comparison fails instead of crashing.
    EXPECT_EQ(window->table()->selectionModel()->selectedRows().value(0).data().toString(),
              u"Вера"_s);
}

TEST_F(OverviewWindowTest, ARowIsSelectedWhenTheFirstCopyArrives)
{
    FakeRows rows;
    auto window = open(rows.source());
    EXPECT_FALSE(window->table()->selectionModel()->hasSelection());
    // Put into the fake before the change is told; otherwise the reading would find nothing and
    // name the row after its folder, "Вера (school)".
    rows.rows[kVera] = child(kVera, u"Вера"_s);
    makeSubfolder(kVera);
    changed(*window, folder.path());
    EXPECT_EQ(window->table()->selectionModel()->selectedRows().value(0).data().toString(),
              u"Вера"_s);
}

// Ctrl and the column's number from the left, as each heading's tooltip
// says; the same keys again turn the order round, and the selected row stays
// selected.
TEST_F(OverviewWindowTest, CtrlAndAColumnsNumberSortByIt)
{
    FakeRows rows(threeChildren());
    auto window = open(rows.source());
    // Shortcuts answer in the active window alone.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The proxy stays the same object through each sorting, so the reference shows the current
    // order every time it is read.
    const QAbstractItemModel& shown = *window->table()->model();
    const QHeaderView* header = window->table()->horizontalHeader();
    // By their places from the left, as the header shows them.
    for (int place = 0; place < std::min(9, shown.columnCount()); ++place)
        EXPECT_EQ(shown.headerData(header->logicalIndex(place), Qt::Horizontal, Qt::ToolTipRole)
                      .toString(),
                  u"Упорядочить по этому столбцу: Ctrl+%1"_s.arg(place + 1));

    const int starts = OverviewModel::Starts;
    // The digit keys have consecutive codes, so a heading at visual index 0 answers to Ctrl+1 and
    // one at index 3 to Ctrl+4. The visual index is used because the tooltips go by the places
    // seen; it has to stay below 9, as there is one digit to press.
    const auto key = Qt::Key(Qt::Key_1 + header->visualIndex(starts));
    QTest::keyClick(window->table(), key, Qt::ControlModifier);
    EXPECT_EQ(header->sortIndicatorSection(), starts);
    EXPECT_EQ(names(shown), "Борис, аня, Вера");
    EXPECT_EQ(window->table()->selectionModel()->selectedRows().value(0).data().toString(),
              u"Борис"_s);
    // The order turns round to 100, 12, 3.
    QTest::keyClick(window->table(), key, Qt::ControlModifier);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(names(shown), "Вера, аня, Борис");
    // The name stands first from the left. Changing to another column starts upwards again,
    // although the last order was downwards.
    QTest::keyClick(window->table(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(names(shown), "аня, Борис, Вера");
}

// The status line of a long file's name leaves the window as wide as it
// was: the name loses its middle on the screen, never its beginning or its
// end, and the whole line stays in the label's text.
TEST_F(OverviewWindowTest, ALongFileNameInTheStatusLineDoesNotWidenTheWindow)
{
    FakeRows rows(threeChildren());
    auto window = open(rows.source());
    // A second folder, since the window refuses to save into the one it shows.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const int width = window->width();
    // 5 + 100 + 9 = 114 letters: too long for the status line, yet 224 bytes in UTF-8 and so
    // within the usual 255 for a file name. The two ends differ, so the checks can tell which part
    // was dropped.
    const QString name = u"Обзор"_s + QString(100, u'ю') + u"конец.csv"_s;
    window->saveCsvTo(elsewhere.filePath(name));
    // A changed label asks for a new layout by a posted event. Without delivering it here the
    // width would be compared before the layout had a chance to grow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(window->width(), width);
    const auto* status = window->findChild<ElidedLabel*>(u"Label2"_s);
    ASSERT_NE(status, nullptr);
    // text() is the full line, while shownText() is what fits on the screen and carries the
    // ellipsis.
    EXPECT_EQ(status->text(), u"Обзор сохранён в файл "_s + name);
    EXPECT_TRUE(status->shownText().startsWith(u"Обзор сохранён"_s))
        << status->shownText().toStdString();
    EXPECT_TRUE(status->shownText().endsWith(u"конец.csv"_s)) << status->shownText().toStdString();
    EXPECT_TRUE(status->shownText().contains(u'…'));
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        EXPECT_TRUE(window->rect().contains(button->geometry()))
            << button->objectName().toStdString();
}

TEST_F(OverviewWindowTest, ShowsTimesKindsAndMarksStaleCopiesAndUnreadReports)
{
    // Times are local with their offset, the report's and the copy's alike.
    const test::LocalZone moscow("MSK-3");
    std::vector<ChildRow> children = threeChildren();
    children[2].problem = u"Не удалось прочитать файл отчёта Setuplit.log: Permission denied"_s;
    // No proxy here, so the row numbers are those of the list: 0 is аня, 1 is Борис, 2 is Вера.
    OverviewModel model;
    model.setRows(children);
    const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
        return model.index(row, column).data(role);
    };

    EXPECT_EQ(cell(0, OverviewModel::LastStart).toString(), u"04.12.2003 09:00 +03:00"_s);
    EXPECT_EQ(cell(0, OverviewModel::Starts).toString(), u"12"_s);
    EXPECT_EQ(cell(0, OverviewModel::CommonKind).toString(),
              QString::fromUtf16(errorKindInfo(ErrorKind::CarryError).name));
    EXPECT_EQ(cell(0, OverviewModel::LastCopy).toString(), u"05.12.2003 09:30 +03:00"_s);
    // An invalid value leaves the colour to the view; a valid one in this role is the mark the
    // next checks look for.
    EXPECT_FALSE(cell(0, OverviewModel::LastCopy, Qt::ForegroundRole).isValid());

    EXPECT_EQ(cell(1, OverviewModel::LastCopy).toString(), u"20.11.2003 18:30 +03:00 (устарела)"_s);
    EXPECT_TRUE(cell(1, OverviewModel::LastCopy, Qt::ForegroundRole).isValid());
    EXPECT_FALSE(cell(1, OverviewModel::LastCopy, Qt::ToolTipRole).toString().isEmpty());
    // Борис has no common kind set, and a dash stands for it; the row with a problem puts its
    // message in the same cell.
    EXPECT_EQ(cell(1, OverviewModel::CommonKind).toString(), u"—"_s);

    // Without its report a row says why, in its kind's cell and over every
    // cell.
    EXPECT_EQ(cell(2, OverviewModel::CommonKind).toString(), children[2].problem);
    for (int column = 0; column < OverviewModel::kColumnCount; ++column)
        EXPECT_EQ(cell(2, column, Qt::ToolTipRole).toString(), children[2].problem) << column;
    // The row is flagged stale as well, but with no date there is no age to tell, so the word
    // stands without "устарела".
    EXPECT_EQ(cell(2, OverviewModel::LastCopy).toString(), u"неизвестна"_s);
    EXPECT_EQ(cell(2, OverviewModel::LastStart).toString(), u"—"_s);
}

// A copy dated ahead by the child's clock is stale for want of a date, not
// for its age: its time cells say that the clock is wrong, and are marked.
TEST_F(OverviewWindowTest, TellsAClockAheadInBothTimeCells)
{
    const test::LocalZone moscow("MSK-3");
    std::vector<ChildRow> children = threeChildren();
    // 44 days after kNow, a date that a right clock could not have given yet.
    children[0].lastStart = QDateTime(QDate(2004, 1, 18), QTime(9, 0));
    // Given in UTC to show the conversion: 06:30 UTC must be shown as 09:30 +03:00, in the same
    // zone as the start.
    children[0].lastCopy = QDateTime(QDate(2004, 1, 18), QTime(6, 30), QTimeZone::utc());
    // Both flags are set together, and the cell must then name the clock and leave out "устарела".
    children[0].stale = true;
    children[0].clockAhead = true;
    // Adds a second remark, to check how the two are joined: by a comma within the cell, by a line
    // break in the tooltip. It concerns the copy, so the start's tooltip stays with the clock
    // alone.
    children[0].cut = true;
    OverviewModel model;
    model.setRows(children);
    const auto cell = [&](int column, int role = Qt::DisplayRole) {
        return model.index(0, column).data(role);
    };
    const QString note = u"Часы на компьютере ученика, похоже, неверны"_s;

    EXPECT_EQ(cell(OverviewModel::LastStart).toString(), u"18.01.2004 09:00 +03:00"_s);
    EXPECT_EQ(cell(OverviewModel::LastCopy).toString(),
              u"18.01.2004 09:30 +03:00 ("_s + note + u", больше 64 МБ)"_s);
    EXPECT_EQ(cell(OverviewModel::LastStart, Qt::ToolTipRole).toString(), note);
    EXPECT_EQ(cell(OverviewModel::LastCopy, Qt::ToolTipRole).toString(),
              note + u"\nКопия больше 64 МБ: учтена только её последняя часть"_s);
    EXPECT_TRUE(cell(OverviewModel::LastStart, Qt::ForegroundRole).isValid());
    EXPECT_TRUE(cell(OverviewModel::LastCopy, Qt::ForegroundRole).isValid());
    // The other rows' clocks are right.
    EXPECT_FALSE(model.index(1, OverviewModel::LastStart).data(Qt::ForegroundRole).isValid());
}

// A copy too long to be read whole says so where the copy's state stands,
// beside its age: its counts are of its newest part only.
TEST_F(OverviewWindowTest, MarksACopyReadOnlyInPart)
{
    const test::LocalZone moscow("MSK-3");
    std::vector<ChildRow> children = threeChildren();
    // The three rows are a fresh copy, a stale one and one without a date, so the mark is seen
    // beside each of these states.
    for (ChildRow& row : children)
        row.cut = true;
    OverviewModel model;
    model.setRows(children);
    const auto cell = [&](int row, int role = Qt::DisplayRole) {
        return model.index(row, OverviewModel::LastCopy).data(role);
    };
    const QString remark = u"Копия больше 64 МБ: учтена только её последняя часть"_s;

    EXPECT_EQ(cell(0).toString(), u"05.12.2003 09:30 +03:00 (больше 64 МБ)"_s);
    EXPECT_EQ(cell(0, Qt::ToolTipRole).toString(), remark);
    // Being cut is enough for the mark: this copy is neither stale nor dated ahead.
    EXPECT_TRUE(cell(0, Qt::ForegroundRole).isValid());
    EXPECT_EQ(cell(1).toString(), u"20.11.2003 18:30 +03:00 (устарела, больше 64 МБ)"_s);
    // Compared by its end, because the remark about the age comes first, on a line of its own.
    EXPECT_TRUE(cell(1, Qt::ToolTipRole).toString().endsWith(u'\n' + remark));
    EXPECT_EQ(cell(2).toString(), u"неизвестна (больше 64 МБ)"_s);
    // The count is shown as a plain number; the warning stays in the copy's cell.
    EXPECT_EQ(model.index(0, OverviewModel::Starts).data().toString(), u"12"_s);
}

TEST_F(OverviewWindowTest, ARowReadAgainLeavesTheOthersTheirSelectionAndTheOrder)
{
    FakeRows rows(threeChildren());
    // The fake's rows need real subfolders here: once the folder above is told as changed, the
    // window compares its rows with what is on the disk, and a row without a subfolder drops out.
    for (const ChildRow& row : threeChildren())
        makeSubfolder(row.folder);
    auto window = open(rows.source());
    QTableView* table = window->table();
    // Sorted by name, the view's row 1 is Борис, between аня and Вера; the selection below counts
    // on it.
    table->sortByColumn(OverviewModel::Child, Qt::AscendingOrder);
    // As a click on it selects it, whatever keys an earlier test left held.
    table->selectionModel()->setCurrentIndex(table->model()->index(1, 0),
                                             QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    // Gives an empty text unless exactly one row is selected, so a lost selection and a widened
    // one both fail the comparison.
    const auto selected = [&] {
        const QModelIndexList rows = table->selectionModel()->selectedRows(OverviewModel::Child);
        return rows.size() == 1 ? rows.first().data().toString() : QString();
    };
    ASSERT_EQ(selected(), u"Борис"_s);
    // The spies sit on the source model, where the rows are edited, and are set after the opening,
    // so that the first filling is not counted.
    QSignalSpy resets(&window->model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(&window->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&window->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&window->model(), &QAbstractItemModel::rowsRemoved);

    // Аня's copy now names her Яна, who sorts last; Галя's is new; Вера's
    // is gone.
    rows.rows[kAnya].name = u"Яна"_s;
    rows.rows[kAnya].starts = 13;
    // Only noted, without moving the time: it waits and is handled together with the folder's
    // change, so the edit, the new row and the removal arrive in one update.
    window->watch().noteChange(pathOf(kAnya) + u"/cifernok-child.ini"_s);
    rows.rows[u"Галя (pc)"_s] = child(u"Галя (pc)"_s, u"Галя"_s);
    makeSubfolder(u"Галя (pc)"_s);
    ASSERT_TRUE(QDir(pathOf(kVera)).removeRecursively());
    changed(*window, folder.path());

    // A reset would throw away the view's selection. Instead there is one signal for the changed
    // row, one for the new and one for the vanished.
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(removed.size(), 1);
    // The changed row has moved from the first place to the last, so the order is kept up to date
    // after an edit as well.
    EXPECT_EQ(names(*table->model()), "Борис, Галя, Яна");
    EXPECT_EQ(selected(), u"Борис"_s);
    // Rows are found by folder, which stays the same although the child's name is now Яна.
    EXPECT_EQ(window->model().rowOf(kAnya)->starts, 13);
    EXPECT_EQ(window->model().rowOf(kBoris)->starts, 3);
}

TEST_F(OverviewWindowTest, ReadsOnlyTheSubfoldersThatChangedAMomentAfterTheFirstChange)
{
    // Keeps the wait below what a parent would notice as slow. The steps below also need the delay
    // to be longer than 200, as they subtract 201 from it.
    static_assert(ChildFolderWatch::kDelayMilliseconds <= 500);
    FakeRows rows(threeChildren());
    for (const ChildRow& row : threeChildren())
        makeSubfolder(row.folder);
    auto window = open(rows.source());
    window->table()->sortByColumn(OverviewModel::Child, Qt::AscendingOrder);
    // Opening takes the rows from the whole folder's reader, which is not counted, so later
    // entries come from changes alone.
    ASSERT_TRUE(rows.reads.empty());

    // A burst of writes into one subfolder: one reading, a moment after the
    // first, however long the burst goes on.
    window->watch().noteChange(pathOf(kAnya) + u"/.syncthing.Setuplit.log.tmp"_s);
    time.advance(200);
    window->watch().noteChange(pathOf(kAnya));
    window->watch().noteChange(pathOf(kAnya) + u"/Setuplit.log"_s);
    time.advance(ChildFolderWatch::kDelayMilliseconds - 200 - 1);
    EXPECT_TRUE(rows.reads.empty());
    time.advance(1);
    EXPECT_EQ(rows.reads, (std::map<QString, int>{{kAnya, 1}}));

    // A new subfolder is read and watched; what a synchronised folder holds
    // besides the copies is neither.
    rows.rows[u"Галя (pc)"_s] = child(u"Галя (pc)"_s, u"Галя"_s);
    makeSubfolder(u"Галя (pc)"_s);
    // The fake would give a row for this name and the next one if asked, so their absence from the
    // counters shows that the window itself passes them over.
    makeSubfolder(u".stversions"_s);
    makeSubfolder(u"Борис (home).sync-conflict-20031205-100000-ABCDEFG"_s);
    changed(*window, folder.path());
    // аня still stands at one reading: a change of the folder above does not read again the
    // subfolders already known.
    EXPECT_EQ(rows.reads, (std::map<QString, int>{{kAnya, 1}, {u"Галя (pc)"_s, 1}}));
    ASSERT_NE(window->model().rowOf(u"Галя (pc)"_s), nullptr);
    EXPECT_TRUE(window->watch().watchedPaths().contains(pathOf(u"Галя (pc)"_s)));
    // The three from the start and Галя.
    EXPECT_EQ(window->model().rows().size(), 4u);

    // A vanished one drops out, whichever watch tells it.
    ASSERT_TRUE(QDir(pathOf(kVera)).removeRecursively());
    // Told here by the folder above; Борис's removal, next, is told by the path of his own
    // subfolder. Both must lead to the same result.
    changed(*window, folder.path());
    ASSERT_TRUE(QDir(pathOf(kBoris)).removeRecursively());
    changed(*window, pathOf(kBoris));
    EXPECT_EQ(window->model().rowOf(kVera), nullptr);
    EXPECT_EQ(window->model().rowOf(kBoris), nullptr);
    EXPECT_FALSE(window->watch().watchedPaths().contains(pathOf(kVera)));
    EXPECT_EQ(names(*window->table()->model()), "аня, Галя");
    // Dropping a row reads nothing, so the counters are as they were.
    EXPECT_EQ(rows.reads, (std::map<QString, int>{{kAnya, 1}, {u"Галя (pc)"_s, 1}}));
}

// The system's watcher itself, its events handled as they come: no sleep.
TEST_F(OverviewWindowTest, ACopyArrivingInTheFolderBecomesARow)
{
    FakeRows rows;
    auto window = open(rows.source());
    makeSubfolder(u"Аня (pc)"_s);
    // The system's event arrives in real time but the delay after it runs on simulated time, so
    // each round steps the clock forward until the row is there.
    processEventsUntil([&] {
        time.advance(ChildFolderWatch::kDelayMilliseconds);
        return window->model().rowOf(u"Аня (pc)"_s) != nullptr;
    });
    EXPECT_NE(window->model().rowOf(u"Аня (pc)"_s), nullptr);
    // The arrival may have caused more than one reading, so the next check asks for more than this
    // and not for a fixed number.
    const int before = rows.reads[u"Аня (pc)"_s];
    // The file lies one level down, so this part depends on the new subfolder having been put
    // under watch.
    writeFileBytes(pathOf(u"Аня (pc)/Setuplit.log"_s), "\r\n");
    processEventsUntil([&] {
        time.advance(ChildFolderWatch::kDelayMilliseconds);
        return rows.reads[u"Аня (pc)"_s] > before;
    });
    EXPECT_GT(rows.reads[u"Аня (pc)"_s], before);
}

// Two children's real copies, as the child's computer writes them.
class OverviewCopiesTest : public OverviewWindowTest
{
protected:
    void SetUp() override
    {
        OverviewWindowTest::SetUp();
        writeCopy(u"Аня (pc1)"_s, u"Аня"_s, u"pc1"_s,
                  u" 123.456    + 78.9     2023.56        202.356"_s);
        writeCopy(u"Борис (home)"_s, u"Борис"_s, u"home"_s,
                  u" 52.3       - 7.8      54.5           44.5"_s);
    }

    // Writes a report with one session and one wrong answer, and beside it the file naming the
    // child and the computer. The subfolder must exist before either is written.
    void writeCopy(const QString& name, const QString& child, const QString& host,
                   const QString& wrongLine) const
    {
        makeSubfolder(name);
        ASSERT_TRUE(rewriteLines(
            pathOf(name) + u"/Setuplit.log"_s,
            {QString(), u"Запуск программы  4 декабря 2003 г. в 16:00:00"_s, QString(), wrongLine,
             QString(), u"Выход из программы в 16:21:00"_s, QString(), QString(50, u'-')}));
        // Dated 09:59, a minute before kNow, so the copy counts as a recent one.
        writeFileBytes(pathOf(name) + u"/cifernok-child.ini"_s,
                       childInfoBytes({child, host, u"2.2"_s, kNow.addSecs(-60)}));
    }

    // Opens a child's summary as a parent would and returns its window, or null if no visible one
    // bears the name. The row is looked up by the shown name, so callers need not know the
    // sorting.
    SummaryWindow* activate(OverviewWindow& window, const QString& child, bool byKeyboard)
    {
        QTableView* table = window.table();
        const QStringList shown = nameList(*table->model());
        const int row = int(shown.indexOf(child));
        EXPECT_GE(row, 0) << child.toStdString();
        // A cell other than the name, so the whole row has to respond and not the first column
        // alone.
        const QModelIndex index = table->model()->index(row, OverviewModel::Computer);
        if (byKeyboard) {
            // Enter acts on the current cell, so that has to be set before the key is sent.
            table->setCurrentIndex(index);
            QTest::keyClick(table, Qt::Key_Return);
        } else {
            // A double click as the system delivers it: a click, then the
            // second press as a double click.
            const QPoint at = table->visualRect(index).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        }
        // The summaries are children of the overview and are told apart by the name in the title,
        // so a test's names must not contain one another.
        for (SummaryWindow* summary : window.findChildren<SummaryWindow*>())
            if (summary->isVisible() && summary->windowTitle().contains(child))
                return summary;
        return nullptr;
    }

    // The text as the view shows it, with the numbers and signs rewritten, so expectations are in
    // that form and not in the report's.
    static QString shownText(const SummaryWindow* summary)
    {
        return summary->findChild<SummaryView*>(u"Text1"_s)->shownText();
    }

    // Every entry below the folder: its bytes or its listing, and when it
    // last changed.
    std::map<QString, std::pair<QByteArray, QDateTime>> folderState() const
    {
        // Two such maps are equal only if no entry was added, removed, rewritten or touched.
        // Reading does not disturb them, as the time of last access is left out.
        std::map<QString, std::pair<QByteArray, QDateTime>> state;
        QDirIterator entries(folder.path(),
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        // The iterator yields what lies below the folder but not the folder itself, so it is
        // entered by hand.
        state[folder.path()] = {
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                .join(u'/')
                .toUtf8(),
            QFileInfo(folder.path()).lastModified()};
        while (entries.hasNext()) {
            const QString path = entries.next();
            const QFileInfo info(path);
            // A directory has no bytes to compare, so its list of names takes their place; hidden
            // entries are included, to catch temporary files.
            const QByteArray content =
                info.isDir()
                    ? QDir(path)
                          .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                          .join(u'/')
                          .toUtf8()
                    : fileBytes(path);
            state[path] = {content, info.lastModified()};
        }
        return state;
    }

    // Long ago, so that a write at any moment of the test changes them.
    void ageEverything() const
    {
        // Access and modification time, in seconds since 1970. Without this a write within the
        // same tick of the file system's clock as the set-up could leave the time unchanged and go
        // unnoticed.
        const timespec old[2] = {{1070600000, 0}, {1070600000, 0}};
        QDirIterator entries(folder.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        // Begins with the folder itself, whose time would tell of a file made in it and removed
        // again.
        QStringList paths{folder.path()};
        while (entries.hasNext())
            paths << entries.next();
        for (const QString& path : paths)
            ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0), 0)
                << path.toStdString();
    }
};

TEST_F(OverviewCopiesTest, ARowOpensThatChildsSummaryOnceByDoubleClickOrEnter)
{
    auto window = open(copiedReports());
    ASSERT_EQ(names(*window->table()->model()), "Аня, Борис");

    SummaryWindow* boris = activate(*window, u"Борис"_s, false);
    ASSERT_NE(boris, nullptr);
    // The report has "52.3 - 7.8"; the summary shows a decimal comma and a true minus sign, so the
    // search text does too.
    EXPECT_TRUE(shownText(boris).contains(u"52,3 − 7,8"_s)) << shownText(boris).toStdString();
    EXPECT_FALSE(shownText(boris).contains(u"123,456 + 78,9"_s));
    EXPECT_TRUE(boris->windowTitle().contains(u"home"_s));

    // Opened by Enter while the first summary is still up, and each must show its own child's
    // example and not the other's.
    SummaryWindow* anya = activate(*window, u"Аня"_s, true);
    ASSERT_NE(anya, nullptr);
    EXPECT_NE(anya, boris);
    EXPECT_TRUE(shownText(anya).contains(u"123,456 + 78,9"_s)) << shownText(anya).toStdString();
    EXPECT_FALSE(shownText(anya).contains(u"52,3 − 7,8"_s));

    // The same pointer means that the open window is brought back and not built again; the count
    // of two confirms it.
    EXPECT_EQ(activate(*window, u"Борис"_s, false), boris);
    EXPECT_EQ(window->findChildren<SummaryWindow*>().size(), 2);

    // A new copy of his report reaches his open summary as well as his row.
    ASSERT_TRUE(rewriteLines(pathOf(u"Борис (home)/Setuplit.log"_s),
                             {QString(), u"Запуск программы  5 декабря 2003 г. в 09:00:00"_s,
                              QString(), u" .4         * .3       1.2           .12"_s}));
    // Tells the subfolder's change, not the file's. The report's ".4 * .3" then has to appear as
    // "0,4 × 0,3", in his summary and not in Аня's.
    changed(*window, pathOf(u"Борис (home)"_s));
    EXPECT_TRUE(shownText(boris).contains(u"0,4 × 0,3"_s)) << shownText(boris).toStdString();
    EXPECT_FALSE(shownText(anya).contains(u"0,4 × 0,3"_s));
}

TEST_F(OverviewCopiesTest, TheCsvButtonSavesTheTableByNameAndTellsHowItWent)
{
    auto window = open(copiedReports());
    // Борис first in the view: the table is by name all the same.
    window->table()->sortByColumn(OverviewModel::Child, Qt::DescendingOrder);
    QTemporaryDir elsewhere;
    auto* button = window->findChild<QPushButton*>(u"Command1"_s);
    ASSERT_NE(button, nullptr);

    // Chosen without an ending: the file must turn up as "обзор.csv", and the status line names it
    // so, without its path.
    chosenPath = elsewhere.filePath(u"обзор"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(dialogs, 1);
    const QByteArray saved = fileBytes(elsewhere.filePath(u"обзор.csv"_s));
    // The places are compared in the file's UTF-8 bytes; Аня's coming first shows that the view's
    // order was not taken over.
    const qsizetype anya = saved.indexOf(u"Аня"_s.toUtf8());
    const qsizetype boris = saved.indexOf(u"Борис"_s.toUtf8());
    EXPECT_GE(anya, 0);
    EXPECT_GT(boris, anya);
    EXPECT_EQ(labelText(*window, u"Label2"_s), u"Обзор сохранён в файл обзор.csv"_s);
    // The reason for a failure has a label of its own, empty after a success.
    EXPECT_EQ(labelText(*window, u"Label3"_s), QString());

    // The folder in this path does not exist, so the file cannot be created.
    chosenPath = elsewhere.filePath(u"нет такой папки/обзор.csv"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(labelText(*window, u"Label2"_s), u"Не удалось сохранить обзор в файл обзор.csv"_s);
    EXPECT_TRUE(labelText(*window, u"Label3"_s).startsWith(u": "_s));
    // Longer than the ": " it begins with, so some reason does follow.
    EXPECT_GT(labelText(*window, u"Label3"_s).size(), 2);

    // Cancelled: nothing is told anew.
    chosenPath.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    // The third dialog was shown but gave no path, so the message of the second attempt is still
    // there.
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(labelText(*window, u"Label2"_s), u"Не удалось сохранить обзор в файл обзор.csv"_s);
}

TEST_F(OverviewCopiesTest, ReadsTheFolderWithoutWritingIntoIt)
{
    // Has to come before the state is taken, as it changes the very times being compared.
    ageEverything();
    const auto before = folderState();
    {
        // The inner block destroys the window before the second look at the folder, so a write
        // made on closing or in the destructor would be caught as well.
        auto window = open(copiedReports());
        ASSERT_NE(activate(*window, u"Аня"_s, false), nullptr);
        ASSERT_NE(activate(*window, u"Борис"_s, true), nullptr);
        // Both ways a change is told, by the folder and by a file in a copy, since reading again
        // must leave no trace either.
        changed(*window, folder.path());
        changed(*window, pathOf(u"Аня (pc1)/Setuplit.log"_s));
        // Not even a table the parent means to put there: it would travel to
        // every child's computer.
        for (const QString& inside : {pathOf(u"обзор.csv"_s), pathOf(u"Аня (pc1)/обзор.csv"_s)}) {
            // Tried directly in the folder and inside one child's copy: the refusal has to cover
            // the levels below too.
            chosenPath = inside;
            QTest::mouseClick(window->findChild<QPushButton*>(u"Command1"_s), Qt::LeftButton);
            EXPECT_EQ(labelText(*window, u"Label2"_s),
                      u"Не удалось сохранить обзор в файл обзор.csv"_s);
            // The reason must speak of the shared folder, so that it is not taken for an ordinary
            // write error.
            EXPECT_TRUE(labelText(*window, u"Label3"_s).contains(u"папке обмена"_s));
        }
        window->close();
    }
    // Covers the refused tables too: a file left half-made, or made and removed, would alter a
    // listing or a directory's time.
    EXPECT_EQ(folderState(), before);
}

} // namespace
} // namespace cifernok
