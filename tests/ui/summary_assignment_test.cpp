// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/report_snapshot.h"
#include "ui/parent/summary_document.h"
#include "ui/parent/summary_view.h"
#include "ui/parent/summary_window.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

const QString kCarryLost = u"123.456    + 78.9     201.356        202.356"_s;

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
    const QString carry = u"Задание учителя: ошибка при переносе в 16:02:12"_s;
    return run(1, {carry, kCarryLost, kCarryLost}) +
           run(2, {carry, kCarryLost, u"Задание учителя выполнено в 16:09:30"_s, kCarryLost}) +
           run(3, {u"Задание учителя: запятая не на месте, перепутано действие в 16:02:15"_s}) +
           run(4, {kCarryLost});
}

QString plainText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

TEST(SummaryAssignments, PaperTellsEachAssignmentNewestFirstWithItsWrongAnswers)
{
    const QString text = plainText(summaryHtml(summarizeReport(assignedReport())));
    EXPECT_TRUE(text.contains(u"Задания учителя\n"
                              "Заданий учителя: 2, из них выполнено: 1. Ошибок в них: 3.\n"_s))
        << text.toStdString();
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
    const QString text = window.findChild<SummaryView*>(u"Text1"_s)->shownText();
    EXPECT_TRUE(text.contains(u"\nЗадания учителя\n"
                              "Заданий учителя: 2, из них выполнено: 1. Ошибок в них: 3.\n"_s))
        << text.toStdString();
    EXPECT_TRUE(text.contains(
        u"\nНачато\tВиды ошибок\tВыполнено\tОшибок\n"
        "3 декабря 2003 г. 16:02:15\tзапятая не на месте, перепутано действие\tне выполнено\t0\n"
        "1 декабря 2003 г. 16:02:12\tошибка при переносе\t2 декабря 2003 г. 16:09:30\t3\n"_s))
        << text.toStdString();
}

TEST(SummaryAssignments, AreLeftOutWhileTheReportHasNone)
{
    const QString report = run(1, {kCarryLost});
    EXPECT_FALSE(plainText(summaryHtml(summarizeReport(report))).contains(u"Задани"_s));
    SummaryWindow window(std::make_shared<const ReportSnapshot>(report), nullptr);
    EXPECT_FALSE(window.findChild<SummaryView*>(u"Text1"_s)->shownText().contains(u"Задани"_s));
}

} // namespace
} // namespace cifernok
