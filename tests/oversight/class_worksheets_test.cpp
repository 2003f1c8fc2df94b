// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/class_worksheets.h"
#include "platform/random_generator.h"
#include "platform/simulated_time.h"

#include "support/report_text.h"

#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

using test::wrongLine;

const SimulatedTime kToday{QDateTime(QDate(2003, 12, 5), QTime(10, 0))};

const QString kPointMisplaced = test::oneRunReport({
    wrongLine(u" .4"_s, u'*', u" .3"_s, u"1.2"_s, u" .12"_s),
    wrongLine(u" 1.5"_s, u'*', u" .3"_s, u"4.5"_s, u" .45"_s),
});
const QString kCarryForgotten = test::oneRunReport({
    wrongLine(u" 1.7"_s, u'+', u" 2.5"_s, u"3.2"_s, u" 4.2"_s),
    wrongLine(u" 2.8"_s, u'+', u" 1.6"_s, u"3.4"_s, u" 4.4"_s),
});
// Only an unanswered example: nothing an example can be aimed at.
const QString kNothingToAim =
    test::oneRunReport({wrongLine(u" 5.5"_s, u'+', u" 12.75"_s, u"ответ не дан"_s, u" 18.25"_s)});

ClassChild childWith(const QString& name, const QString& report, int* reads = nullptr)
{
    return {name, {}, [report, reads] {
                if (reads)
                    ++*reads;
                return report;
            }};
}

// Each child's own kinds, in the children's order; who has none is left out
// with the reason, and a copy that could not be read is not read at all.
TEST(ClassWorksheets, EachChildGetsASheetAimedAtItsOwnKinds)
{
    ASSERT_NE(worksheetKinds(kPointMisplaced, kToday), worksheetKinds(kCarryForgotten, kToday))
        << "the fixture needs two children with different mistakes";
    int unreadReads = 0;
    const std::vector<ClassChild> children{
        childWith(u"Вера"_s, kCarryForgotten),
        {u"Борис"_s, u"Отчёта нет: файл Setuplit.log не найден"_s,
         [&unreadReads] {
             ++unreadReads;
             return QString();
         }},
        childWith(u"Аня"_s, kPointMisplaced),
        childWith(u"Глеб"_s, kNothingToAim),
    };
    RandomGenerator random(5);
    const ClassWorksheets planned = planClassWorksheets(children, kToday, random);

    ASSERT_EQ(planned.sheets.size(), 2u);
    EXPECT_EQ(planned.sheets[0].childName, u"Вера"_s);
    EXPECT_EQ(planned.sheets[0].kinds, worksheetKinds(kCarryForgotten, kToday));
    EXPECT_EQ(planned.sheets[1].childName, u"Аня"_s);
    EXPECT_EQ(planned.sheets[1].kinds, worksheetKinds(kPointMisplaced, kToday));
    for (const Worksheet& sheet : planned.sheets) {
        EXPECT_EQ(sheet.date, u"5 декабря 2003 г."_s);
        EXPECT_EQ(sheet.examples.size(), std::size_t(kWorksheetExamples));
    }
    EXPECT_EQ(unreadReads, 0);
    EXPECT_EQ(leftOutText(planned.leftOut),
              u"без листа: Борис (Отчёта нет: файл Setuplit.log не найден), Глеб ("_s +
                  nothingToPractiseText() + u')');
}

// A child with only old or rare mistakes still gets a sheet, as one child's
// worksheet does; with everyone given one, nothing is said of anyone.
TEST(ClassWorksheets, TheWorksheetsOwnFallbackHoldsForEveryChild)
{
    const QString once =
        test::oneRunReport({wrongLine(u" .4"_s, u'*', u" .3"_s, u"1.2"_s, u" .12"_s)});
    RandomGenerator random(1);
    const ClassWorksheets planned = planClassWorksheets(
        {childWith(u"Аня"_s, once), childWith(u"Вера"_s, kCarryForgotten)}, kToday, random);
    ASSERT_EQ(planned.sheets.size(), 2u);
    EXPECT_EQ(planned.sheets[0].kinds, worksheetKinds(once, kToday));
    EXPECT_FALSE(planned.sheets[0].kinds.empty());
    EXPECT_TRUE(planned.leftOut.empty());
    EXPECT_EQ(leftOutText(planned.leftOut), QString());
}

} // namespace
} // namespace cifernok
