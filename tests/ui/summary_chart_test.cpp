// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/parent/wrong_answer_chart.h"

#include <QImage>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Checks the chart of wrong answers by run: its colours, the labels under its bars and the text it
// gives a screen reader. Runs are made by hand, with dates and times read from text by startedRun
// or left at their defaults to stand for records without a start. Drawing is tested by counting
// pixels in a grabbed image, while the choice of labels is tested through labelledBars alone,
// which needs no widget. There the bars are numbered from the oldest, 0, to the newest.
ReportRun startedRun(const QString& date, const QString& time, SheetCounts wrong = {})
{
    ReportRun run;
    run.started = true;
    run.date = RunDate::read(date);
    run.startTime = RecordTime::read(time).value_or(RecordTime());
    run.wrongAnswers = wrong;
    return run;
}

TEST(WrongAnswerChart, DrawsEachOperationInItsOwnColour)
{
    ReportRun run;
    run.wrongAnswers = {3, 0, 2, 0};
    // The counts go by operation, so subtraction and division are 0 in the first run; the second
    // run has no wrong answers at all.
    WrongAnswerChart chart({run, ReportRun{}});
    chart.resize(400, 200);
    const QImage image = chart.grab().toImage();
    // Only exact matches count, so pixels blended at an edge are left out.
    auto pixels = [&image](const QColor& colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour;
        }
        return count;
    };
    // Subtraction has no bar, only its square in the legend.
    EXPECT_GT(pixels(operationColour(0)), 2 * pixels(operationColour(1)));
    EXPECT_GT(pixels(operationColour(2)), 2 * pixels(operationColour(1)));
    // Without this check a missing legend would make the two comparisons above nearly empty, as
    // they would ask for just more than 0.
    EXPECT_GT(pixels(operationColour(1)), 0);
}

TEST(WrongAnswerChart, LabelsEachBarWithItsDayAndTime)
{
    ReportRun dated = startedRun(u" 5 декабря 2003 г."_s, u"16:05:09"_s);
    // The day is padded to two digits, 5 to 05, and the time below loses its seconds.
    EXPECT_EQ(barLabel(dated), u"05.12"_s);
    EXPECT_EQ(barTime(dated), u"16:05"_s);
    ReportRun unknown = dated;
    // The date and time are still set here, so the missing start alone must turn both labels into
    // a question mark.
    unknown.started = false;
    EXPECT_EQ(barLabel(unknown), u"?"_s) << "records before any start have no date";
    EXPECT_EQ(barTime(unknown), u"?"_s);
    dated.date = RunDate::read(u"вчера");
    EXPECT_EQ(barLabel(dated), u"?"_s);
}

struct LabelCase
{
    const char* name;
    std::size_t bars;
    // The width given to one bar, in the same units as the label width of 30 used by the test.
    qreal slot;
    std::vector<std::size_t> labelled;
};

class ChartLabels : public testing::TestWithParam<LabelCase>
{
};

TEST_P(ChartLabels, StandWhereTheyFit)
{
    const LabelCase& c = GetParam();
    EXPECT_EQ(labelledBars(c.bars, c.slot, 30), c.labelled);
}

// A slot of 10 needs three bars to a label of 30. Seven bars have 6 steps, two gaps of 3; eight
// have 7 steps, still two gaps, now 4 and 3. A slot of exactly 30 fits every label, and a slot of
// 0 must still give the two ends.
const LabelCase kLabelCases[] = {
    {"NoBars", 0, 40, {}},
    {"OneBar", 1, 40, {0}},
    {"AllFit", 4, 30, {0, 1, 2, 3}},
    {"EveryThird", 7, 10, {0, 3, 6}},
    // Counted from the newest bar alone, every third would drop the oldest.
    {"TheOldestKept", 8, 10, {0, 4, 7}},
    {"TwoAtLeast", 3, 5, {0, 2}},
    {"NoRoomAtAll", 3, 0, {0, 2}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChartLabels, testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// However many bars and however narrow their slots, at a scale of one or two:
// the first and the last labelled, none running into the next, the gaps
// between them differing by one bar at most.
TEST(WrongAnswerChart, ThinsTheLabelsEvenlyAndKeepsTheEnds)
{
    // Starts at two, because a single bar is both ends at once and has one label.
    for (std::size_t bars = 2; bars <= std::size_t(kChartRuns); ++bars) {
        for (const qreal slot : {3.0, 7.5, 11.0, 16.0, 29.0}) {
            const std::vector<std::size_t> labelled = labelledBars(bars, slot, 30);
            ASSERT_GE(labelled.size(), 2u);
            EXPECT_EQ(labelled.front(), 0u);
            EXPECT_EQ(labelled.back(), bars - 1);
            // Begins above the largest possible gap, bars - 1, so the first gap replaces it.
            std::size_t narrowest = bars;
            std::size_t widest = 0;
            for (std::size_t i = 1; i < labelled.size(); ++i) {
                narrowest = std::min(narrowest, labelled[i] - labelled[i - 1]);
                widest = std::max(widest, labelled[i] - labelled[i - 1]);
            }
            // The ends are labelled even where they collide, so spacing is only asked for when the
            // bars reach far enough: with slots of 7.5 that takes 4 steps, or five bars.
            if (bars - 1 >= std::size_t(std::ceil(30 / slot))) {
                EXPECT_GE(qreal(narrowest) * slot, 30) << bars << " bars " << slot << " apart";
            }
            EXPECT_LE(widest - narrowest, 1u) << bars << " bars " << slot << " apart";
        }
    }
}

TEST(WrongAnswerChart, DescribesEachRunForAScreenReader)
{
    ReportRun early = startedRun(u"4 декабря 2003 г."_s, u"16:00:00"_s, {1, 0, 2, 0});
    ReportRun late = startedRun(u"4 декабря 2003 г."_s, u"18:30:00"_s, {0, 0, 0, 5});
    // Left without a start, so its line says the date is unknown and gives no time.
    ReportRun before;
    before.wrongAnswers = {3, 0, 0, 0};
    WrongAnswerChart chart({before, early, late});
    EXPECT_EQ(chart.accessibleName(), u"Ошибки по запускам"_s);
    // One line for each run in the order given, zeros included; the two runs of one day differ by
    // their time.
    EXPECT_EQ(
        chart.accessibleDescription(),
        u"дата неизвестна: сложение — 3, вычитание — 0, умножение — 0, деление — 0\n"
        u"4 декабря 2003 г., 16:00: сложение — 1, вычитание — 0, умножение — 2, деление — 0\n"
        u"4 декабря 2003 г., 18:30: сложение — 0, вычитание — 0, умножение — 0, деление — 5"_s);
    // Replacing the runs must renew the description too, and an empty chart says so in words.
    chart.setRuns({});
    EXPECT_EQ(chart.accessibleDescription(), u"В отчёте нет запусков"_s);
}

} // namespace
} // namespace cifernok
