// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/report_summary.h"

#include "records/parent_notation.h"
#include "records/report_lines.h"
#include "records/report_tally.h"

#include "records_fixture.h"
#include "support/report_text.h"

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::decemberRun;

// Lines as the report window shows them.
const QString kPointMoved = u"123.456    + 78.9     2023.56        202.356"_s;
const QString kCarryLost = u"123.456    + 78.9     201.356        202.356"_s;
const QString kBorrowLost = u"52.3       - 7.8      54.5           44.5"_s;
const QString kCarryLostToo = u"12.5       + 9.7      21.2           22.2"_s;
const QString kNoAnswer = u"5.5        + 12.75    ответ не дан   18.25"_s;

// Two old runs full of misplaced points, then ten recent runs with one carry
// each, the newest also with an empty answer.
class ReportSummaryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QString text = decemberRun(1, {kPointMoved, kPointMoved, kPointMoved}) +
                       decemberRun(2, {kPointMoved, kPointMoved, kPointMoved});
        for (int day = 3; day < 12; ++day)
            text += decemberRun(day, {kCarryLost});
        text += decemberRun(12, {kCarryLostToo, kNoAnswer});
        summary = summarizeReport(text);
    }

    ReportSummary summary;
};

TEST_F(ReportSummaryTest, KindsOfAllRunsMostFrequentFirst)
{
    EXPECT_EQ(summary.wrongAnswers, 17);
    ASSERT_EQ(summary.allRuns.size(), 3u);
    EXPECT_EQ(summary.allRuns[0].kind, ErrorKind::CarryError);
    EXPECT_EQ(summary.allRuns[0].count, 10);
    EXPECT_DOUBLE_EQ(summary.allRuns[0].share, 10.0 / 17.0);
    EXPECT_EQ(summary.allRuns[1].kind, ErrorKind::MisplacedPoint);
    EXPECT_EQ(summary.allRuns[1].count, 6);
    EXPECT_EQ(summary.allRuns[2].kind, ErrorKind::NoAnswer);
}

TEST_F(ReportSummaryTest, RecentKindsCountOnlyTheLastTenRuns)
{
    ASSERT_TRUE(summary.recentRuns);
    ASSERT_EQ(summary.recentRuns->size(), 2u);
    EXPECT_EQ((*summary.recentRuns)[0].kind, ErrorKind::CarryError);
    EXPECT_EQ((*summary.recentRuns)[0].count, 10);
    EXPECT_EQ((*summary.recentRuns)[1].kind, ErrorKind::NoAnswer);
    EXPECT_DOUBLE_EQ((*summary.recentRuns)[1].share, 1.0 / 11.0);
}

TEST_F(ReportSummaryTest, LatestExampleIsTheNewestOfItsKind)
{
    const WrongAnswerExample& carry = summary.allRuns[0].examples.front();
    EXPECT_EQ(carry.example, u"12,5 + 9,7"_s);
    EXPECT_EQ(carry.answer, u"21,2"_s);
    EXPECT_EQ(carry.right, u"22,2"_s);
    EXPECT_TRUE(carry.answered);
    EXPECT_EQ(summary.runs.runs.size(), 12u);
    EXPECT_EQ(summary.runs.runs.back().date.text(), u"12 декабря 2003 г."_s);
}

TEST_F(ReportSummaryTest, AnEmptyAnswerIsToldAsNotGiven)
{
    const WrongAnswerExample& empty = summary.allRuns[2].examples.front();
    EXPECT_EQ(empty.example, u"5,5 + 12,75"_s);
    EXPECT_EQ(empty.answer, u"ответ не дан"_s);
    EXPECT_FALSE(empty.answered);
    EXPECT_EQ(empty.right, u"18,25"_s);
}

TEST_F(ReportSummaryTest, EveryExampleOfAKindIsKeptNewestFirst)
{
    for (const ErrorKindRow& row : summary.allRuns)
        EXPECT_EQ(qsizetype(row.examples.size()), row.count) << row.count;
    const ErrorKindRow& carry = summary.allRuns[0];
    EXPECT_EQ(carry.examples.front().example, u"12,5 + 9,7"_s);
    for (std::size_t i = 1; i < carry.examples.size(); ++i)
        EXPECT_EQ(carry.examples[i].example, u"123,456 + 78,9"_s);
    for (const ErrorKindRow& row : *summary.recentRuns)
        EXPECT_EQ(qsizetype(row.examples.size()), row.count);
    // No kind's advice depends on these examples.
    for (const WrongAnswerExample& example : carry.examples)
        EXPECT_TRUE(example.note.isEmpty());
}

// A borrow lost in subtraction is the carry's kind under the name and the
// advice of borrowing: a table mixing the operations has a row for each, and
// the carry's own row keeps the other operations' examples.
TEST(ReportSummary, ALostBorrowStandsInARowOfItsOwnWords)
{
    const ReportSummary summary =
        summarizeReport(decemberRun(1, {kCarryLost, kBorrowLost, kCarryLostToo}));
    ASSERT_EQ(summary.allRuns.size(), 2u);
    const ErrorKindRow& carry = summary.allRuns[0];
    const ErrorKindRow& borrow = summary.allRuns[1];
    EXPECT_EQ(carry.kind, ErrorKind::CarryError);
    EXPECT_EQ(carry.wording, std::nullopt);
    EXPECT_EQ(carry.count, 2);
    EXPECT_EQ(carry.percent, 67);
    EXPECT_EQ(borrow.kind, ErrorKind::CarryError);
    ASSERT_EQ(borrow.wording, Operation::Subtraction);
    EXPECT_EQ(QStringView(kindName(borrow.kind, *borrow.wording)), u"ошибка при заёме");
    EXPECT_EQ(borrow.count, 1);
    EXPECT_EQ(borrow.percent, 33);
    ASSERT_EQ(borrow.examples.size(), 1u);
    EXPECT_EQ(borrow.examples.front().example, u"52,3 − 7,8"_s);
    // The row's advice is the borrow's already.
    EXPECT_TRUE(borrow.examples.front().note.isEmpty());
    for (const WrongAnswerExample& example : carry.examples)
        EXPECT_FALSE(example.example.contains(u'−'));
}

// Which way a point went is the example's own note; a point moved where the
// way is not known, and every other kind, say it in the advice alone.
TEST(ReportSummary, AMisplacedPointsWayStandsBesideItsExample)
{
    const ReportSummary summary = summarizeReport(
        decemberRun(1, {u"1.5        * 2.5      37.5           3.75"_s, kPointMoved}));
    ASSERT_EQ(summary.allRuns.size(), 1u);
    const ErrorKindRow& point = summary.allRuns.front();
    ASSERT_EQ(point.kind, ErrorKind::MisplacedPoint);
    ASSERT_EQ(point.examples.size(), 2u);
    const WrongAnswerExample& product = point.examples[1];
    EXPECT_EQ(product.example, u"1,5 × 2,5"_s);
    EXPECT_EQ(product.note, QString::fromUtf16(adviceFor(
                                {ErrorKind::MisplacedPoint, PointShift::CountedAsInAddition})));
    EXPECT_NE(product.note, QString::fromUtf16(errorKindInfo(ErrorKind::MisplacedPoint).advice));
}

// Only the examples of the newest ten runs stand in the second table.
TEST(ReportSummary, TheRecentTableHoldsOnlyTheRecentExamples)
{
    QString text = decemberRun(1, {kPointMoved});
    for (int day = 2; day <= 11; ++day)
        text += decemberRun(day, {u"123.456    + 78.9     20235.6        202.356"_s});
    const ReportSummary summary = summarizeReport(text);
    ASSERT_TRUE(summary.recentRuns);
    ASSERT_EQ(summary.recentRuns->size(), 1u);
    const ErrorKindRow& recent = summary.recentRuns->front();
    EXPECT_EQ(recent.count, 10);
    ASSERT_EQ(recent.examples.size(), 10u);
    for (const WrongAnswerExample& example : recent.examples)
        EXPECT_EQ(example.answer, u"20235,6"_s);
    ASSERT_EQ(summary.allRuns.front().examples.size(), 11u);
    EXPECT_EQ(summary.allRuns.front().examples.back().answer, u"2023,56"_s);
}

// The second table would repeat the first until there are more runs than it
// looks at.
TEST(ReportSummary, TheRecentTableNeedsMoreRunsThanItLooksAt)
{
    const struct
    {
        int runs;
        bool recent;
    } cases[] = {{0, false}, {1, false}, {10, false}, {11, true}, {25, true}};
    for (const auto& c : cases) {
        QString text;
        for (int day = 1; day <= c.runs; ++day)
            text += decemberRun(day, {kCarryLost});
        const ReportSummary summary = summarizeReport(text);
        EXPECT_EQ(summary.recentRuns.has_value(), c.recent) << c.runs;
    }
}

TEST(ReportSummary, WholePercentsAddUpToAHundred)
{
    const struct
    {
        const char* name;
        std::vector<qsizetype> counts;
        std::vector<qsizetype> percents;
    } cases[] = {
        {"thirds", {1, 1, 1}, {33, 33, 34}},
        {"two thirds", {2, 1}, {67, 33}},
        {"exact", {1, 1, 2}, {25, 25, 50}},
        {"sevenths", {1, 1, 1, 1, 1, 1, 1}, {14, 14, 14, 14, 14, 15, 15}},
        {"largest remainder wins", {10, 6, 1}, {59, 35, 6}},
        {"one kind", {17}, {100}},
        {"tiny share", {999, 1}, {100, 0}},
        {"none", {}, {}},
        {"all zero", {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        const std::vector<qsizetype> percents = wholePercents(c.counts);
        EXPECT_EQ(percents, c.percents) << c.name;
    }
}

TEST_F(ReportSummaryTest, TheSharesOfATableAddUpToAHundred)
{
    for (const auto* rows : {&summary.allRuns, &*summary.recentRuns}) {
        qsizetype total = 0;
        for (const ErrorKindRow& row : *rows)
            total += row.percent;
        EXPECT_EQ(total, 100);
    }
    // 10, 6 and 1 of 17: 58.8, 35.3 and 5.9.
    EXPECT_EQ(summary.allRuns[0].percent, 59);
    EXPECT_EQ(summary.allRuns[1].percent, 35);
    EXPECT_EQ(summary.allRuns[2].percent, 6);
}

// Every column's smaller digit taken from the larger.
const QString kNoBorrow = u"52.3       - 7.8      55.5           44.5"_s;

QString practiceLine(const char16_t* kinds)
{
    return u"Работа над ошибками: "_s + QString::fromUtf16(kinds) + u" в 16:02:12"_s;
}
const QString kPracticeSolved = u"Работа над ошибками выполнена в 16:06:00"_s;

// The practice sheets' wrong answers stay out of the tables of the four
// sheets, and are counted in a table of their own.
TEST(ReportSummary, PracticeAnswersAreCountedApart)
{
    const QString text = decemberRun(1, {kCarryLost}) +
                         decemberRun(2, {practiceLine(u"ошибка при переносе"), kCarryLost,
                                         kCarryLost, kPointMoved, kPracticeSolved, kNoAnswer}) +
                         decemberRun(3, {practiceLine(u"ошибка при переносе"), kCarryLost});
    const ReportSummary summary = summarizeReport(text);
    EXPECT_EQ(summary.wrongAnswers, 2);
    ASSERT_EQ(summary.allRuns.size(), 2u);
    EXPECT_EQ(summary.allRuns[0].count, 1);
    EXPECT_EQ(summary.allRuns[1].count, 1);

    const PracticeSummary& practice = summary.practice;
    EXPECT_EQ(practice.sheets, 2);
    EXPECT_EQ(practice.solved, 1);
    EXPECT_EQ(practice.wrongAnswers, 4);
    ASSERT_EQ(practice.kinds.size(), 2u);
    EXPECT_EQ(practice.kinds[0].kind, ErrorKind::CarryError);
    EXPECT_EQ(practice.kinds[0].count, 3);
    EXPECT_EQ(practice.kinds[0].percent, 75);
    EXPECT_EQ(practice.kinds[0].examples.size(), 3u);
    EXPECT_EQ(practice.kinds[1].kind, ErrorKind::MisplacedPoint);
    EXPECT_EQ(practice.kinds[1].examples.front().answer, u"2023,56"_s);
}

// The teacher's assignment's wrong answers are neither the four sheets' nor
// the practice's.
TEST(ReportSummary, AssignmentAnswersAreCountedWithNeitherTable)
{
    const QString text =
        decemberRun(1, {u"Задание учителя: ошибка при переносе в 16:02:12"_s, kCarryLost,
                        kCarryLost, u"Задание учителя выполнено в 16:06:00"_s, kNoAnswer});
    const ReportSummary summary = summarizeReport(text);
    EXPECT_EQ(summary.wrongAnswers, 1);
    ASSERT_EQ(summary.allRuns.size(), 1u);
    EXPECT_EQ(summary.allRuns[0].kind, ErrorKind::NoAnswer);
    EXPECT_EQ(summary.practice.wrongAnswers, 0);
    EXPECT_TRUE(summary.practice.kinds.empty());
    EXPECT_EQ(summary.runs.unparsedLines, 0);
    ASSERT_EQ(summary.runs.runs.size(), 1u);
    ASSERT_TRUE(summary.runs.runs[0].assignment.has_value());
    EXPECT_EQ(summary.runs.runs[0].assignment->wrongAnswers, 2);
}

// Before and since the first practice of each kind, per start, on the four
// sheets alone: a kind practised later has more starts before it. A kind
// the report shows first on the subtraction sheet counts only the starts
// that got that far.
TEST(ReportSummary, TheStartsBeforeTheFirstPracticeAndSinceStandSideBySide)
{
    const QString beforeAnyStart = kCarryLost + u"\r\n"_s;
    const QString text = beforeAnyStart + decemberRun(1, {kCarryLost, kCarryLost, kCarryLost}) +
                         decemberRun(2, {kCarryLost, kCarryLost, kNoBorrow}) +
                         decemberRun(3, {practiceLine(u"ошибка при переносе"), kCarryLost,
                                         kCarryLost, kPracticeSolved, kCarryLost}) +
                         decemberRun(4, {}) +
                         decemberRun(5, {practiceLine(u"вычитание без заёма, ошибка при переносе"),
                                         kPracticeSolved}) +
                         decemberRun(6, {kCarryLost, kNoBorrow});
    const ReportSummary summary = summarizeReport(text);
    ASSERT_EQ(summary.practice.effects.size(), 2u);

    const PracticeEffect& carry = summary.practice.effects[0];
    EXPECT_EQ(carry.kind, ErrorKind::CarryError);
    EXPECT_EQ(carry.startsBefore, 2);
    EXPECT_EQ(carry.wrongBefore, 5) << "the answer before any start is of no start";
    EXPECT_EQ(carry.startsSince, 4);
    EXPECT_EQ(carry.wrongSince, 2) << "the practice sheet's own two are not counted";

    const PracticeEffect& borrow = summary.practice.effects[1];
    EXPECT_EQ(borrow.kind, ErrorKind::SubtractionWithoutBorrowing);
    EXPECT_EQ(borrow.startsBefore, 1) << "of the four starts before, only one got to subtraction";
    EXPECT_EQ(borrow.wrongBefore, 1);
    EXPECT_EQ(borrow.startsSince, 1) << "the practice's own start ended on the addition sheet";
    EXPECT_EQ(borrow.wrongSince, 1);
}

TEST(ReportSummary, EmptyReportHasNothingToRank)
{
    const ReportSummary summary = summarizeReport(u"\r\n");
    EXPECT_TRUE(summary.allRuns.empty());
    EXPECT_FALSE(summary.recentRuns);
    EXPECT_TRUE(summary.runs.runs.empty());
    EXPECT_EQ(summary.practice.sheets, 0);
    EXPECT_TRUE(summary.practice.effects.empty());
}

// A summary as a text to compare: its runs, its tables and some examples of
// every row, which are read from where the summary keeps them.
QString described(const ReportSummary& summary)
{
    QString text;
    for (const ReportRun& run : summary.runs.runs) {
        text += run.date.text() + u' ' + run.startTime.text() + u' ' + run.exitTime.text() + u' ' +
                QString::number(wrongAnswerTotal(run)) + u' ' +
                QString::number(run.practice ? run.practice->wrongAnswers : -1) + u'\n';
    }
    text += QString::number(summary.runs.unparsedLines) + u' ' +
            QString::number(summary.runs.notices.size()) + u'\n';
    const auto table = [&](const std::vector<ErrorKindRow>& rows) {
        for (const ErrorKindRow& row : rows) {
            text += QString::number(int(row.kind)) + u' ' + QString::number(row.count) + u' ' +
                    QString::number(row.percent) + u'\n';
            for (std::size_t i = 0; i < row.examples.size(); i += 997) {
                const WrongAnswerExample example = row.examples[i];
                text += example.example + u'=' + example.answer + u'/' + example.right + u' ' +
                        example.note + u'\n';
            }
            text += row.examples.back().example + u'\n';
        }
    };
    table(summary.allRuns);
    table(summary.recentRuns.value_or(std::vector<ErrorKindRow>{}));
    table(summary.practice.kinds);
    return text;
}

// Of a report of many runs, what one pass of the runs' reading counts.
struct OnePass
{
    ReportRuns runs;
    std::array<qsizetype, kErrorKindCount> sheets{};
    std::array<qsizetype, kErrorKindCount> practice{};
    std::array<QString, kErrorKindCount> newest; // answer of the newest of each kind
};

OnePass onePass(const QString& text)
{
    OnePass pass;
    pass.runs = readReportRuns(
        text,
        [&](qsizetype, const WrongAnswerReading& row) {
            const auto kind = std::size_t(row.diagnosis().kind);
            ++pass.sheets[kind];
            pass.newest[kind] = row.texts().answer.toString();
        },
        [&](qsizetype, const WrongAnswerReading& row) {
            ++pass.practice[std::size_t(row.diagnosis().kind)];
        });
    return pass;
}

// A text far larger than is read at once is read in segments side by side,
// each from a run's end on: what follows a run's end (answers before any
// start, a password notice, a practice record whose kinds break off at the
// run's end) reads as in one pass.
TEST(ReportSummary, ALargeTextReadInSegmentsCountsAsOnePass)
{
    const QString dashes = QString(50, u'-') + u"\r\n"_s;
    QString text;
    for (int day = 1; text.size() < 6 * (qsizetype(1) << 20); day = day % 28 + 1) {
        text += decemberRun(day, {kPointMoved, practiceLine(u"ошибка при переносе"), kCarryLost,
                                  kPracticeSolved, kCarryLostToo});
        if (day % 3 == 0) {
            text += kCarryLost + u"\r\nПароль доступа задан заново в 16:00:00\r\n"_s + kNoAnswer +
                    u"\r\nРабота над ошибками: ошибка при переносе,\r\n"_s + dashes;
        }
    }
    const ReportSummary summary = summarizeReport(text);
    const OnePass pass = onePass(text);

    ASSERT_EQ(summary.runs.runs.size(), pass.runs.runs.size());
    EXPECT_EQ(summary.runs.unparsedLines, pass.runs.unparsedLines);
    ASSERT_EQ(summary.runs.notices.size(), pass.runs.notices.size());
    for (std::size_t i = 0; i < pass.runs.notices.size(); ++i)
        EXPECT_EQ(summary.runs.notices[i].nextRun, pass.runs.notices[i].nextRun) << i;
    for (std::size_t i = 0; i < pass.runs.runs.size(); ++i) {
        const ReportRun& read = summary.runs.runs[i];
        const ReportRun& expected = pass.runs.runs[i];
        ASSERT_EQ(read.date.text() + read.startTime.text() + read.exitTime.text(),
                  expected.date.text() + expected.startTime.text() + expected.exitTime.text())
            << i;
        ASSERT_EQ(read.wrongAnswers, expected.wrongAnswers) << i;
        ASSERT_EQ(read.practice.has_value(), expected.practice.has_value()) << i;
        if (read.practice) {
            ASSERT_EQ(read.practice->wrongAnswers, expected.practice->wrongAnswers) << i;
        }
    }
    for (const ErrorKindRow& row : summary.allRuns) {
        EXPECT_EQ(row.count, pass.sheets[std::size_t(row.kind)]);
        EXPECT_EQ(row.examples.front().answer, parentAnswer(pass.newest[std::size_t(row.kind)]));
    }
    for (const ErrorKindRow& row : summary.practice.kinds)
        EXPECT_EQ(row.count, pass.practice[std::size_t(row.kind)]);
    EXPECT_GT(summary.runs.unparsedLines, 0) << "the broken-off practice records";
}

// A task among many tallies its report on its own thread: the parts read one
// after the other count as those judged side by side, each wrong answer of
// its run.
TEST(ReportTally, OnTheCallingThreadCountsAsOnTheSharedPool)
{
    QString text;
    for (int day = 1; text.size() < 2 * (qsizetype(1) << 20); day = day % 28 + 1) {
        text += decemberRun(day, {kPointMoved, practiceLine(u"ошибка при переносе"), kCarryLost,
                                  kPracticeSolved, kBorrowLost});
        text += day % 5 == 0 ? kNoAnswer + u"\r\n"_s : QString();
    }
    const ReportTally pooled = tallyReport(text);
    const ReportTally own = tallyReport(text, TallyThreads::CallingThread);
    ASSERT_EQ(own.runs.runs.size(), pooled.runs.runs.size());
    EXPECT_EQ(own.runs.unparsedLines, pooled.runs.unparsedLines);
    EXPECT_EQ(own.firstLines, pooled.firstLines);
    ASSERT_EQ(own.lines.size(), pooled.lines.size());
    for (std::size_t i = 0; i < own.lines.size(); ++i) {
        ASSERT_EQ(own.lines[i].start, pooled.lines[i].start) << i;
        ASSERT_EQ(own.lines[i].kind, pooled.lines[i].kind) << i;
        ASSERT_EQ(own.lines[i].practice, pooled.lines[i].practice) << i;
    }
    // Each run's lines stand in its text, from its start record on.
    for (std::size_t run = 1; run < own.runs.runs.size(); ++run) {
        const auto [first, last] = own.linesOf(run, run + 1);
        for (std::size_t i = first; i < last; ++i) {
            ASSERT_EQ(text.lastIndexOf(u"Запуск программы"_s, qsizetype(own.lines[i].start)),
                      text.lastIndexOf(u"Запуск программы"_s, qsizetype(own.lines[first].start)))
                << run;
        }
    }
}

class ReportSummaryOfLines : public RecordsTest
{
};

// Read a part at a time, the report's lines give what their whole text does:
// runs, practice sheets split at their commas, lines longer than a part.
TEST_F(ReportSummaryOfLines, IsTheSummaryOfTheirWholeText)
{
    constexpr qsizetype kPart = qsizetype(1) << 20;
    QString text = u"Пароль доступа задан заново в 16:00:00\r\n"_s + kCarryLost + u"\r\n"_s;
    for (int day = 1; text.size() < 3 * kPart; day = day % 28 + 1) {
        text += decemberRun(day, {kPointMoved, kCarryLost,
                                  practiceLine(u"ошибка при переносе, вычитание без заёма"),
                                  kBorrowLost, kPracticeSolved, u"  "_s + kNoAnswer});
    }
    text += QString(kPart + kPart / 2, u'7') + u"\r\n"_s + decemberRun(3, {kNoBorrow, kCarryLost});
    writeBytes(reportPath(), toWindows1251(text));

    const auto lines = std::make_shared<const ReportLines>(ReportLines::read(reportPath()));
    const ReportSummary fromLines = summarizeReport(lines);
    const ReportSummary fromText = summarizeReport(lines->wholeText());
    EXPECT_GT(fromLines.wrongAnswers, 10000);
    EXPECT_EQ(fromLines.practice.wrongAnswers, fromText.practice.wrongAnswers);
    EXPECT_EQ(described(fromLines), described(fromText));
}

// A tally of some days' runs reads every run as the whole tally does, and
// keeps, diagnosed alike, the wrong answers of those days' runs alone: of
// the others only their runs' counts.
TEST_F(ReportSummaryOfLines, ATallyOfSomeDaysKeepsOnlyTheirWrongAnswers)
{
    // Undated lines first, then runs of every day, parts and parts of them.
    QString text = kCarryLost + u"\r\n"_s;
    for (int day = 1; text.size() < qsizetype(1) << 19; day = day % 28 + 1) {
        text += decemberRun(day, {kPointMoved, practiceLine(u"ошибка при переносе"), kCarryLost,
                                  kPracticeSolved, kBorrowLost, u"  "_s + kNoAnswer});
    }
    writeBytes(reportPath(), toWindows1251(text));
    const ReportLines lines = ReportLines::read(reportPath());
    const QDate first(2003, 12, 10);
    const QDate last(2003, 12, 20);

    const ReportTally whole = tallyReport(lines);
    const ReportTally within = tallyReportWithin(lines, first, last);
    ASSERT_EQ(within.runs.runs.size(), whole.runs.runs.size());
    ASSERT_EQ(within.firstLines.size(), whole.firstLines.size());
    std::size_t keptRuns = 0;
    for (std::size_t run = 0; run < whole.runs.runs.size(); ++run) {
        const ReportRun& read = whole.runs.runs[run];
        EXPECT_EQ(within.runs.runs[run].wrongAnswers, read.wrongAnswers) << run;
        const QDate day = read.started ? read.date.day() : QDate();
        const bool kept = day.isValid() && day >= first && day <= last;
        keptRuns += kept ? 1 : 0;
        const auto [wholeFirst, wholeLast] = whole.linesOf(run, run + 1);
        const auto [keptFirst, keptLast] = within.linesOf(run, run + 1);
        ASSERT_EQ(keptLast - keptFirst, kept ? wholeLast - wholeFirst : 0) << run;
        for (std::size_t i = 0; kept && i < wholeLast - wholeFirst; ++i) {
            const WrongAnswerLine& a = whole.lines[wholeFirst + i];
            const WrongAnswerLine& b = within.lines[keptFirst + i];
            EXPECT_EQ(b.start, a.start) << run;
            EXPECT_EQ(b.kind, a.kind) << run;
            EXPECT_EQ(b.shift, a.shift) << run;
            EXPECT_EQ(b.practice, a.practice) << run;
        }
    }
    EXPECT_GT(keptRuns, 0u);
    EXPECT_LT(keptRuns, whole.runs.runs.size());
}

// The examples are read again from the report's lines when they are shown:
// a report cut short since then shows them blank, and nothing fails.
TEST_F(ReportSummaryOfLines, AReportCutShortSinceLeavesItsExamplesBlank)
{
    writeBytes(reportPath(), toWindows1251(decemberRun(1, {kPointMoved, kCarryLost})));
    const auto lines = std::make_shared<const ReportLines>(ReportLines::read(reportPath()));
    const ReportSummary summary = summarizeReport(lines);
    ASSERT_EQ(summary.allRuns.size(), 2u);
    EXPECT_EQ(summary.allRuns[0].examples.front().answer, u"2023,56"_s);

    QFile(reportPath()).resize(0);
    for (const ErrorKindRow& row : summary.allRuns)
        EXPECT_TRUE(row.examples.front().answer.trimmed().isEmpty());
}

} // namespace
} // namespace cifernok
