// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/report_share.h"
#include "oversight/report_snapshot.h"
#include "platform/program_settings.h"
#include "platform/simulated_time.h"
#include "support/fake_syncthing.h"
#include "support/file_bytes.h"
#include "ui/parent/overview_model.h"
#include "ui/parent/overview_window.h"
#include "ui/parent/summary_window.h"
#include "ui/parent/worksheet_document.h"
#include "ui/parent/worksheet_file.h"

#include "support/report_text.h"
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

using test::wrongLine;

// Three products, each answered ten times too large: .4 * .3 is .12, but 1.2 was given. The wrong
// answer comes before the right one in wrongLine(). Unlike the report below, this one gives a
// worksheet something to aim at.
const QString kMistakes = test::oneRunReport({
    wrongLine(u" .4"_s, u'*', u" .3"_s, u"1.2"_s, u" .12"_s),
    wrongLine(u" 1.5"_s, u'*', u" .3"_s, u"4.5"_s, u" .45"_s),
    wrongLine(u" 2.5"_s, u'*', u" .3"_s, u"7.5"_s, u" .75"_s),
});
// Only an unanswered example: nothing an example can be aimed at.
const QString kNothingToAim =
    test::oneRunReport({wrongLine(u" 5.5"_s, u'+', u" 12.75"_s, u"ответ не дан"_s, u" 18.25"_s)});

// The pages of a PDF as its page objects give them: their count and the
// size of each in points. Each object is looked into by itself, so that a
// long search through the streams between them cannot lose one.
QStringList pageSizes(const QByteArray& pdf)
{
    // The lookahead keeps out /Type /Pages, the node of the page tree, which would otherwise be
    // counted as one more page.
    static const QRegularExpression page(u"/Type\\s*/Page(?!s)"_s);
    // Anchored to the start of the slice it is given, and barred from crossing a '>', so it can't
    // pick up the box of another object.
    static const QRegularExpression box(
        u"^[^>]*?/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"_s);
    // Latin-1 turns each byte into exactly one character, so the compressed streams in the file
    // can't upset the decoding or the positions.
    const QString text = QString::fromLatin1(pdf);
    QStringList sizes;
    for (const QRegularExpressionMatch& object : page.globalMatch(text)) {
        // The search covers the text from the page's type to the next '>'. When there is none, the
        // slice is empty and the page is listed as "?".
        const qsizetype end = text.indexOf(u'>', object.capturedEnd());
        const QRegularExpressionMatch match =
            box.match(text.sliced(object.capturedEnd(), end < 0 ? 0 : end - object.capturedEnd()));
        // Sizes are rounded to whole points, as A4 is 210 × 297 mm, about 595.28 × 841.89 points,
        // which gives "595x842". A page whose size isn't found still takes a place in the list, so
        // the count of pages stays right.
        sizes << (match.hasMatch() ? QString::number(qRound(match.captured(1).toDouble())) + u'x' +
                                         QString::number(qRound(match.captured(2).toDouble()))
                                   : u"?"_s);
    }
    return sizes;
}

const QStringList kTwoA4Pages{u"595x842"_s, u"595x842"_s};

// The child's pages, as many as the examples' working needs, and the key:
// all of them A4.
bool isA4WithAKey(const QStringList& sizes)
{
    // The count of A4 entries equals the length of the list only when no page has another size or
    // an unread "?". At least two are needed, one for the child and one for the key.
    return sizes.size() >= 2 && sizes.count(u"595x842"_s) == sizes.size();
}

QString systemWords(int error)
{
    // The text depends on the system and its language, so the tests build the expected reason from
    // the error number instead of spelling it out.
    return QString::fromLocal8Bit(std::strerror(error));
}

// The longest texts the drill's ranges and the kinds' advice give, so that a
// look at the copy (WORKSHEET_PDF_COPY) shows whether everything fits.
Worksheet longestWorksheet()
{
    // The last member, the examples, starts empty and is filled below. Their workingRows keep the
    // default, which the two-page test relies on and the test for more pages overrides.
    Worksheet sheet{u"Александра Константиновна Иванова-Петрова"_s,
                    u"28 сентября 2026 г."_s,
                    {ErrorKind::SeparateParts, ErrorKind::SubtractionWithoutBorrowing},
                    {}};
    for (int i = 0; i < kWorksheetExamples; ++i)
        sheet.examples.push_back({u"159999,9999 : 399,999"_s, u"400,000400000400000400000401"_s});
    return sheet;
}

TEST(WorksheetDocument, IsTwoA4Pages)
{
    QTemporaryDir out;
    const QString path = out.filePath(u"лист.pdf"_s);
    // An empty optional means the file was saved; otherwise it holds the reason as text.
    ASSERT_EQ(saveWorksheetPdf(longestWorksheet(), path), std::nullopt);
    // QFile::copy() doesn't overwrite, so a file already standing under that name is kept. The
    // next test copies to the same name.
    if (qEnvironmentVariableIsSet("WORKSHEET_PDF_COPY"))
        QFile::copy(path, qEnvironmentVariable("WORKSHEET_PDF_COPY"));
    const QByteArray pdf = fileBytes(path);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pageSizes(pdf), kTwoA4Pages);
}

// Examples whose working takes many rows go on as many of the child's pages
// as they need, never broken between columns; the key is the last page.
TEST(WorksheetDocument, ExamplesThatNeedRoomTakeMorePagesWithTheKeyLast)
{
    Worksheet sheet = longestWorksheet();
    // Eleven rows each: four to a column, on the first page under its
    // heading and on the others under the name.
    for (WorksheetExample& example : sheet.examples)
        example.workingRows = 9;
    QTemporaryDir out;
    const QString path = out.filePath(u"лист.pdf"_s);
    ASSERT_EQ(saveWorksheetPdf(sheet, path), std::nullopt);
    if (qEnvironmentVariableIsSet("WORKSHEET_PDF_COPY"))
        QFile::copy(path, qEnvironmentVariable("WORKSHEET_PDF_COPY"));
    // Three pages of examples and the key after them.
    const QStringList fourA4Pages{u"595x842"_s, u"595x842"_s, u"595x842"_s, u"595x842"_s};
    EXPECT_EQ(pageSizes(fileBytes(path)), fourA4Pages);
}

// An old worksheet of the name stays until a new one is whole; a file that
// cannot be written gives the system's reason.
TEST(WorksheetDocument, AFailedSaveSaysWhyAndLeavesNoHalfFile)
{
    QTemporaryDir out;
    const QString path = out.filePath(u"нет такой папки/лист.pdf"_s);
    // The folder in the path was never made, so opening the file fails with ENOENT and the
    // system's words for it must come back unaltered.
    EXPECT_EQ(saveWorksheetPdf(longestWorksheet(), path), systemWords(ENOENT));
    EXPECT_FALSE(QFile::exists(path));
}

// The order of the fields matters. The paths of data and settings come from dir, and share is
// built from the fields above it. As summary is declared after share, it is destroyed first, and
// the window never outlives the share it was given.
class WorksheetButtonTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    SummaryWindow* openSummary(const QString& report, ReportShare* withShare)
    {
        // A second call replaces the window of the first, so pointers to the earlier window or its
        // labels must not be kept across calls.
        summary = std::make_unique<SummaryWindow>(std::make_shared<ReportSnapshot>(report), nullptr,
                                                  withShare);
        summary->show();
        return summary.get();
    }
    QString label(const QString& name) const { return summary->findChild<QLabel*>(name)->text(); }
    // The button pressed and the dialog it opened, which the parent answers
    // with path; nothing when no dialog opened.
    bool answerTheDialog(const QString& path)
    {
        // The button isn't checked for null here, so the summary must have been opened with a
        // share.
        QTest::mouseClick(summary->findChild<QPushButton*>(u"Command6"_s), Qt::LeftButton);
        // The dialog is looked for as soon as the click returns, so the window has to open it
        // without waiting for its answer; a dialog that blocked would hang the test at the click.
        QPointer<QFileDialog> dialog = summary->findChild<QFileDialog*>();
        if (!dialog)
            return false;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The name the dialog offered is kept before it is answered, for the test to look at;
        // value(0) gives an empty string if nothing was offered.
        suggested = dialog->selectedFiles().value(0);
        // Sends the signal directly in place of typing a name and pressing Save. The dialog's own
        // handling of the name is passed by, so the window gets the path exactly as written in the
        // test.
        emit dialog->fileSelected(path);
        dialog->close();
        // No event loop runs between the steps of a test, so a deletion the dialog has put off is
        // carried out here. Otherwise the next press could find the closed dialog instead of a new
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }

    QTemporaryDir dir;
    SimulatedTime time{QDateTime(QDate(2003, 12, 5), QTime(10, 0))};
    DataDirectory data{dir.filePath(u"data"_s)};
    ProgramSettings settings{dir.filePath(u"config/cifernok.conf"_s)};
    FakeSyncthing syncthing;
    ReportShare share{data, time, settings, CopyIdentity{u"pc"_s, u"2.2"_s}, syncthing};
    std::unique_ptr<SummaryWindow> summary;
    QString suggested;
};

TEST_F(WorksheetButtonTest, TheSummarySavesThisComputersChildsWorksheetAndTellsHowItWent)
{
    // Set before the button is pressed, because the suggested file name contains the child's name.
    ASSERT_TRUE(settings.setChildName(u"Маша"_s));
    openSummary(kMistakes, &share);
    auto* button = summary->findChild<QPushButton*>(u"Command6"_s);
    // Stops the test here, since the lines below and answerTheDialog() use the button without a
    // check.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u"Лист для работы над ошибками…"_s);

    // The path has no suffix, and the file is expected as "лист.pdf": the ending is added on the
    // way to saving.
    ASSERT_TRUE(answerTheDialog(dir.filePath(u"лист"_s)));
    // Only the end is compared, as the folder in front depends on the computer.
    EXPECT_TRUE(suggested.endsWith(u"/Работа над ошибками — Маша.pdf"_s))
        << suggested.toStdString();
    EXPECT_EQ(label(u"Label1"_s), u"Лист сохранён в файл лист.pdf"_s);
    EXPECT_EQ(label(u"Label2"_s), QString());
    EXPECT_TRUE(isA4WithAKey(pageSizes(fileBytes(dir.filePath(u"лист.pdf"_s)))));

    // The same window is used again after a success, so both labels must be replaced. The first
    // names the file without its folder, and the second carries on the sentence with a colon and
    // the reason.
    ASSERT_TRUE(answerTheDialog(dir.filePath(u"нет такой папки/лист.pdf"_s)));
    EXPECT_EQ(label(u"Label1"_s), u"Не удалось сохранить лист в файл лист.pdf"_s);
    EXPECT_EQ(label(u"Label2"_s), u": "_s + systemWords(ENOENT));
}

// A child's link under the name the parent gives, at the report: the report
// stays as it was, and the window says why nothing was written.
TEST_F(WorksheetButtonTest, ALinkUnderTheNameIsLeftAndTold)
{
    // The folder must exist before the report is written, and the report before the link is made,
    // so that the link points at a real file.
    ASSERT_TRUE(QDir().mkpath(data.root()));
    writeFileBytes(data.reportPath(), kMistakes.toUtf8());
    const QString link = dir.filePath(u"лист.pdf"_s);
    ASSERT_TRUE(QFile::link(data.reportPath(), link));
    openSummary(kMistakes, &share);

    ASSERT_TRUE(answerTheDialog(link));
    EXPECT_EQ(label(u"Label1"_s), u"Не удалось сохранить лист в файл лист.pdf"_s);
    EXPECT_EQ(label(u"Label2"_s), u": на его месте не обычный файл"_s);
    // Writing through the link would have put a PDF in place of the report.
    EXPECT_EQ(fileBytes(data.reportPath()), kMistakes.toUtf8());
    // The link itself must survive too: replacing it with a new file would leave the report whole
    // and still break the rule.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), data.reportPath());
}

TEST_F(WorksheetButtonTest, NothingToPractiseIsToldWithoutADialog)
{
    // Two ways to have nothing to practise: a report whose one example was left unanswered, and an
    // empty report.
    for (const QString& report : {kNothingToAim, QString()}) {
        openSummary(report, &share);
        // False means that no dialog was found after the press, so the path given here goes
        // unused.
        EXPECT_FALSE(answerTheDialog(dir.filePath(u"лист.pdf"_s)));
        EXPECT_EQ(label(u"Label1"_s), u"Лист не составлен"_s);
        EXPECT_EQ(label(u"Label2"_s), u": "_s + nothingToPractiseText());
        EXPECT_FALSE(QFile::exists(dir.filePath(u"лист.pdf"_s)));
    }
}

// A child's copy read on the parent's computer is not this computer's
// child's: its worksheet comes from the overview's row.
TEST_F(WorksheetButtonTest, OnlyThisComputersSummaryHasTheButton)
{
    // The share is what decides: without one the window is built with no button at all, not with a
    // disabled one.
    openSummary(kMistakes, nullptr);
    EXPECT_EQ(summary->findChild<QPushButton*>(u"Command6"_s), nullptr);
}

// Sets only what these tests look at and leaves the rest of the row at its defaults. An empty
// problem stands for a copy that could be read.
ChildRow rowOf(const QString& folder, const QString& name, const QString& problem = {})
{
    ChildRow row;
    row.folder = folder;
    row.name = name;
    row.problem = problem;
    return row;
}

// The window is fed from the fields rows and reports instead of real copies on disk, and its
// choice of a file is answered from chosenPath. The functions given to it capture this fixture, so
// window is declared last and destroyed before the fields they use.
class OverviewWorksheetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(elsewhere.isValid());
        window = std::make_unique<OverviewWindow>(
            folder.path(),
            OverviewServices{
                .time = time,
                .rows = {[this](const QString&, const QDateTime&) { return rows; },
                         [this](const QString& subfolder, const QDateTime&) {
                             // The slash in front makes the whole last part of the path match, so
                             // a folder whose name merely ends the same way isn't taken for the
                             // row. An unknown folder gives an empty row.
                             for (const ChildRow& row : rows)
                                 if (subfolder.endsWith(u'/' + row.folder))
                                     return row;
                             return ChildRow{};
                         },
                         [this](const QString& subfolder) {
                             // Counts the readings, so that a test can tell when the copy is read.
                             // A folder without an entry in reports gives an empty text, though
                             // still marked Whole.
                             ++reportsRead;
                             return ReportItems{ReportItems::Status::Whole,
                                                reports.value(QFileInfo(subfolder).fileName())};
                         }},
                .chooseWorksheet = [this](QWidget*, const QString& childName, const auto& chosen) {
                    // Takes the place of the file dialog: it notes whose worksheet was asked for
                    // and answers at once, so the save is over when the click returns.
                    asked << childName;
                    chosen(chosenPath);
                }});
        window->show();
    }

    // Finds the row by the name shown and selects it whole, as a click would. A name that isn't in
    // the table leaves the selection as it was.
    void select(const QString& name)
    {
        QTableView* table = window->table();
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (table->model()->index(row, OverviewModel::Child).data().toString() == name)
                table->selectionModel()->setCurrentIndex(table->model()->index(row, 0),
                                                         QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    }
    QPushButton* button() const { return window->findChild<QPushButton*>(u"Command2"_s); }
    QString label(const QString& name) const { return window->findChild<QLabel*>(name)->text(); }

    QTemporaryDir folder;
    // A folder outside the sharing folder, where worksheets may be saved.
    QTemporaryDir elsewhere;
    SimulatedTime time{QDateTime(QDate(2003, 12, 5), QTime(10, 0))};
    // One row for each outcome: a copy with mistakes to practise, a copy with a problem, and a
    // copy that reads well but gives nothing to aim at.
    std::vector<ChildRow> rows{
        rowOf(u"Аня (pc1)"_s, u"Аня"_s),
        rowOf(u"Борис (home)"_s, u"Борис"_s, u"Отчёта нет: файл Setuplit.log не найден"_s),
        rowOf(u"Вера (school)"_s, u"Вера"_s),
    };
    QMap<QString, QString> reports{{u"Аня (pc1)"_s, kMistakes},
                                   {u"Вера (school)"_s, kNothingToAim}};
    int reportsRead = 0;
    QStringList asked;
    QString chosenPath;
    std::unique_ptr<OverviewWindow> window;
};

TEST_F(OverviewWorksheetTest, TheSelectedRowGivesThatChildsWorksheet)
{
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->text(), u"Лист для работы над ошибками…"_s);
    EXPECT_TRUE(button()->isEnabled()) << "the first row is selected from the start";

    select(u"Аня"_s);
    ASSERT_TRUE(button()->isEnabled());
    chosenPath = elsewhere.filePath(u"аня"_s);
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{u"Аня"_s});
    // One press, one reading: opening the window and selecting the row must not have read the
    // report already.
    EXPECT_EQ(reportsRead, 1) << "the copy is read as it is at the press";
    EXPECT_EQ(label(u"Label2"_s), u"Лист сохранён в файл аня.pdf"_s);
    EXPECT_EQ(label(u"Label3"_s), QString());
    EXPECT_TRUE(isA4WithAKey(pageSizes(fileBytes(elsewhere.filePath(u"аня.pdf"_s)))));

    // Without a selected row there is no child to make a worksheet for, so the button has to
    // follow the selection both ways.
    window->table()->clearSelection();
    EXPECT_FALSE(button()->isEnabled());
}

TEST_F(OverviewWorksheetTest, ACopyUnreadOrWithNothingToPractiseGivesNone)
{
    chosenPath = elsewhere.filePath(u"лист.pdf"_s);
    select(u"Борис"_s);
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_EQ(label(u"Label2"_s), u"Лист не составлен"_s);
    // The reason shown is the row's own problem, not the text for having nothing to practise,
    // although the reports map has no entry for this child.
    EXPECT_EQ(label(u"Label3"_s), u": Отчёта нет: файл Setuplit.log не найден"_s);

    select(u"Вера"_s);
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_EQ(label(u"Label2"_s), u"Лист не составлен"_s);
    EXPECT_EQ(label(u"Label3"_s), u": "_s + nothingToPractiseText());

    // Covers both presses above: the report is judged before a place for the file is asked for.
    EXPECT_TRUE(asked.isEmpty()) << "no dialog without a worksheet";
    EXPECT_FALSE(QFile::exists(chosenPath));
}

// The sharing folder travels to every child's computer: no worksheet goes
// there.
TEST_F(OverviewWorksheetTest, NoWorksheetGoesIntoTheSharingFolder)
{
    select(u"Аня"_s);
    // One path directly in the sharing folder and one in a child's subfolder, the latter without
    // its suffix. Both are refused under the name "лист.pdf", so the ending is already added when
    // the message is made.
    for (const QString& inside :
         {folder.filePath(u"лист.pdf"_s), folder.filePath(u"Аня (pc1)/лист"_s)}) {
        // The target folder is made first, so that a refusal can't be put down to a missing
        // folder.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(inside).absolutePath()));
        chosenPath = inside;
        QTest::mouseClick(button(), Qt::LeftButton);
        EXPECT_EQ(label(u"Label2"_s), u"Не удалось сохранить лист в файл лист.pdf"_s);
        EXPECT_TRUE(label(u"Label3"_s).contains(u"папке обмена"_s));
    }
    // Only files are listed, so the subfolder just made doesn't count; it is looked into by itself
    // on the next line.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(folder.filePath(u"Аня (pc1)"_s)).entryList(QDir::Files), QStringList());
}

} // namespace
} // namespace cifernok
