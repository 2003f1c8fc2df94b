// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/simulated_time.h"
#include "support/file_bytes.h"
#include "support/report_text.h"
#include "ui/parent/overview_model.h"
#include "ui/parent/overview_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

using test::wrongLine;

// Clicks the class-worksheets button of an overview window whose rows, reports, clock and save
// dialog all come from the fixture, then checks the labels it writes and the file it saves. The
// services read the fixture's members at the moment they are called, so a test sets its selection,
// reports and chosenPath first and clicks afterwards. A saved PDF is read back as text through
// pdftotext, one string a page, and the two tests that need this are skipped where the tool is
// missing. The others check refusals and failures by the labels and by what is on disk.
const QString kPointMisplaced = test::oneRunReport({
    wrongLine(u" .4"_s, u'*', u" .3"_s, u"1.2"_s, u" .12"_s),
    wrongLine(u" 1.5"_s, u'*', u" .3"_s, u"4.5"_s, u" .45"_s),
});
// The fourth value is the wrong answer and the last the right one: 1.7 + 2.5 is 4.2, and 3.2 comes
// out when the carried one is dropped. In the report above the digits are right and the point is
// off, 1.2 for .4 * .3 = .12.
const QString kCarryForgotten = test::oneRunReport({
    wrongLine(u" 1.7"_s, u'+', u" 2.5"_s, u"3.2"_s, u" 4.2"_s),
    wrongLine(u" 2.8"_s, u'+', u" 1.6"_s, u"3.4"_s, u" 4.4"_s),
});
// A single mistake, 7.5 for 2.5 * .3 = .75, which must still earn a sheet and a key.
const QString kOnceLongAgo =
    test::oneRunReport({wrongLine(u" 2.5"_s, u'*', u" .3"_s, u"7.5"_s, u" .75"_s)});
// Goes into a row's problem field and is expected back word for word in Label3, in brackets after
// the child's name.
const QString kUnread = u"Отчёта нет: файл Setuplit.log не найден"_s;

ChildRow rowOf(const QString& folder, const QString& name, const QString& problem = {})
{
    ChildRow row;
    row.folder = folder;
    row.name = name;
    row.problem = problem;
    return row;
}

// The PDF's pages as poppler reads them back, their lines in their order;
// nothing when it cannot be read.
QStringList pdfPages(const QString& path)
{
    QProcess pdftotext;
    // The lone dash sends the text to standard output; -layout keeps it arranged as on the page.
    pdftotext.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    // A tool that does not start, runs too long or exits with an error gives no pages, and the
    // callers' checks then fail.
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last
    // one empty. Just that piece goes; a blank page in the middle still counts.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

bool isKey(const QString& page)
{
    return page.contains(u"Ответы к листу «Работа над ошибками»"_s);
}

// Whose page it is: the first of the names it holds.
QString ownerOf(const QString& page, const QStringList& names)
{
    for (const QString& name : names)
        if (page.contains(name))
            return name;
    // Equals no child's name, so a page without one spoils the owners list instead of slipping
    // through.
    return u"?"_s;
}

// Holds what the window's services hand out. The window is declared last and so destroyed first,
// while the members its callbacks reach through this are still alive.
class ClassWorksheetsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(elsewhere.isValid());
        window = std::make_unique<OverviewWindow>(
            folder.path(),
            OverviewServices{.time = time,
                             .rows = {[this](const QString&, const QDateTime&) { return rows; },
                                      [this](const QString& subfolder, const QDateTime&) {
                                          // The slash makes the whole folder name match, not
                                          // merely its ending. A subfolder that fits no row gets
                                          // an empty one.
                                          for (const ChildRow& row : rows)
                                              if (subfolder.endsWith(u'/' + row.folder))
                                                  return row;
                                          return ChildRow{};
                                      },
                                      [this](const QString& subfolder) {
                                          // Looked up by the last part of the path. A child
                                          // without an entry gets a report with the status Whole
                                          // and an empty text, not a failed read.
                                          return ReportItems{
                                              ReportItems::Status::Whole,
                                              reports.value(QFileInfo(subfolder).fileName())};
                                      }},
                             .chooseClassWorksheets = [this](QWidget*, const auto& chosen) {
                                 // Answers at once in place of a dialog; asked tells whether the
                                 // window wanted a path at all.
                                 ++asked;
                                 chosen(chosenPath);
                             }});
        window->show();
    }

    QPushButton* button() const { return window->findChild<QPushButton*>(u"Command6"_s); }
    QString label(const QString& name) const { return window->findChild<QLabel*>(name)->text(); }
    // The children as the table shows them, from the top.
    QStringList shownNames() const
    {
        // Read through the view's own model, so the order is the table's and not that of the rows
        // member.
        QStringList names;
        const QAbstractItemModel* view = window->table()->model();
        for (int row = 0; row < view->rowCount(); ++row)
            names << view->index(row, OverviewModel::Child).data().toString();
        return names;
    }
    void selectOnly(const QStringList& names)
    {
        QTableView* table = window->table();
        // The row selected when the window opens would otherwise count among the chosen.
        table->clearSelection();
        // Column 0 with the Rows flag takes in the whole row, and Select adds it to those picked
        // on earlier passes.
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (names.contains(table->model()->index(row, OverviewModel::Child).data().toString()))
                table->selectionModel()->select(table->model()->index(row, 0),
                                                QItemSelectionModel::Select |
                                                    QItemSelectionModel::Rows);
    }

    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    SimulatedTime time{QDateTime(QDate(2003, 12, 5), QTime(10, 0))};
    std::vector<ChildRow> rows{
        rowOf(u"Аня (pc1)"_s, u"Аня"_s),
        rowOf(u"Борис (home)"_s, u"Борис"_s, kUnread),
        rowOf(u"Вера (school)"_s, u"Вера"_s),
        rowOf(u"Глеб (pc2)"_s, u"Глеб"_s),
    };
    QMap<QString, QString> reports{{u"Аня (pc1)"_s, kPointMisplaced},
                                   {u"Вера (school)"_s, kCarryForgotten},
                                   {u"Глеб (pc2)"_s, kOnceLongAgo}};
    int asked = 0;
    QString chosenPath;
    std::unique_ptr<OverviewWindow> window;
};

// With one row selected, as the window opens, the class is every row:
// each child's pages with the name, then the keys in the same order; a
// child whose copy is unread is told, not printed.
TEST_F(ClassWorksheetsTest, EveryChildsSheetAndTheKeysLastInTheTablesOrder)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->text(), u"Листы для всего класса…"_s);
    EXPECT_TRUE(button()->toolTip().contains(u"всех учеников"_s))
        << button()->toolTip().toStdString();

    // Given without an extension: the window has to add .pdf, hence the suffix on the paths read
    // below.
    chosenPath = elsewhere.filePath(u"класс"_s);
    button()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(label(u"Label2"_s), u"Листы (3) сохранены в файл класс.pdf"_s);
    EXPECT_EQ(label(u"Label3"_s), u": без листа: Борис ("_s + kUnread + u')');
    if (qEnvironmentVariableIsSet("WORKSHEET_PDF_COPY"))
        QFile::copy(chosenPath + u".pdf"_s, qEnvironmentVariable("WORKSHEET_PDF_COPY"));

    QStringList children = shownNames();
    children.removeAll(u"Борис"_s);
    const QStringList pages = pdfPages(chosenPath + u".pdf"_s);
    // Three children with a page each and three keys make 6. Fatal, because the subtraction below
    // counts on the three keys being there.
    ASSERT_GE(pages.size(), 6) << "a page at least for each child and a key each";
    EXPECT_LE(pages.size(), 3 * 3 + 3) << "twenty short examples fit on a page or two";
    // Takes a key to be one page long. The loop then checks both ways: no key before this page,
    // nothing but keys from it on.
    const qsizetype childrensPages = pages.size() - 3;
    QStringList owners;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        EXPECT_EQ(isKey(pages[page]), page >= childrensPages) << "page " << page + 1;
        EXPECT_TRUE(pages[page].contains(u"5 декабря 2003 г."_s)) << "page " << page + 1;
        EXPECT_FALSE(pages[page].contains(u"Борис"_s)) << "page " << page + 1;
        const QString owner = ownerOf(pages[page], children);
        // Neighbouring pages of one child shrink to one entry: Аня, Аня, Вера, Глеб, then the keys
        // Аня, Вера, Глеб, give six owners from seven pages. The first key opens an entry
        // regardless, so it cannot merge with a last sheet of the same child.
        if (owners.isEmpty() || owners.back() != owner || page == childrensPages)
            owners << owner;
    }
    EXPECT_EQ(owners, children + children) << owners.join(u", "_s).toStdString();
}

// Two rows or more selected are the children chosen, in the table's order.
TEST_F(ClassWorksheetsTest, TheSelectedRowsAreTheChildrenChosen)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    selectOnly({u"Вера"_s, u"Глеб"_s});
    EXPECT_TRUE(button()->toolTip().contains(u"выбранных учеников"_s))
        << button()->toolTip().toStdString();
    // Already ends in .pdf, which must not be added a second time.
    chosenPath = elsewhere.filePath(u"двое.pdf"_s);
    button()->click();
    EXPECT_EQ(label(u"Label2"_s), u"Листы (2) сохранены в файл двое.pdf"_s);
    EXPECT_EQ(label(u"Label3"_s), QString());
    // If the file could not be read this is empty and the next two checks fail, so Аня's absence
    // alone does not pass the test.
    const QString text = pdfPages(chosenPath).join(u'\f');
    EXPECT_TRUE(text.contains(u"Вера"_s));
    EXPECT_TRUE(text.contains(u"Глеб"_s));
    EXPECT_FALSE(text.contains(u"Аня"_s));
}

TEST_F(ClassWorksheetsTest, AFailedSaveIsToldWithTheSystemsReason)
{
    chosenPath = elsewhere.filePath(u"нет такой папки/класс.pdf"_s);
    button()->click();
    EXPECT_EQ(label(u"Label2"_s), u"Не удалось сохранить листы в файл класс.pdf"_s);
    // The wording depends on the system and its locale, so it is asked of strerror rather than
    // spelt out.
    EXPECT_EQ(label(u"Label3"_s), u": "_s + QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_FALSE(QFile::exists(chosenPath));
}

// The sharing folder travels to every child's computer: no sheets go there.
TEST_F(ClassWorksheetsTest, NoSheetsGoIntoTheSharingFolder)
{
    for (const QString& inside :
         {folder.filePath(u"класс.pdf"_s), folder.filePath(u"Аня (pc1)/класс"_s)}) {
        // With the directory in place, a refusal cannot come from a missing path, as it does in
        // the test above.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(inside).absolutePath()));
        chosenPath = inside;
        button()->click();
        EXPECT_EQ(label(u"Label2"_s), u"Не удалось сохранить листы в файл класс.pdf"_s);
        EXPECT_TRUE(label(u"Label3"_s).contains(u"папке обмена"_s))
            << label(u"Label3"_s).toStdString();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(folder.filePath(u"Аня (pc1)"_s)).entryList(QDir::Files), QStringList());
}

// Without a single sheet there is nothing to save: no dialog, and why.
TEST_F(ClassWorksheetsTest, NoSheetAtAllIsToldWithoutADialog)
{
    selectOnly({u"Борис"_s, u"Вера"_s});
    // Taking it out after the window was built works because the service looks reports up on each
    // call. Вера's report is now empty and Борис has none that can be read, so nobody is left to
    // print for.
    reports.remove(u"Вера (school)"_s);
    // Set all the same: a dialog opened by mistake would get a usable path, and the checks below
    // would catch it.
    chosenPath = elsewhere.filePath(u"класс.pdf"_s);
    button()->click();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(label(u"Label2"_s), u"Листы не составлены"_s);
    EXPECT_TRUE(label(u"Label3"_s).startsWith(u": без листа: Борис ("_s))
        << label(u"Label3"_s).toStdString();
    EXPECT_FALSE(QFile::exists(chosenPath));
}

} // namespace
} // namespace cifernok
