// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/report_share.h"
#include "oversight/report_snapshot.h"
#include "platform/simulated_time.h"
#include "support/fake_syncthing.h"
#include "ui/parent/summary_document.h"
#include "ui/parent/summary_view.h"
#include "ui/parent/summary_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// These tests check how practice on past mistakes appears in the summary and how the parent
// switches it on. Report text put together by run() goes through summarizeReport, and the result
// is read as the page's plain text, as the window's own tables or as the lists that fold and open.
// The PracticeSwitch fixture then opens summaries with and without a report share and follows the
// check box to the settings file and back, and the Tab key round the window.
const QString kCarryLost = u"123.456    + 78.9     201.356        202.356"_s;
// The right answer's digits with the point one place off, 2023.56 for 202.356, so it counts as a
// moved point; the line above is 1 short, a lost carry.
const QString kPointMoved = u"123.456    + 78.9     2023.56        202.356"_s;

// One whole run as the report writes it: the start, the given lines, the exit and a rule of 50
// dashes. Practice is given as lines of the run, from "Работа над ошибками: …" to "Работа над
// ошибками выполнена …".
QString run(int day, const QStringList& lines)
{
    QString text =
        u"\nЗапуск программы  "_s + QString::number(day) + u" декабря 2003 г. в 16:02:11\n\n"_s;
    for (const QString& line : lines)
        text += line + u'\n';
    return text + u"\nВыход из программы в 16:31:50\n\n"_s + QString(50, u'-') + u'\n';
}

// Two runs of lost carries, a third that practised them, a fourth without
// one, as the report window shows them.
QString practisedReport()
{
    // Outside the practice stand 3 + 2 + 1 = 6 carries, the last one made after the third run's
    // practice was done. Inside it stand one carry and one moved point, so the two tables must
    // give different counts for the same kind.
    return run(1, {kCarryLost, kCarryLost, kCarryLost}) + run(2, {kCarryLost, kCarryLost}) +
           run(3, {u"Работа над ошибками: ошибка при переносе в 16:02:12"_s, kCarryLost,
                   kPointMoved, u"Работа над ошибками выполнена в 16:08:00"_s, kCarryLost}) +
           run(4, {});
}

// The document puts each table cell on a line of its own, which is why the expected rows below are
// joined by line breaks.
QString plainText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

TEST(SummaryPractice, ShowsThePracticeApartAndWhetherItHelps)
{
    const ReportSummary summary = summarizeReport(practisedReport());
    const QString text = plainText(summaryHtml(summary));
    EXPECT_TRUE(text.contains(u"Работа над ошибками\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(
        u"Запусков с работой над ошибками: 1, из них выполнена: 1. Ошибок в ней: 2."_s));
    // The sheets' table counts the six carries of the sheets, not the practice's.
    EXPECT_TRUE(text.contains(u"ошибка при переносе\n6\n100 %"_s)) << text.toStdString();
    // The practice's own table: one carry and one moved point, half each.
    EXPECT_TRUE(text.contains(u"ошибка при переносе\n1\n50 %"_s));
    EXPECT_TRUE(text.contains(u"запятая не на месте\n1\n50 %"_s));
    // Five carries in two starts before, one in the two since.
    EXPECT_TRUE(text.contains(u"Помогает ли работа над ошибками"_s));
    // The cells are the starts before, mistakes per start, the starts since and mistakes per
    // start: 5 / 2 = 2,50 and 1 / 2 = 0,50. The third run counts among those since, with the carry
    // made after its practice.
    EXPECT_TRUE(text.contains(u"ошибка при переносе\n2\n2,50\n2\n0,50"_s)) << text.toStdString();
}

// The window shows the same as the page above, its tables cell by cell.
TEST(SummaryPractice, TheWindowShowsItsTablesCellByCell)
{
    SummaryWindow window(std::make_shared<const ReportSnapshot>(practisedReport()), nullptr);
    auto* view = window.findChild<SummaryView*>(u"Text1"_s);
    // The window's text parts a row's cells by tabs, not by line breaks as the page's plain text
    // does, so the same rows are spelled differently here.
    const QString text = view->shownText();
    EXPECT_TRUE(text.contains(u"\nРабота над ошибками\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(
        u"Запусков с работой над ошибками: 1, из них выполнена: 1. Ошибок в ней: 2."_s));
    EXPECT_TRUE(text.contains(u"\nошибка при переносе\t6\t100 %\t"_s));
    EXPECT_TRUE(text.contains(u"\nошибка при переносе\t1\t50 %\t"_s));
    EXPECT_TRUE(text.contains(u"\nзапятая не на месте\t1\t50 %\t"_s));
    EXPECT_TRUE(text.contains(u"\nПомогает ли работа над ошибками\n"_s));
    EXPECT_TRUE(text.contains(u"\nошибка при переносе\t2\t2,50\t2\t0,50\n"_s));
    // Its widest table, of the practice's effect, fits the window as it opens.
    window.resize(640, 480);
    window.show();
    QCoreApplication::processEvents();
    // A maximum of 0 means there is nothing to scroll to sideways; the events before it let the
    // layout finish first.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
}

TEST(SummaryPractice, IsLeftOutWhileTheReportHasNone)
{
    const QString text = plainText(summaryHtml(summarizeReport(run(1, {kCarryLost}))));
    EXPECT_FALSE(text.contains(u"Работа над ошибками"_s));
}

TEST(SummaryPractice, AStartNotYetMadeIsADash)
{
    // The practice stands in the very first run, so there are 0 starts before it and no average to
    // give: a dash, not a division by zero. The one start since has no mistake outside the
    // practice, hence 0,00. With no line saying it was done, the practice still runs at the run's
    // end, and its carry counts as made in it.
    const ReportSummary summary = summarizeReport(
        run(1, {u"Работа над ошибками: ошибка при переносе в 16:02:12"_s, kCarryLost}));
    const QString text = plainText(summaryHtml(summary));
    EXPECT_TRUE(text.contains(u"ошибка при переносе\n0\n—\n1\n0,00"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"из них выполнена: 0. Ошибок в ней: 1."_s));
}

TEST(SummaryPractice, ItsListsOpenOnTheScreenAndStandWholeOnPaper)
{
    const ExampleList list{ExampleList::Table::Practice, ErrorKind::CarryError, std::nullopt};
    // A link must lead back to the very list it was made from; its text is held fixed as well.
    EXPECT_EQ(exampleListOf(exampleListLink(list)), list);
    EXPECT_EQ(exampleListLink(list).toString(), u"examples:practice/12"_s);

    const ReportSummary summary = summarizeReport(
        run(1, {u"Работа над ошибками: ошибка при переносе в 16:02:12"_s, kCarryLost, kCarryLost}));
    // Counts how often the sum is printed. Both practice mistakes use the same sum, so the count
    // tells how many examples are showing.
    const auto shown = [&](const ExampleFolds& folds) {
        return plainText(summaryHtml(summary, folds)).count(u"123,456 + 78,9"_s);
    };
    // Folded, only the newest of the two examples shows; with the list open both do. Paper gives 1
    // in the table and 2 in the full list, 3 together.
    EXPECT_EQ(shown({}), 1);
    EXPECT_EQ(shown({.onPaper = false, .open = {list}}), 2);
    const QString paper = plainText(summaryHtml(summary, {.onPaper = true, .open = {}}));
    EXPECT_TRUE(paper.contains(u"Все примеры работы над ошибками, новые сверху"_s));
    EXPECT_EQ(paper.count(u"123,456 + 78,9"_s), 3) << "the newest in the table, both below";
}

// The switch belongs to this computer: only the summary of its own report,
// the one with the share, holds it.
class PracticeSwitch : public testing::Test
{
protected:
    // Replaces the summary of an earlier call, so pointers to the old window or its box no longer
    // hold. Without a share the window stands for a report that is not this computer's.
    SummaryWindow* openSummary(ReportShare* withShare)
    {
        summary =
            std::make_unique<SummaryWindow>(std::make_shared<ReportSnapshot>(), nullptr, withShare);
        summary->show();
        return summary.get();
    }
    // Null when the window has no such box, which is what the first test looks for.
    QCheckBox* box() const { return summary->findChild<QCheckBox*>(u"Check1"_s); }

    QTemporaryDir dir;
    SimulatedTime time{QDateTime(QDate(2026, 12, 31), QTime(15, 0))};
    DataDirectory data{dir.filePath(u"data"_s)};
    ProgramSettings settings{dir.filePath(u"config/cifernok.conf"_s)};
    FakeSyncthing syncthing;
    // Made from the members above it, so it has to be declared after them.
    ReportShare share{data, time, settings, CopyIdentity{u"pc"_s, u"2.2"_s}, syncthing};
    // Declared last and so destroyed first, while the share it was given still exists.
    std::unique_ptr<SummaryWindow> summary;
};

TEST_F(PracticeSwitch, IsOnlyInThisComputersSummary)
{
    openSummary(nullptr);
    EXPECT_EQ(box(), nullptr);
    openSummary(&share);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->text(), u"Начинать занятия с работы над ошибками"_s);
    EXPECT_TRUE(box()->isVisible());
}

TEST_F(PracticeSwitch, ShowsAndKeepsTheSetting)
{
    openSummary(&share);
    EXPECT_FALSE(box()->isChecked()) << "off without a settings file";
    // A check box answers clicks only over its mark and its text; the middle of a wide box may lie
    // beyond both, so the click goes to its left end.
    QTest::mouseClick(box(), Qt::LeftButton, {}, QPoint(4, box()->height() / 2));
    EXPECT_TRUE(box()->isChecked());
    // A second settings object on the same path shows that the choice reached the file, not just
    // the object in memory.
    EXPECT_TRUE(ProgramSettings(settings.path()).practiceEnabled());
    QTest::keyClick(box(), Qt::Key_Space);
    EXPECT_FALSE(ProgramSettings(settings.path()).practiceEnabled());

    // Changed past the open window, so only a summary that reads the setting when it opens can
    // show the tick.
    ASSERT_TRUE(settings.setPracticeEnabled(true));
    openSummary(&share);
    EXPECT_TRUE(box()->isChecked()) << "a new summary reads it anew";
}

TEST_F(PracticeSwitch, ASettingThatCannotBeKeptIsToldAndTheBoxGoesBack)
{
    // A file where the settings' folder would be: nothing can be written.
    QFile blocker(dir.filePath(u"config"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    openSummary(&share);
    box()->click();
    // The tick is taken back, so the box agrees with the setting that is still in force.
    EXPECT_FALSE(box()->isChecked());
    EXPECT_FALSE(ProgramSettings(settings.path()).practiceEnabled());
    EXPECT_EQ(summary->findChild<QLabel*>(u"Label1"_s)->text(),
              u"Не удалось сохранить настройку в файл cifernok.conf"_s);
}

// Tab walks the window as it is read: the page's tables, then the rows
// under it from the top, each left to right, and round to the page again,
// also after the page was made anew for another report.
TEST_F(PracticeSwitch, TabGoesFromThePageDownRowByRow)
{
    openSummary(&share);
    QApplication::setActiveWindow(summary.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(summary.get()));
    summary->showSnapshot(std::make_shared<const ReportSnapshot>(
        u"\nЗапуск программы  4 декабря 2003 г. в 16:00:00\n\n"
        u"52.3       - 7.8      54.5           44.5\n"_s));
    // Asked for only after showSnapshot, which makes the page anew; a chain taken earlier would
    // name the old page's tables. The single wrong answer leaves no folded examples, so no link
    // stands between the two tables.
    const std::vector<QWidget*> page = summary->findChild<SummaryView*>(u"Text1"_s)->focusChain();
    ASSERT_FALSE(page.empty());
    page.front()->setFocus();
    QStringList visited;
    // Nine stops and a tenth that must be the first again, which shows that Tab goes round.
    for (int i = 0; i < 10; ++i) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        // The tables have no object name and are listed by the name a screen reader gives them.
        visited << (at->objectName().isEmpty() ? at->accessibleName() : at->objectName());
        QTest::keyClick(at, Qt::Key_Tab);
    }
    EXPECT_EQ(visited,
              (QStringList{u"Ошибки за все запуски"_s, u"Запуски, последние сверху"_s,
                           u"Command4"_s, u"Command5"_s, u"Check1"_s, u"Command6"_s, u"Command1"_s,
                           u"Command2"_s, u"Command3"_s, u"Ошибки за все запуски"_s}));
}

} // namespace
} // namespace cifernok
