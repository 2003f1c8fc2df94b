// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/report_snapshot.h"
#include "platform/simulated_time.h"
#include "records/report_summary.h"
#include "ui/parent/summary_document.h"
#include "ui/parent/summary_window.h"

#include <QAccessible>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// These tests check the summary's table of the last twelve weeks, in the window through its
// accessibility interface and on paper through the page's plain text. Both read the same report of
// three December runs, and both take their today from a simulated clock, so the weeks do not
// depend on the day the tests are run.
const QString kCarryLost = u"123.456    + 78.9     201.356        202.356\n"_s;

// One run with the given number of wrong answers, all the same lost carry, so a week's mistakes
// are simply the sum of its runs' numbers.
QString runOn(int day, int wrong)
{
    QString text =
        u"\nЗапуск программы  "_s + QString::number(day) + u" декабря 2003 г. в 16:00:00\n\n"_s;
    for (int i = 0; i < wrong; ++i)
        text += kCarryLost;
    return text + u"\nВыход из программы в 16:20:00\n\n"_s + QString(50, u'-') + u'\n';
}

// The simulated clock's today is Friday 5 December 2003: the Monday's run
// and the Thursday's count in its week, the Saturday's is still to come.
const QString kShown = runOn(1, 1) + runOn(4, 2) + runOn(6, 4);
const QString kHeading = u"Ошибки по неделям, последние 12 недель"_s;

// A missing interface gives a readable text instead of a crash, so a failed comparison shows what
// was absent.
QString nameOf(QAccessibleInterface* face)
{
    return face ? face->text(QAccessible::Name) : u"(no interface)"_s;
}

QStringList headerNames(const QList<QAccessibleInterface*>& cells)
{
    QStringList names;
    for (QAccessibleInterface* cell : cells) {
        names << nameOf(cell);
        // Registering the cell yields the id by which it can be deleted; its name has to be read
        // before that.
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(cell));
    }
    return names;
}

// Searches depth first and returns the first table of that name, or null when there is none.
// Children without an interface are skipped.
QAccessibleInterface* findTable(QAccessibleInterface* face, const QString& name)
{
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (!child)
            continue;
        if (child->role() == QAccessible::Table && nameOf(child) == name)
            return child;
        if (QAccessibleInterface* found = findTable(child, name))
            return found;
    }
    return nullptr;
}

class SummaryWeeks : public ::testing::Test
{
protected:
    void show(SummaryWindow& window)
    {
        window.resize(640, 480);
        window.show();
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    SimulatedTime time;
    std::shared_ptr<const ReportSnapshot> snapshot = std::make_shared<const ReportSnapshot>(kShown);
};

// Each week a row headed by its dates, newest first, under the columns'
// headings; a week without a start says so with its zeros.
TEST_F(SummaryWeeks, TheWeeksAreATableUpToTheReadersToday)
{
    // The clock is the last argument; the share before it is left out, as these tests do not need
    // one.
    SummaryWindow window(snapshot, nullptr, nullptr, &time);
    show(window);
    QAccessibleInterface* weeks =
        findTable(QAccessible::queryAccessibleInterface(&window), kHeading);
    ASSERT_NE(weeks, nullptr);
    QAccessibleTableInterface* table = weeks->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 12);
    ASSERT_EQ(table->columnCount(), 3);
    // Row 0 is the week of today: the runs of the 1st and the 4th make 2 starts and 1 + 2 = 3
    // mistakes, while the 4 mistakes of the 6th are left out as still to come. Row 11 begins 77
    // days before 1 December, on 15 September.
    const struct
    {
        int row;
        int column;
        const char16_t* heading;
        const char16_t* text;
        const char16_t* week;
    } cells[] = {
        {0, 1, u"Запусков", u"2", u"01.12.2003 – 07.12.2003"},
        {0, 2, u"Ошибок", u"3", u"01.12.2003 – 07.12.2003"},
        {1, 1, u"Запусков", u"0", u"24.11.2003 – 30.11.2003"},
        {1, 2, u"Ошибок", u"0", u"24.11.2003 – 30.11.2003"},
        {11, 0, u"Неделя", u"15.09.2003 – 21.09.2003", u"15.09.2003 – 21.09.2003"},
    };
    for (const auto& c : cells) {
        QAccessibleInterface* cell = table->cellAt(c.row, c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(nameOf(cell), QString::fromUtf16(c.text)) << c.row << ',' << c.column;
        EXPECT_EQ(headerNames(cell->tableCellInterface()->columnHeaderCells()),
                  QStringList{QString::fromUtf16(c.heading)});
        EXPECT_EQ(headerNames(cell->tableCellInterface()->rowHeaderCells()),
                  QStringList{QString::fromUtf16(c.week)});
    }
}

// The printed summary has the same weeks.
TEST_F(SummaryWeeks, PaperHasTheWeeks)
{
    QTextDocument document;
    document.setHtml(
        summaryHtml(summarizeReport(kShown), {.onPaper = true, .open = {}}, time.today()));
    const QString text = document.toPlainText();
    EXPECT_TRUE(text.contains(kHeading));
    EXPECT_TRUE(text.contains(u"Неделя\nЗапусков\nОшибок"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"01.12.2003 – 07.12.2003\n2\n3"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"24.11.2003 – 30.11.2003\n0\n0"_s));
    // Without a date to count back from, the page has no weeks at all.
    EXPECT_FALSE(summaryHtml(summarizeReport(kShown)).contains(kHeading));
}

} // namespace
} // namespace cifernok
