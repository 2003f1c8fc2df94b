// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/report_summary.h"

#include "records_fixture.h"

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

QString run(int day, const QStringList& wrongLines)
{
    QString text = u"\r\nЗапуск программы  "_s + QString::number(day) +
                   u" декабря 2003 г. в 16:02:11\r\n\r\n"_s;
    for (const QString& line : wrongLines)
        text += line + u"\r\n"_s;
    return text + u"\r\nВыход из программы в 16:31:50\r\n\r\n"_s + QString(50, u'-') + u"\r\n"_s;
}

// Lines as the report window shows them.
const QString kPointMoved = u"123.456    + 78.9     2023.56        202.356"_s;
const QString kCarryLost = u"123.456    + 78.9     201.356        202.356"_s;
const QString kBorrowLost = u"52.3       - 7.8      54.5           44.5"_s;
const QString kNoAnswer = u"5.5        + 12.75    ответ не дан   18.25"_s;

// Two old runs full of misplaced points, then ten recent runs with one carry
// each, the newest also with an empty answer.
class ReportSummaryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QString text = run(1, {kPointMoved, kPointMoved, kPointMoved}) +
                       run(2, {kPointMoved, kPointMoved, kPointMoved});
        for (int day = 3; day < 12; ++day)
            text += run(day, {kCarryLost});
        text += run(12, {kBorrowLost, kNoAnswer});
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
    ASSERT_EQ(summary.recentRuns.size(), 2u);
    EXPECT_EQ(summary.recentRuns[0].kind, ErrorKind::CarryError);
    EXPECT_EQ(summary.recentRuns[0].count, 10);
    EXPECT_EQ(summary.recentRuns[1].kind, ErrorKind::NoAnswer);
    EXPECT_DOUBLE_EQ(summary.recentRuns[1].share, 1.0 / 11.0);
}

TEST_F(ReportSummaryTest, LatestExampleIsTheNewestOfItsKind)
{
    const WrongAnswerExample& carry = summary.allRuns[0].latest;
    EXPECT_EQ(carry.example, u"52,3 − 7,8"_s);
    EXPECT_EQ(carry.answer, u"54,5"_s);
    EXPECT_EQ(carry.right, u"44,5"_s);
    EXPECT_TRUE(carry.answered);
    EXPECT_EQ(summary.runs.runs.size(), 12u);
    EXPECT_EQ(summary.runs.runs.back().date, u"12 декабря 2003 г."_s);
}

TEST_F(ReportSummaryTest, AnEmptyAnswerIsToldAsNotGiven)
{
    const WrongAnswerExample& empty = summary.allRuns[2].latest;
    EXPECT_EQ(empty.example, u"5,5 + 12,75"_s);
    EXPECT_EQ(empty.answer, u"ответ не дан"_s);
    EXPECT_FALSE(empty.answered);
    EXPECT_EQ(empty.right, u"18,25"_s);
}

TEST(ReportSummary, EmptyReportHasNothingToRank)
{
    const ReportSummary summary = summarizeReport(u"\r\n");
    EXPECT_TRUE(summary.allRuns.empty());
    EXPECT_TRUE(summary.recentRuns.empty());
    EXPECT_TRUE(summary.runs.runs.empty());
}

} // namespace
} // namespace cifernok
