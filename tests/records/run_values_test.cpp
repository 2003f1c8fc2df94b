// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/run_values.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// An edited report may repeat a fast-stage note in one run any number of
// times: the list keeps every one in order however long it grows, and a
// copy is a list of its own.
TEST(StageList, KeepsEveryStageInOrderBeyondTheFewItHoldsInPlace)
{
    for (const std::size_t count : {0U, 1U, 4U, 14U, 15U, 16U, 40U}) {
        StageList list;
        std::vector<Stage> expected;
        for (std::size_t i = 0; i < count; ++i) {
            const auto stage = Stage(int(i % 5) + 1);
            list.push_back(stage);
            expected.push_back(stage);
        }
        EXPECT_EQ(list.size(), count);
        EXPECT_EQ(list, expected) << count;
        EXPECT_EQ(std::vector<Stage>(list.begin(), list.end()), expected) << count;

        StageList copy = list;
        copy.push_back(Stage::AllSolved);
        EXPECT_EQ(list, expected) << count;
        expected.push_back(Stage::AllSolved);
        EXPECT_EQ(copy, expected) << count;
        StageList moved = std::move(copy);
        EXPECT_EQ(moved, expected) << count;
        copy = moved;
        EXPECT_EQ(copy, moved) << count;
    }
}

TEST(RunDate, ADayShowsAsTheProgramWritesItAndAnyOtherTextAsWritten)
{
    EXPECT_EQ(RunDate(QDate(2003, 12, 5)).text(), u"5 декабря 2003 г."_s);
    EXPECT_EQ(RunDate::read(u"5 декабря 2003 г."), RunDate(QDate(2003, 12, 5)));
    const RunDate zero = RunDate::read(u"05 декабря 2003 г.");
    EXPECT_EQ(zero.day(), QDate(2003, 12, 5));
    EXPECT_EQ(zero.text(), u"05 декабря 2003 г."_s);
    EXPECT_FALSE(zero == RunDate(QDate(2003, 12, 5)));
    EXPECT_TRUE(RunDate().text().isEmpty());
    EXPECT_FALSE(RunDate().day().isValid());
}

// The runs of a day share the text of its date: each copy outlives the
// others.
TEST(RunDate, CopiesOfAWrittenDateKeepItOnTheirOwn)
{
    std::vector<RunDate> dates;
    {
        const RunDate written = RunDate::read(u"вчера");
        dates.assign(3, written);
    }
    dates.erase(dates.begin());
    RunDate moved = std::move(dates.back());
    dates.pop_back();
    EXPECT_EQ(moved.text(), u"вчера"_s);
    EXPECT_EQ(dates.front().text(), u"вчера"_s);
    EXPECT_FALSE(dates.front().day().isValid());
    moved = RunDate(QDate(2004, 2, 29));
    EXPECT_EQ(moved.text(), u"29 февраля 2004 г."_s);
    EXPECT_EQ(dates.front(), RunDate::read(u"вчера"));
}

} // namespace
} // namespace cifernok
