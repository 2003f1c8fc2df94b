// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window_fixture.h"
#include "platform/text_file.h"
#include "support/case_names.h"
#include "support/file_bytes.h"
#include "support/report_text.h"
#include "ui/frame/window_place.h"
#include "ui/parent/count_text.h"
#include "ui/parent/summary_document.h"
#include "ui/parent/summary_tables.h"
#include "ui/parent/summary_view.h"
#include "ui/parent/summary_window.h"
#include "ui/windows/form2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <cerrno>
#include <cstring>
#include <functional>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// These tests drive the summary the way a parent reaches it: main window, password, report window,
// then the summary button. They check what it shows, where it opens, how it follows the report
// window and how it closes with it, and what becomes of a PDF or a print to file. The
// SummaryDocument and SummaryHtml tests need no window: they turn report text or hand-made rows
// into the page and read it back as plain text. The window tests share one report, written to the
// data folder before the program's main window starts.
const QString kDashes = QString(50, u'-');

// The operands and the right result with plainForm's blank.
using test::PrintTo;
using test::wrongLine;

// Two runs: an old one with a moved point, a newer one after the password was
// set anew, with two lost carries and a line nobody wrote.
const QStringList kReport{
    QString(),
    u"Запуск программы  3 декабря 2003 г. в 15:00:00"_s,
    QString(),
    u" 123.456    + 78.9     2023.56        202.356"_s,
    QString(),
    u"Выход из программы в 15:30:00"_s,
    QString(),
    kDashes,
    QString(),
    u"Пароль доступа задан заново в 15:59:00"_s,
    QString(),
    u"Запуск программы  4 декабря 2003 г. в 16:00:00"_s,
    QString(),
    u" 123.456    + 78.9     201.356        202.356"_s,
    u" 12.5       + 9.7      21.2           22.2"_s,
    u"чужая строка"_s,
    u"Все примеры решены правильно в 16:20:00"_s,
    QString(),
    u"Выход из программы в 16:21:00"_s,
    QString(),
    kDashes,
};

// Puts a known password and report in place of the program's own files, so that a test can go
// through the real windows to the summary. The helpers are meant to be chained: openReport gives
// the window that openSummary needs, and the summary it returns goes to shownText or clickLink.
class SummaryWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // Both files have to be written before the base class's SetUp, so that the main window
        // starts with them; its own start is then added to the report after these two runs.
        const DataDirectory data(dataDir.path());
        ASSERT_TRUE(rewriteLines(data.progressPath(), {u"\"ни разу не решены\",\"secret\""_s}));
        ASSERT_TRUE(rewriteLines(data.reportPath(), kReport));
        MainWindowTest::SetUp();
    }

    // Goes from the main window through the password to the report, and returns the report window,
    // which the main window's form owns. The password typed is the one SetUp wrote to the progress
    // file.
    Form2* openReport()
    {
        QTest::mouseClick(find(u"Command2"_s), Qt::LeftButton);
        auto* report = form->findChild<Form2*>(u"Form2"_s);
        // An ASSERT cannot stand in a function that returns a value, so the checks here only note
        // a failure and go on.
        EXPECT_NE(report, nullptr);
        auto* password = report->findChild<QLineEdit*>(u"Text4"_s);
        // Each letter is sent as the text of a key press without a key code of its own, which is
        // enough for a line edit.
        for (const QChar c : u"secret"_s)
            QTest::sendKeyEvent(QTest::Click, password, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        QTest::keyClick(password, Qt::Key_Return);
        EXPECT_EQ(report->view(), Form2::View::Report);
        return report;
    }

    // Presses the report window's button and looks the summary up by name among the report
    // window's children. A summary already open is found again; null means that none was made.
    static SummaryWindow* openSummary(Form2* report)
    {
        QTest::mouseClick(report->findChild<QPushButton*>(u"Command6"_s), Qt::LeftButton);
        return report->findChild<SummaryWindow*>(u"summary"_s);
    }

    static QString shownText(const SummaryWindow* summary)
    {
        return summary->findChild<SummaryView*>(u"Text1"_s)->shownText();
    }

    // Clicks a link of the summary where the parent sees it.
    static void clickLink(SummaryWindow* summary, const QString& text)
    {
        auto* view = summary->findChild<SummaryView*>(u"Text1"_s);
        QPushButton* link = nullptr;
        // Links are ordinary buttons inside the page, known only by their words; of several with
        // the same words the last one found is pressed.
        for (QPushButton* button : view->widget()->findChildren<QPushButton*>())
            if (button->text() == text)
                link = button;
        ASSERT_NE(link, nullptr) << text.toStdString();
        // The click is sent to a place on the page, so the link is first scrolled to where it can
        // be seen.
        view->ensureWidgetVisible(link);
        QTest::mouseClick(link, Qt::LeftButton);
    }
};

TEST_F(SummaryWindowTest, OpensOnceAsAResizableWindowAndClosesWithTheReportWindow)
{
    Form2* report = openReport();
    auto* button = report->findChild<QPushButton*>(u"Command6"_s);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u"Сводка"_s);
    EXPECT_TRUE(button->font().underline());
    // Underlined and blue, the button looks like a link, yet Tab must still reach it.
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    EXPECT_EQ(button->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

    SummaryWindow* summary = openSummary(report);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isVisible());
    EXPECT_TRUE(summary->isWindow());
    EXPECT_EQ(summary->windowTitle(), u"Сводка ошибок"_s);
    // Larger than this screen has room for: as large as it has.
    const QRect room = report->screen()->availableGeometry();
    // The smaller of each side counts: a screen with 1920 × 1040 free gives 900 × 880, one with
    // 800 × 600 gives 800 × 600.
    EXPECT_EQ(summary->frameGeometry().size(), room.size().boundedTo(QSize(900, 880)));
    // Equal limits would mean a window of fixed size.
    EXPECT_NE(summary->minimumSize(), summary->maximumSize());
    EXPECT_EQ(summary->windowModality(), Qt::NonModal);

    // A second press brings back the same window instead of making another.
    EXPECT_EQ(openSummary(report), summary);
    EXPECT_EQ(report->findChildren<SummaryWindow*>().size(), 1);

    // The window may be deleted on closing or only hidden; the guarded pointer turns null in the
    // first case, so the check below holds for both.
    QPointer<SummaryWindow> watched(summary);
    report->close();
    EXPECT_FALSE(watched && watched->isVisible());
}

TEST_F(SummaryWindowTest, TheKeyboardReachesTheButtonAfterTheReportAndOpensTheSummary)
{
    Form2* report = openReport();
    ASSERT_EQ(report->focusWidget()->objectName(), u"Text1"_s);
    // One Tab from the report's text must land on the button, and Space must press it, without the
    // mouse.
    QTest::keyClick(report->focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(report->focusWidget()->objectName(), u"Command6"_s);
    QTest::keyClick(report->focusWidget(), Qt::Key_Space);
    const auto* summary = report->findChild<SummaryWindow*>(u"summary"_s);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isVisible());
}

TEST_F(SummaryWindowTest, ShowsWarningsKindsAndRunsNewestFirst)
{
    const QString text = shownText(openSummary(openReport()));
    EXPECT_TRUE(text.contains(u"Пароль доступа задан заново в 15:59:00 (перед запуском 4 декабря "
                              u"2003 г.)"_s))
        << text.toStdString();
    // The one line not understood is "чужая строка".
    EXPECT_TRUE(text.contains(u"Не разобрано строк: 1"_s));
    // The two lost carries make two of three.
    const qsizetype carry = text.indexOf(u"ошибка при переносе"_s);
    const qsizetype point = text.indexOf(u"запятая не на месте"_s);
    ASSERT_GE(carry, 0);
    ASSERT_GE(point, 0);
    // The order goes by count, not by age: two carries stand above one moved point, and 2 / 3
    // gives the 67 % below.
    EXPECT_LT(carry, point);
    EXPECT_TRUE(text.contains(u"67 %"_s));
    EXPECT_TRUE(text.contains(u"12,5 + 9,7"_s));
    EXPECT_TRUE(text.contains(QString::fromUtf16(errorKindInfo(ErrorKind::CarryError).advice)));
    // Newest first: the main window's own start, then the two runs above.
    const qsizetype fourth = text.indexOf(u"4 декабря 2003 г."_s, text.indexOf(u"Запуски"_s));
    const qsizetype third = text.indexOf(u"3 декабря 2003 г."_s, text.indexOf(u"Запуски"_s));
    ASSERT_GE(fourth, 0);
    EXPECT_LT(fourth, third);
    // The newer run has the line that all its examples were solved, in spite of its two wrong
    // answers.
    EXPECT_TRUE(text.contains(u"все решены"_s));
}

// The newest example of a kind stands open; a click shows the others and
// another folds them again.
TEST_F(SummaryWindowTest, EveryExampleOfAKindIsAClickAway)
{
    SummaryWindow* summary = openSummary(openReport());
    summary->activateWindow();
    QString text = shownText(summary);
    EXPECT_TRUE(text.contains(u"12,5 + 9,7"_s));
    // The older carry is looked for by its answer, because its sum, 123,456 + 78,9, is also that
    // of the moved point and would be found in that row.
    EXPECT_FALSE(text.contains(u"ответ: 201,356"_s));
    EXPECT_FALSE(text.contains(u"свернуть"_s));

    clickLink(summary, u"ещё 1 пример"_s);
    text = shownText(summary);
    const qsizetype newest = text.indexOf(u"12,5 + 9,7"_s);
    const qsizetype older = text.indexOf(u"ответ: 201,356"_s);
    ASSERT_GE(newest, 0);
    // Opening the list keeps the newest example on top and puts the older one below it.
    EXPECT_LT(newest, older);
    // The link that opened the list is replaced by the one that folds it, so the two are not on
    // the page together.
    EXPECT_FALSE(text.contains(u"ещё 1 пример"_s));

    clickLink(summary, u"свернуть"_s);
    text = shownText(summary);
    EXPECT_FALSE(text.contains(u"ответ: 201,356"_s));
    EXPECT_TRUE(text.contains(u"ещё 1 пример"_s));
}

// The open summary follows the report window: after the report is cleared it
// shows the empty report, not the old counts.
TEST_F(SummaryWindowTest, AnOpenSummaryShowsTheClearedReport)
{
    Form2* report = openReport();
    SummaryWindow* summary = openSummary(report);
    // Without mistakes to begin with, the zero checked after the clearing would prove nothing.
    ASSERT_GT(summary->summary().wrongAnswers, 0);
    messages.answer = true; // "Да" to the question before clearing
    QTest::mouseClick(report->findChild<QPushButton*>(u"Command2"_s), Qt::LeftButton);
    ASSERT_TRUE(report->shownReportText().isEmpty());
    // The button is pressed once more before looking: it must bring back the same window, now with
    // the new counts.
    EXPECT_EQ(openSummary(report), summary);
    EXPECT_TRUE(summary->isVisible());
    EXPECT_EQ(summary->summary().wrongAnswers, 0);
    // Even the start of the main window that is still running is gone from the cleared report.
    EXPECT_TRUE(summary->summary().runs.runs.empty());
    const QString text = shownText(summary);
    EXPECT_TRUE(text.contains(u"Ошибок нет."_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"В отчёте нет запусков."_s));
    EXPECT_FALSE(text.contains(u"ошибка при переносе"_s));
    // The old report had a warning of a password set anew; it must go together with the runs it
    // came from.
    EXPECT_FALSE(text.contains(u"Предупреждения"_s));
}

// Where the report window stands, and wholly on the screen even when the
// report window stands at its edge.
TEST_F(SummaryWindowTest, OpensCentredOnTheReportWindowAndInsideTheScreen)
{
    Form2* report = openReport();
    const QRect screen = report->screen()->availableGeometry();
    SummaryWindow* summary = openSummary(report);
    // As near the report window's centre as the room lets it.
    EXPECT_EQ(summary->frameGeometry(),
              frameOver(summary->frameGeometry().size(), report->frameGeometry(), screen));
    EXPECT_TRUE(screen.contains(summary->frameGeometry()));
    summary->close();

    // Two hard places: near the lower right corner, where just 40 pixels of the report window's
    // corner remain on the screen, and at the very upper left. Centring on the report window alone
    // would put the summary partly outside in either case.
    for (const QPoint corner : {screen.bottomRight() - QPoint(40, 40), screen.topLeft()}) {
        report->move(corner);
        summary = openSummary(report);
        ASSERT_NE(summary, nullptr);
        EXPECT_TRUE(screen.contains(summary->frameGeometry()))
            << summary->frameGeometry().x() << "," << summary->frameGeometry().y();
        summary->close();
        // Deletions put off until later need this push when no event loop runs; otherwise the next
        // search by name could still find the window just closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// At the size it opens with, the summary needs no scrolling sideways, with
// every list open and the longest numbers a sheet can give.
TEST_F(SummaryWindowTest, NeedsNoHorizontalScrollBarAtItsOwnWidth)
{
    // Each line goes in at index 14, between the two lost carries of the newer run, and pushes the
    // earlier ones down. In the report they therefore stand in the reverse of the order written
    // here, with the note on the protected password first.
    QStringList wide = kReport;
    wide.insert(
        14, wrongLine(u" 123456.7891"_s, u':', u" .5"_s, u"1234567890123"_s, u" 246913.5782"_s));
    wide.insert(14,
                wrongLine(u" 399.999"_s, u'*', u" 399.999"_s, u"159999.2"_s, u" 159999.200001"_s));
    // Besides the long sums, two long notes are added, so that the text outside the tables of
    // mistakes is tried for width too.
    wide.insert(14, u"Обнаружена попытка обмана !!! в 16:10:05"_s);
    wide.insert(14,
                wrongLine(u" 12.125"_s, u'+', u" 399.999"_s, u"1234567890123"_s, u" 412.124"_s));
    wide.insert(14, u"Открытый пароль доступа заменён защищённым в 16:00:00"_s);
    ASSERT_TRUE(rewriteLines(DataDirectory(dataDir.path()).reportPath(), wide));
    SummaryWindow* summary = openSummary(openReport());
    ASSERT_GE(summary->summary().wrongAnswers, 5);
    auto* view = summary->findChild<SummaryView*>(u"Text1"_s);
    // The width can only be judged once the pending layout has been done.
    QCoreApplication::processEvents();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    // An opened list may need a wider column than a folded one, so the same check is made again
    // after it.
    clickLink(summary, u"ещё 1 пример"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    // The bar's range alone would not show a page that is simply cut off, so its width is compared
    // with the room it has.
    EXPECT_LE(view->widget()->width(), view->viewport()->width());
}

TEST_F(SummaryWindowTest, EscClosesTheSummaryAndCtrlPOpensThePrintDialog)
{
    Form2* report = openReport();
    SummaryWindow* summary = openSummary(report);
    QApplication::setActiveWindow(summary);
    ASSERT_TRUE(QTest::qWaitForWindowActive(summary));
    // Keys go where the keyboard is; while no part of the window has the focus, the window itself
    // takes them.
    QTest::keyClick(summary->focusWidget() ? summary->focusWidget() : summary, Qt::Key_P,
                    Qt::ControlModifier);
    // Found as soon as the key press returns, so the print dialog is open without holding up the
    // caller.
    QPointer<QPrintDialog> dialog = summary->findChild<QPrintDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
    // Has the dismissed dialog deleted, if it was due to be, before the window is made active
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The dialog had the keyboard; Esc must go to the summary, so the test waits until it is the
    // active window.
    QApplication::setActiveWindow(summary);
    ASSERT_TRUE(QTest::qWaitForWindowActive(summary));
    QPointer<SummaryWindow> watched(summary);
    QTest::keyClick(summary->focusWidget() ? summary->focusWidget() : summary, Qt::Key_Escape);
    EXPECT_FALSE(watched && watched->isVisible());
    // Esc closes the summary alone and leaves the report window it came from open.
    EXPECT_TRUE(report->isVisible());
}

TEST_F(SummaryWindowTest, SummarizesWhatTheReportWindowShowsNow)
{
    Form2* report = openReport();
    messages.answer = true; // "Да" to the question before clearing
    QTest::mouseClick(report->findChild<QPushButton*>(u"Command2"_s), Qt::LeftButton);
    ASSERT_TRUE(report->shownReportText().isEmpty());
    // Opened for the first time only after the clearing, the summary must be made from what the
    // report window holds now and not from the report it was opened with.
    const SummaryWindow* summary = openSummary(report);
    EXPECT_TRUE(summary->summary().runs.runs.empty());
    EXPECT_EQ(summary->summary().wrongAnswers, 0);
}

TEST_F(SummaryWindowTest, PdfHoldsTheSummaryAndTheWholeReportOnNumberedPages)
{
    Form2* report = openReport();
    const SummaryWindow* summary = openSummary(report);
    QTemporaryDir out;
    const QString path = out.filePath(u"сводка.pdf"_s);
    ASSERT_TRUE(summary->saveAsPdf(path));
    // With this variable set to a path, the PDF is copied there and can be looked at after the
    // temporary folder is gone. A file already at that path is left as it is, since QFile::copy
    // does not overwrite.
    if (qEnvironmentVariableIsSet("SUMMARY_PDF_COPY"))
        QFile::copy(path, qEnvironmentVariable("SUMMARY_PDF_COPY"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The full report of twenty lines does not fit on the summary's page.
    const QRegularExpression page(u"/Type\\s*/Page(?!s)"_s);
    // Counts the page objects in the file; "(?!s)" keeps out "/Pages", the node that holds them
    // together. Reading the bytes as Latin-1 turns each into one character, so the packed parts of
    // the file do no harm to the search.
    EXPECT_GE(QString::fromLatin1(pdf).count(page), 2);

    // A folder that does not exist makes the call return false instead of being created.
    EXPECT_FALSE(summary->saveAsPdf(out.filePath(u"нет такой папки/сводка.pdf"_s)));
}

// The report window may close under an open file dialog (the main window's
// unload does so): no dialog runs a loop of its own that could return into a
// deleted window.
TEST_F(SummaryWindowTest, ClosingTheReportWindowUnderTheFileDialogTakesBothAway)
{
    Form2* report = openReport();
    SummaryWindow* summary = openSummary(report);
    QTest::mouseClick(summary->findChild<QPushButton*>(u"Command2"_s), Qt::LeftButton);
    // The click returns while the dialog is open, which could not be so if the dialog ran a loop
    // of its own.
    QPointer<QFileDialog> dialog = summary->findChild<QFileDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);

    QPointer<SummaryWindow> watched(summary);
    // The dialog is a child of the summary, and the summary of the report window, so closing the
    // outermost one has to take both away.
    report->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched && watched->isVisible());
    EXPECT_FALSE(dialog && dialog->isVisible());
}

// The parent learns in the window what became of the file chosen, and a name
// without its suffix gets one.
TEST_F(SummaryWindowTest, TellsInTheWindowWhetherThePdfWasSaved)
{
    SummaryWindow* summary = openSummary(openReport());
    auto* status = summary->findChild<QLabel*>(u"Label1"_s);
    ASSERT_NE(status, nullptr);
    QTemporaryDir out;
    summary->savePdfTo(out.filePath(u"сводка"_s));
    // The label gives the file's name with the suffix added, not the folder it lies in.
    EXPECT_EQ(status->text(), u"Сводка сохранена в файл сводка.pdf"_s);
    EXPECT_TRUE(QFile::exists(out.filePath(u"сводка.pdf"_s)));
    // The folder "нет" does not exist, so this attempt fails, and its message must replace the one
    // of the success before.
    summary->savePdfTo(out.filePath(u"нет/итог.pdf"_s));
    EXPECT_EQ(status->text(), u"Не удалось сохранить сводку в файл итог.pdf"_s);
}

// After the text, the system's words for why the file could not be written.
TEST_F(SummaryWindowTest, AFailedPdfIsToldWithItsReason)
{
    SummaryWindow* summary = openSummary(openReport());
    auto* reason = summary->findChild<QLabel*>(u"Label2"_s);
    ASSERT_NE(reason, nullptr);
    QTemporaryDir out;
    summary->savePdfTo(out.filePath(u"нет/итог.pdf"_s));
    // A missing folder gives ENOENT. The expected words come from the same system call as the
    // window's, so the test holds in whatever language the system speaks.
    EXPECT_EQ(reason->text(), u": "_s + QString::fromLocal8Bit(std::strerror(ENOENT)));
    // A later success must clear the reason, or it would stand behind the message that the file
    // was saved.
    summary->savePdfTo(out.filePath(u"итог.pdf"_s));
    EXPECT_EQ(reason->text(), QString());
}

// The print dialog's print to file, as the dialog leaves the printer: the
// file is the summary on the printer's pages, told as a saved PDF is.
TEST_F(SummaryWindowTest, APrinterThatWritesAFileWritesThePdfOnItsPages)
{
    SummaryWindow* summary = openSummary(openReport());
    QTemporaryDir out;
    QPrinter printer(QPrinter::HighResolution);
    // The suffix ".pdf" makes the printer write a PDF to this file instead of going to a device.
    printer.setOutputFileName(out.filePath(u"печать.pdf"_s));
    printer.setPageSize(QPageSize(QPageSize::A5));
    summary->printOn(printer);
    EXPECT_EQ(summary->findChild<QLabel*>(u"Label1"_s)->text(),
              u"Сводка сохранена в файл печать.pdf"_s);
    const QByteArray pdf = fileBytes(out.filePath(u"печать.pdf"_s));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // A5 is 148 × 210 mm, at 72 points to the inch about 420 × 595. The pattern lets the numbers
    // end in ".0"; another paper size, such as the A4 the PDF test below sets, would not match.
    EXPECT_TRUE(
        QRegularExpression(u"/MediaBox\\s*\\[\\s*0\\s+0\\s+420(\\.0*)?\\s+595(\\.0*)?\\s*\\]"_s)
            .match(QString::fromLatin1(pdf))
            .hasMatch())
        << "not on the printer's A5 pages";
}

// A child's link under the name the parent gives, at the progress record:
// whichever way the summary goes to a file, the record stays as it was and
// the window says why nothing was written.
struct PdfWay
{
    // Tells the two ways apart; test::byName names the cases when the suite is set up.
    const char* name;
    // Takes the open window and the path to write to; what came of it is read from the window's
    // labels, not returned.
    std::function<void(SummaryWindow&, const QString& path)> save;
};

const PdfWay kPdfWays[] = {
    {"SaveAsPdf", [](SummaryWindow& summary, const QString& path) { summary.savePdfTo(path); }},
    {"PrintToFile",
     [](SummaryWindow& summary, const QString& path) {
         // The printer is set up as for a print to file, and no dialog is opened.
         QPrinter printer(QPrinter::HighResolution);
         printer.setOutputFileName(path);
         summary.printOn(printer);
     }},
};

// Joins the window fixture with a parameter, so that each way of saving starts from a fresh data
// folder and a fresh report.
class SummaryFileTakeover : public SummaryWindowTest, public testing::WithParamInterface<PdfWay>
{
};

TEST_P(SummaryFileTakeover, ALinkUnderTheNameIsLeftAndTold)
{
    SummaryWindow* summary = openSummary(openReport());
    const QString record = DataDirectory(dataDir.path()).progressPath();
    // Read after the windows are open, so the program's own writing at its start is not taken for
    // damage done by the saving.
    const QByteArray recordBytes = fileBytes(record);
    QTemporaryDir home;
    const QString path = home.filePath(u"Сводка ошибок.pdf"_s);
    // The name the parent will choose already exists, as a link to the child's progress record;
    // writing through it would replace the record with a PDF.
    ASSERT_TRUE(QFile::link(record, path));

    GetParam().save(*summary, path);
    EXPECT_EQ(summary->findChild<QLabel*>(u"Label1"_s)->text(),
              u"Не удалось сохранить сводку в файл Сводка ошибок.pdf"_s);
    // The reason is the program's own sentence and not the system's: the place is refused because
    // something other than a plain file is there.
    EXPECT_EQ(summary->findChild<QLabel*>(u"Label2"_s)->text(),
              u": на его месте не обычный файл"_s);
    // Three things must be as before: the record's bytes, the link's target and the folder, where
    // the link is still the only entry. Hidden files are listed too, so a half-written helper file
    // left behind would be noticed.
    EXPECT_EQ(fileBytes(record), recordBytes);
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), record);
    EXPECT_EQ(QDir(home.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{u"Сводка ошибок.pdf"_s});
}

INSTANTIATE_TEST_SUITE_P(EveryWay, SummaryFileTakeover, testing::ValuesIn(kPdfWays), test::byName);

// The print dialog is a person's business; what it prints on is a printer,
// here one that writes a file.
TEST(SummaryDocument, PrintsOnAPrinterAsOnThePdf)
{
    QTemporaryDir out;
    const QString path = out.filePath(u"печать.pdf"_s);
    {
        // The printer lives in a block of its own: its end destroys the printer, and the PDF is
        // complete before it is read below.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const QString report = kReport.join(u'\n');
        // The summary and the report's text are passed separately, since the printed pages hold
        // both.
        printSummary(printer, summarizeReport(report), report);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
}

// The file's points, missing leading zeros and "*" never reach the parent.
TEST(SummaryDocument, ShowsTheExamplesInTheParentsNotation)
{
    // The lines are written as the report file has them: ":" for division, "*" for multiplication,
    // " .5" without its zero. The third has the words for a missing answer where the number would
    // be.
    const QString report =
        QStringList{
            u"Запуск программы  4 декабря 2003 г. в 16:00:00"_s,
            wrongLine(u" 123456.7891"_s, u':', u" .5"_s, u"246913.578"_s, u" 246913.5782"_s),
            wrongLine(u" 399.999"_s, u'*', u" 399.999"_s, u"159999.2"_s, u" 159999.200001"_s),
            wrongLine(u" 5.5"_s, u'+', u" 12.75"_s, u"ответ не дан"_s, u" 18.25"_s),
            wrongLine(u" .75"_s, u'-', u" .5"_s, u"0.35"_s, u" .25"_s),
            kDashes}
            .join(u'\n');
    const ReportSummary summary = summarizeReport(report);
    ASSERT_EQ(summary.wrongAnswers, 4);
    QTextDocument document;
    document.setHtml(summaryHtml(summary));
    const QString text = document.toPlainText();
    for (const QString& shown :
         {u"399,999 × 399,999"_s, u"ответ: 159999,2"_s, u"верно: 159999,200001"_s, u"0,75 − 0,5"_s,
          u"ответ: 0,35"_s, u"верно: 0,25"_s, u"5,5 + 12,75\nответ не дан\nверно: 18,25"_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    // The words "ответ не дан" stand by themselves; with the usual label before them they would
    // read "ответ: ответ не дан".
    EXPECT_FALSE(text.contains(u"ответ: ответ"_s));
    EXPECT_FALSE(text.contains(u'*'));
    // Finds a point between digits, as in "0.35", or one that begins a number, as in " .5". The
    // point after "2003 г" is followed by no digit and is left alone.
    const QRegularExpression point(u"\\d\\.\\d|(^|\\D)\\.\\d"_s);
    EXPECT_FALSE(text.contains(point)) << text.toStdString();
}

// Folded in the window, all open on paper.
TEST(SummaryDocument, OpensTheListsItIsToldToOpen)
{
    QStringList lines{u"Запуск программы  4 декабря 2003 г. в 16:00:00"_s};
    // Twelve sums, 1.5 + 1 to 1.5 + 12, all answered 999. The right result is written by putting i
    // + 1 before ".5": for i = 3 that is 4.5.
    for (int i = 1; i <= 12; ++i)
        lines << wrongLine(u" 1.5"_s, u'+', u" %1"_s.arg(i), u"999"_s, u" %1.5"_s.arg(i + 1));
    lines << kDashes;
    const ReportSummary summary = summarizeReport(lines.join(u'\n'));
    // All twelve must fall into one row, or the counts of folded examples below would be split.
    ASSERT_EQ(summary.allRuns.size(), 1u);
    // The list is named by the row's own kind and wording, so the test does not depend on which
    // kind the answer 999 is taken for.
    const ExampleList list{ExampleList::Table::AllRuns, summary.allRuns[0].kind,
                           summary.allRuns[0].wording};
    auto shown = [&summary](const ExampleFolds& folds) {
        QTextDocument document;
        document.setHtml(summaryHtml(summary, folds));
        return document.toPlainText();
    };
    // Folded, the row shows only its newest example, the twelfth, and offers the other 12 − 1 = 11
    // by a link.
    const QString folded = shown({});
    EXPECT_TRUE(folded.contains(u"1,5 + 12"_s));
    EXPECT_FALSE(folded.contains(u"1,5 + 11"_s));
    EXPECT_TRUE(folded.contains(u"ещё 11 примеров"_s));
    const QString open = shown({.onPaper = false, .open = {list}});
    // The line break after the number matters: without it "1,5 + 1" would also be found in "1,5 +
    // 10", "1,5 + 11" and "1,5 + 12".
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(open.contains(u"1,5 + %1\n"_s.arg(i))) << i;
    EXPECT_TRUE(open.contains(u"свернуть"_s));
    // On paper the table keeps the newest, and every example follows apart.
    const QString paper = shown({.onPaper = true, .open = {list}});
    EXPECT_TRUE(paper.contains(u"ещё 11 примеров — в разделе «Все примеры» ниже"_s));
    // Only the part from this heading on is searched, as the table before it already holds the
    // newest example.
    const QString all = paper.sliced(paper.indexOf(u"Все примеры, новые сверху"_s));
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(all.contains(u"1,5 + %1 — ответ: 999; верно: %2,5"_s.arg(i).arg(i + 1))) << i;
    // Nobody can click on paper, so the folding link is left out even though the list was passed
    // as open.
    EXPECT_FALSE(paper.contains(u"свернуть"_s));

    EXPECT_EQ(exampleListOf(exampleListLink(list)), list);
    const ExampleList recent{ExampleList::Table::RecentRuns, ErrorKind::Other, std::nullopt};
    EXPECT_EQ(exampleListOf(exampleListLink(recent)), recent);
    // A link of another scheme, or with a kind that does not exist, names no list; the answer is
    // empty instead of a wrong list.
    EXPECT_EQ(exampleListOf(QUrl(u"https://example.org/all/1"_s)), std::nullopt);
    EXPECT_EQ(exampleListOf(QUrl(u"examples:all/99"_s)), std::nullopt);
}

TEST(SummaryDocument, CountsTheFoldedExamplesInRussian)
{
    // The last digit decides, except for 11 to 14: 1 and 21 take the first form, 2, 4 and 22 the
    // second, while 5, 11, 12, 111 and 0 take the third.
    const struct
    {
        qsizetype n;
        QString text;
    } cases[] = {{1, u"пример"_s},     {2, u"примера"_s},   {4, u"примера"_s}, {5, u"примеров"_s},
                 {11, u"примеров"_s},  {12, u"примеров"_s}, {21, u"пример"_s}, {22, u"примера"_s},
                 {111, u"примеров"_s}, {0, u"примеров"_s}};
    for (const auto& c : cases)
        EXPECT_EQ(countedNoun(c.n, u"пример", u"примера", u"примеров"), c.text) << c.n;
}

// A note stands beside the example it belongs to, not beside the others.
TEST(SummaryDocument, ShowsANoteBesideItsExample)
{
    // Filled in by hand, so the page is tested apart from the parsing and sorting of a report.
    ReportSummary summary;
    ErrorKindRow row;
    row.kind = ErrorKind::MisplacedPoint;
    row.count = 2;
    row.percent = 100;
    // Each example holds the sum, the answer, the right result, a flag and the note; the second
    // one's note is empty.
    row.examples = {{u"2,7 × 100"_s, u"2,700"_s, u"270"_s, true, u"нули дописаны"_s},
                    {u"0,4 × 0,3"_s, u"1,2"_s, u"0,12"_s, true, QString()}};
    summary.allRuns = {row};
    summary.wrongAnswers = 2;
    QTextDocument document;
    // The list is opened so that both examples are on the page; folded, a note shown beside the
    // wrong one might go unseen.
    document.setHtml(
        summaryHtml(summary, {.onPaper = false,
                              .open = {{ExampleList::Table::AllRuns, row.kind, row.wording}}}));
    const QString text = document.toPlainText();
    EXPECT_TRUE(text.contains(u"2,7 × 100\nответ: 2,700\nверно: 270\nнули дописаны\n"_s))
        << text.toStdString();
    EXPECT_EQ(text.count(u"нули дописаны"_s), 1);
}

TEST(SummaryDocument, ListsTheNewestHundredRunsFirst)
{
    QString report;
    // The number of the run stands in for the day, up to "150 декабря", so that each run can be
    // told apart on the page.
    for (int run = 1; run <= 150; ++run)
        report +=
            u"\nЗапуск программы  %1 декабря 2003 г. в 16:02:11\n"_s.arg(run) + kDashes + u'\n';
    const QString html = summaryHtml(summarizeReport(report));
    EXPECT_TRUE(html.contains(u"Показаны последние 100 из 150."_s));
    EXPECT_LT(html.indexOf(u"150 декабря"_s), html.indexOf(u"149 декабря"_s));
    // Of 150 runs the newest hundred are those from 51 to 150. The ">" of the tag before it marks
    // the start of the text; without it "50 декабря" would be found inside "150 декабря".
    EXPECT_TRUE(html.contains(u">51 декабря"_s));
    EXPECT_FALSE(html.contains(u">50 декабря"_s));
}

// A table that mixes a lost carry and a lost borrow names each by its own
// words and advises each on its own.
TEST(SummaryHtml, ABorrowIsNamedAndAdvisedAsABorrow)
{
    ReportSummary summary;
    ErrorKindRow carry;
    carry.kind = ErrorKind::CarryError;
    carry.count = 1;
    carry.percent = 50;
    carry.examples = {{u"1,58 + 2,47"_s, u"3,95"_s, u"4,05"_s, true, QString()}};
    // Both rows are of the same kind and differ in their wording and examples; the wording alone
    // turns the carry into a borrow.
    ErrorKindRow borrow = carry;
    borrow.wording = Operation::Subtraction;
    borrow.examples = {{u"52,3 − 7,8"_s, u"54,5"_s, u"44,5"_s, true, QString()}};
    summary.allRuns = {carry, borrow};
    summary.wrongAnswers = 2;
    QTextDocument document;
    document.setHtml(summaryHtml(summary));
    const QString text = document.toPlainText();
    const QString carryAdvice = QString::fromUtf16(errorKindInfo(ErrorKind::CarryError).advice);
    const QString borrowAdvice =
        QString::fromUtf16(kindAdvice(ErrorKind::CarryError, Operation::Subtraction));
    EXPECT_NE(carryAdvice, borrowAdvice);
    // Name, count, share and first example are searched as one piece, so each example must stand
    // in the row of its own name.
    const qsizetype carryAt = text.indexOf(u"ошибка при переносе\n1\n50 %\n1,58 + 2,47"_s);
    const qsizetype borrowAt = text.indexOf(u"ошибка при заёме\n1\n50 %\n52,3 − 7,8"_s);
    ASSERT_GE(carryAt, 0) << text.toStdString();
    ASSERT_GT(borrowAt, carryAt);
    // The carry's advice must stand between the starts of the two rows. The borrow's is searched
    // from the top of the page, so its first appearance has to come after the borrow row begins
    // and not in the row above.
    EXPECT_GT(text.indexOf(carryAdvice, carryAt), carryAt);
    EXPECT_LT(text.indexOf(carryAdvice, carryAt), borrowAt);
    EXPECT_GT(text.indexOf(borrowAdvice), borrowAt);
    // Each row's examples open on their own.
    const ExampleList borrowList{ExampleList::Table::AllRuns, ErrorKind::CarryError,
                                 Operation::Subtraction};
    EXPECT_EQ(exampleListOf(exampleListLink(borrowList)), borrowList);
    // With the kind alone in the link, both rows would open and fold together.
    EXPECT_NE(exampleListLink(borrowList),
              exampleListLink({ExampleList::Table::AllRuns, ErrorKind::CarryError, std::nullopt}));
    // The table on screen words the rows as the printed one does.
    const SummaryTable shown = kindsTable(summary.allRuns, ExampleList::Table::AllRuns, {});
    ASSERT_EQ(shown.rows.size(), 2u);
    EXPECT_EQ(shown.rows[1][0], u"ошибка при заёме"_s);
    // Column 4 holds the advice and column 0 the name.
    EXPECT_EQ(shown.rows[1][4], borrowAdvice);
}

} // namespace
} // namespace cifernok
