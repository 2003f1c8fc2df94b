// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/report_snapshot.h"
#include "ui/parent/summary_document.h"
#include "ui/parent/summary_table_view.h"
#include "ui/parent/summary_view.h"
#include "ui/parent/summary_window.h"

#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// Checks how a teacher's assignments in a report reach the parent's summary, on paper and in the
// window. Reports are built as text, run by run, and then go through summarizeReport and
// summaryHtml for paper, or through a ReportSnapshot into a SummaryWindow for the screen. HTML is
// flattened to plain text with each table cell on a line of its own, while the window's text parts
// cells with tabs, so an expectation fits one form or the other. The counts, shares and dates
// expected below follow from the fixture lines, so changing a fixture changes several tests.
const QString kCarryLost = u"123.456    + 78.9     201.356        202.356"_s;

// Wraps the lines in one run of the program: a start record, the lines, an exit record and a row
// of 50 dashes. The start time is 16:02:11 in each run, so the day tells runs apart, and the
// assignment lines carry later times of their own.
QString run(int day, const QStringList& lines)
{
    QString text =
        u"\nЗапуск программы  "_s + QString::number(day) + u" декабря 2003 г. в 16:02:11\n\n"_s;
    for (const QString& line : lines)
        text += line + u'\n';
    return text + u"\nВыход из программы в 16:31:50\n\n"_s + QString(50, u'-') + u'\n';
}

// One assignment left on the first day and done on the second, another
// begun on the third and left; a carry on the sheets each day.
QString assignedReport()
{
    // Days 1 and 2 open with this same line, time included, and the two are told as one
    // assignment.
    const QString carry = u"Задание учителя: ошибка при переносе в 16:02:12"_s;
    // Two wrong answers on day 1 and one on day 2 before the completion line make the assignment's
    // 3. The one after that line and the one on day 4 are the sheets' 2. Day 4 has no assignment
    // line, so the assignment left on day 3 does not claim its wrong answer.
    return run(1, {carry, kCarryLost, kCarryLost}) +
           run(2, {carry, kCarryLost, u"Задание учителя выполнено в 16:09:30"_s, kCarryLost}) +
           run(3, {u"Задание учителя: запятая не на месте, перепутано действие в 16:02:15"_s}) +
           run(4, {kCarryLost});
}

// The columns are the example, the answer given and the right answer. A lost carry leaves a digit
// one too small: 21.2 for 22.2 here, 201.356 for 202.356 above.
const QString kCarryLostToo = u"12.5       + 9.7      21.2           22.2"_s;
// The digits 202356 are right and only the point is off by one place, so this must count as a
// moved point and not as a carry.
const QString kPointMoved = u"123.456    + 78.9     2023.56        202.356"_s;
// Words stand where the answer would be, which makes a kind of its own, shown as "нет ответа".
const QString kNoAnswer = u"5.5        + 12.75    ответ не дан   18.25"_s;

// One assignment done on the first day with two carries and a moved point,
// a carry on the sheets after it; the next left on the second day and on
// the third; the last done on the fourth without a wrong answer.
QString assignedWithWrongAnswers()
{
    // Day 1 gives its assignment 3 wrong answers, 2 carries and 1 moved point, hence the shares of
    // 67 % and 33 %. Days 2 and 3 name the same kind at different times, 16:02:13 and 16:02:14,
    // yet make one assignment begun on day 2, with one wrong answer from each day. Day 4 has
    // nothing between its two assignment lines.
    return run(1, {u"Задание учителя: ошибка при переносе, запятая не на месте в 16:02:12"_s,
                   kCarryLost, kPointMoved, kCarryLostToo,
                   u"Задание учителя выполнено в 16:09:30"_s, kCarryLost}) +
           run(2, {u"Задание учителя: запятая не на месте в 16:02:13"_s, kPointMoved}) +
           run(3, {u"Задание учителя: запятая не на месте в 16:02:14"_s, kNoAnswer}) +
           run(4, {u"Задание учителя: ошибка при переносе в 16:02:15"_s,
                   u"Задание учителя выполнено в 16:05:00"_s});
}

QString plainText(const QString& html)
{
    // A round trip through QTextDocument drops the tags, so the expectations depend on the words
    // and line breaks and not on the markup.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

TEST(SummaryAssignments, PaperTellsEachAssignmentNewestFirstWithItsWrongAnswers)
{
    const QString text = plainText(summaryHtml(summarizeReport(assignedReport())));
    // Three assignment starts are in the report, but day 2 continues day 1, so the total is 2.
    EXPECT_TRUE(text.contains(u"Задания учителя\n"
                              "Заданий учителя: 2, из них выполнено: 1. Ошибок в них: 3.\n"_s))
        << text.toStdString();
    // The continued assignment keeps 1 December as its beginning and takes its completion from 2
    // December. The unfinished one was begun later and so comes first, with 0 wrong answers.
    EXPECT_TRUE(text.contains(u"Начато\nВиды ошибок\nВыполнено\nОшибок\n"
                              "3 декабря 2003 г. 16:02:15\nзапятая не на месте, перепутано "
                              "действие\nне выполнено\n0\n"
                              "1 декабря 2003 г. 16:02:12\nошибка при переносе\n"
                              "2 декабря 2003 г. 16:09:30\n3"_s))
        << text.toStdString();
    // The sheets' own count is the sheets' alone.
    EXPECT_TRUE(text.contains(u"ошибка при переносе\n2\n100 %"_s)) << text.toStdString();
}

TEST(SummaryAssignments, TheWindowShowsTheTableCellByCell)
{
    SummaryWindow window(std::make_shared<const ReportSnapshot>(assignedReport()), nullptr);
    // The view is found by its object name, so these tests need it to stay Text1 in the window.
    const QString text = window.findChild<SummaryView*>(u"Text1"_s)->shownText();
    EXPECT_TRUE(text.contains(u"\nЗадания учителя\n"
                              "Заданий учителя: 2, из них выполнено: 1. Ошибок в них: 3.\n"_s))
        << text.toStdString();
    // Tabs within a row and a newline at its end also show where each row stops, which the
    // flattened paper text cannot tell.
    EXPECT_TRUE(text.contains(
        u"\nНачато\tВиды ошибок\tВыполнено\tОшибок\n"
        "3 декабря 2003 г. 16:02:15\tзапятая не на месте, перепутано действие\tне выполнено\t0\n"
        "1 декабря 2003 г. 16:02:12\tошибка при переносе\t2 декабря 2003 г. 16:09:30\t3\n"_s))
        << text.toStdString();
}

// Each assignment under the table, newest first: how it went, then its
// wrong answers by kind as the tables of the sheets tell them, or that it
// has none.
struct AssignmentShownCase
{
    // Becomes part of the test's name, for which gtest takes letters, digits and underscores,
    // without repeats.
    const char* name;
    QString paper;  // the page as paper shows it
    QString screen; // the window's page, cells apart by tabs
};

class AssignmentWrongAnswers : public testing::TestWithParam<AssignmentShownCase>
{
};

// Joined between a heading and a first row in the cases, so a match also proves that nothing else
// stands between them.
const QString kKindsHeadings = u"Вид ошибки\nРаз\nДоля\nПримеры, новые сверху\nСовет\n"_s;
const QString kKindsHeadingCells = u"Вид ошибки\tРаз\tДоля\tПримеры, новые сверху\tСовет\n"_s;

TEST_P(AssignmentWrongAnswers, ShowOnPaperAndOnTheScreen)
{
    const ReportSummary summary = summarizeReport(assignedWithWrongAnswers());
    const QString paper = plainText(summaryHtml(summary, {.onPaper = true, .open = {}}));
    // Each case looks for one unbroken fragment of the same page, and a failure prints the whole
    // page to compare.
    EXPECT_TRUE(paper.contains(GetParam().paper)) << paper.toStdString();
    SummaryWindow window(std::make_shared<const ReportSnapshot>(assignedWithWrongAnswers()),
                         nullptr);
    const QString screen = window.findChild<SummaryView*>(u"Text1"_s)->shownText();
    EXPECT_TRUE(screen.contains(GetParam().screen)) << screen.toStdString();
}

// The carry row shows only its newest example, 12,5 + 9,7; paper points to the section below for
// the other, while the window's text goes straight on to the advice. In the unfinished assignment
// the two kinds have one wrong answer each, 50 %, and the missing answer is the first row. The
// case without wrong answers runs on into the next heading, which proves both that no table is
// drawn and that 4 December stands before 2 December. In the last case the sheets count 1, the
// carry written after day 1's completion.
INSTANTIATE_TEST_SUITE_P(
    SummaryAssignments, AssignmentWrongAnswers,
    testing::Values(
        AssignmentShownCase{
            "done_with_two_kinds",
            u"Задание учителя: ошибка при переносе, запятая не на месте\n"
            "Начато: 1 декабря 2003 г. 16:02:12; выполнено: 1 декабря 2003 г. 16:09:30.\n"_s +
                kKindsHeadings +
                u"ошибка при переносе\n2\n67 %\n12,5 + 9,7\nответ: 21,2\nверно: 22,2\n"
                "ещё 1 пример — в разделе «Все примеры» ниже\nПотерян"_s,
            u"Задание учителя: ошибка при переносе, запятая не на месте\n"
            "Начато: 1 декабря 2003 г. 16:02:12; выполнено: 1 декабря 2003 г. 16:09:30.\n"_s +
                kKindsHeadingCells +
                u"ошибка при переносе\t2\t67 %\t12,5 + 9,7\nответ: 21,2\nверно: 22,2\tПотерян"_s},
        AssignmentShownCase{
            "its_second_kind",
            u"запятая не на месте\n1\n33 %\n123,456 + 78,9\nответ: 2023,56\nверно: 202,356\n"
            "Цифры верны"_s,
            u"запятая не на месте\t1\t33 %\t123,456 + 78,9\nответ: 2023,56\nверно: "
            "202,356\tЦифры верны"_s},
        AssignmentShownCase{
            "unfinished_over_two_starts",
            u"Задание учителя: запятая не на месте\n"
            "Начато: 2 декабря 2003 г. 16:02:13; не выполнено.\n"_s +
                kKindsHeadings +
                u"нет ответа\n1\n50 %\n5,5 + 12,75\nответ не дан\nверно: 18,25\nПример пропущен"_s,
            u"Задание учителя: запятая не на месте\n"
            "Начато: 2 декабря 2003 г. 16:02:13; не выполнено.\n"_s +
                kKindsHeadingCells +
                u"нет ответа\t1\t50 %\t5,5 + 12,75\nответ не дан\nверно: 18,25\tПример"_s},
        AssignmentShownCase{
            "without_wrong_answers",
            u"Задание учителя: ошибка при переносе\n"
            "Начато: 4 декабря 2003 г. 16:02:15; выполнено: 4 декабря 2003 г. 16:05:00.\n"
            "Ошибок нет.\nЗадание учителя: запятая не на месте\n"_s,
            u"Задание учителя: ошибка при переносе\n"
            "Начато: 4 декабря 2003 г. 16:02:15; выполнено: 4 декабря 2003 г. 16:05:00.\n"
            "Ошибок нет.\nЗадание учителя: запятая не на месте\n"_s},
        AssignmentShownCase{"the_sheets_count_their_own_alone",
                            u"Ошибки за все запуски\n"_s + kKindsHeadings +
                                u"ошибка при переносе\n1\n100 %"_s,
                            u"Ошибки за все запуски\n"_s + kKindsHeadingCells +
                                u"ошибка при переносе\t1\t100 %"_s}),
    [](const testing::TestParamInfo<AssignmentShownCase>& info) { return info.param.name; });

// Paper cannot open a list: every example of each assignment follows in a
// section of its own.
TEST(SummaryAssignments, PaperListsEveryExampleOfEachAssignment)
{
    const QString paper = plainText(
        summaryHtml(summarizeReport(assignedWithWrongAnswers()), {.onPaper = true, .open = {}}));
    // The section heading is followed at once by the assignment of 2 December: the one of 4
    // December has no examples and is passed over. Kinds carry their counts, and the examples
    // within a kind run from the newest, so 12,5 + 9,7 precedes 123,456 + 78,9.
    EXPECT_TRUE(paper.contains(
        u"Все примеры заданий учителя, новые сверху\n"
        "Задание учителя: запятая не на месте\n"
        "Начато: 2 декабря 2003 г. 16:02:13; не выполнено.\n"
        "нет ответа: 1\n5,5 + 12,75 — ответ не дан; верно: 18,25\n"
        "запятая не на месте: 1\n123,456 + 78,9 — ответ: 2023,56; верно: 202,356\n"
        "Задание учителя: ошибка при переносе, запятая не на месте\n"
        "Начато: 1 декабря 2003 г. 16:02:12; выполнено: 1 декабря 2003 г. 16:09:30.\n"
        "ошибка при переносе: 2\n12,5 + 9,7 — ответ: 21,2; верно: 22,2\n"
        "123,456 + 78,9 — ответ: 201,356; верно: 202,356\n"_s))
        << paper.toStdString();
}

// On the screen an assignment's list opens under its link, and its table is
// named for a screen reader by the assignment and when it was begun.
TEST(SummaryAssignments, TheWindowOpensAnAssignmentsListOfExamples)
{
    const ExampleList list{ExampleList::Table::Assignment, ErrorKind::CarryError,
                           Operation::Subtraction, 2};
    // A list must survive the trip into a link and back, since the link is all that names it.
    EXPECT_EQ(exampleListOf(exampleListLink(list)), list);
    EXPECT_EQ(exampleListLink(list).toString(), u"examples:assignment/2/12/1"_s);
    // A part that is not a number, in a link that is also one part short, yields no list.
    EXPECT_EQ(exampleListOf(QUrl(u"examples:assignment/x/12"_s)), std::nullopt);

    SummaryWindow window(std::make_shared<const ReportSnapshot>(assignedWithWrongAnswers()),
                         nullptr);
    auto* view = window.findChild<SummaryView*>(u"Text1"_s);
    // Tab goes from table to table and link in the order they are read.
    QStringList chain;
    // Buttons are told by their text and the other widgets by their accessible name, which gives
    // one readable list of stops.
    for (const QWidget* widget : view->focusChain()) {
        const auto* button = qobject_cast<const QPushButton*>(widget);
        chain << (button ? button->text() : widget->accessibleName());
    }
    // The assignment of 4 December has no table and so no stop. One button appears in all, because
    // only the carries of 1 December have an example beyond the one shown; it follows the table
    // that holds it.
    EXPECT_EQ(chain, (QStringList{u"Ошибки за все запуски"_s, u"Задания учителя"_s,
                                  u"Задание учителя: запятая не на месте. "
                                  "Начато: 2 декабря 2003 г. 16:02:13; не выполнено."_s,
                                  u"Задание учителя: ошибка при переносе, запятая не на месте. "
                                  "Начато: 1 декабря 2003 г. 16:02:12; выполнено: "
                                  "1 декабря 2003 г. 16:09:30."_s,
                                  u"ещё 1 пример"_s, u"Запуски, последние сверху"_s}));
    // Stays null if no button has the text, and the assertion below then ends the test before the
    // pointer is used.
    QPushButton* more = nullptr;
    for (QPushButton* button : view->widget()->findChildren<QPushButton*>())
        more = button->text() == u"ещё 1 пример"_s ? button : more;
    ASSERT_NE(more, nullptr);
    // The button's text does not say which examples it opens, so the kind of error is given as its
    // description.
    EXPECT_EQ(more->accessibleDescription(), u"ошибка при переносе"_s);
    // The click lands in the middle of the button, so it is scrolled into view first.
    view->ensureWidgetVisible(more);
    QTest::mouseClick(more, Qt::LeftButton);
    const QString open = view->shownText();
    // The older example joins the same cell after a blank line, and the tab at the end shows that
    // the list stops there.
    EXPECT_TRUE(open.contains(u"ошибка при переносе\t2\t67 %\t12,5 + 9,7\nответ: 21,2\n"
                              "верно: 22,2\n\n123,456 + 78,9\nответ: 201,356\nверно: 202,356\t"_s))
        << open.toStdString();
    // The same button now folds the list, so it has to outlive the click that opened it.
    EXPECT_EQ(more->text(), u"свернуть"_s);
}

TEST(SummaryAssignments, AreLeftOutWhileTheReportHasNone)
{
    const QString report = run(1, {kCarryLost});
    // The stem "Задани" matches the section's title, its totals line and the heading of each
    // assignment, whatever their endings.
    EXPECT_FALSE(plainText(summaryHtml(summarizeReport(report))).contains(u"Задани"_s));
    EXPECT_FALSE(plainText(summaryHtml(summarizeReport(report), {.onPaper = true, .open = {}}))
                     .contains(u"Задани"_s));
    SummaryWindow window(std::make_shared<const ReportSnapshot>(report), nullptr);
    EXPECT_FALSE(window.findChild<SummaryView*>(u"Text1"_s)->shownText().contains(u"Задани"_s));
}

} // namespace
} // namespace cifernok
