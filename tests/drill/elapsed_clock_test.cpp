// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/elapsed_clock.h"
#include "platform/clock.h"
#include "platform/simulated_time.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// A drill's start on the steady clock; what it reads means nothing.
constexpr qint32 kDrillStart = 345678;

struct ElapsedCase
{
    qint32 e;
    QString text;
};

class ElapsedExamples : public ::testing::TestWithParam<ElapsedCase>
{
};

TEST_P(ElapsedExamples, ReadInWords)
{
    // The same offset is in both arguments, so the text may depend on their difference alone.
    EXPECT_EQ(elapsedTick(kDrillStart + GetParam().e, kDrillStart), GetParam().text);
}

// The cases fix the format: a leading space, no hours while they are zero, and no minutes while
// hours and minutes are both zero. A zero after a larger unit is written 00, other numbers without
// padding. For example, 7322 seconds are 2 hours, 2 minutes and 2 seconds.
INSTANTIATE_TEST_SUITE_P(
    Table, ElapsedExamples,
    ::testing::Values(ElapsedCase{0, u" 00 секунд"_s}, ElapsedCase{1, u" 1 секунду"_s},
                      ElapsedCase{2, u" 2 секунды"_s}, ElapsedCase{11, u" 11 секунд"_s},
                      ElapsedCase{21, u" 21 секунду"_s}, ElapsedCase{60, u" 1 минуту 00 секунд"_s},
                      ElapsedCase{754, u" 12 минут 34 секунды"_s},
                      ElapsedCase{3600, u" 1 час 00 минут 00 секунд"_s},
                      ElapsedCase{3605, u" 1 час 00 минут 5 секунд"_s},
                      ElapsedCase{7322, u" 2 часа 2 минуты 2 секунды"_s},
                      ElapsedCase{35999, u" 9 часов 59 минут 59 секунд"_s}));

// Russian agreement as a grammar book states it, independent of how the
// program finds the last digit.
QString agreeingForm(int x)
{
    const int last = x % 10;
    // The numbers from 11 to 14 take the form for many although they end in 1 to 4: 11 gives many,
    // 21 gives one and 22 gives few.
    const bool teen = x % 100 >= 11 && x % 100 <= 14;
    if (last == 1 && !teen)
        return u"one"_s;
    if (last >= 2 && last <= 4 && !teen)
        return u"few"_s;
    return u"many"_s;
}

TEST(UnitWord, AgreesWithEveryMinuteAndSecondCount)
{
    // Covers the whole range a minute or second count can have, 0 to 59.
    for (qint16 x = 0; x < 60; ++x)
        EXPECT_EQ(unitWord(x, u"one"_s, u"few"_s, u"many"_s), agreeingForm(x)) << x;
}

TEST(ElapsedText, MinutesAndSecondsHaveTheirOwnWords)
{
    EXPECT_EQ(elapsedText(0, 13, 14), u" 13 минут 14 секунд"_s);
    EXPECT_EQ(elapsedText(0, 41, 51), u" 41 минуту 51 секунду"_s);
    EXPECT_EQ(elapsedText(0, 22, 24), u" 22 минуты 24 секунды"_s);
}

TEST(ElapsedText, HourWordAgrees)
{
    const QString words[] = {u"час"_s,   u"часа"_s,  u"часа"_s,  u"часа"_s, u"часов"_s,
                             u"часов"_s, u"часов"_s, u"часов"_s, u"часов"_s};
    // Nine is the largest hour that is ever shown, since the drill ends at ten. The word for h
    // stands at index h - 1.
    for (qint16 h = 1; h <= 9; ++h) {
        EXPECT_EQ(elapsedText(h, 0, 0), u" %1 %2 00 минут 00 секунд"_s.arg(h).arg(words[h - 1]))
            << h;
    }
}

TEST(ElapsedTick, EndsAtTenHours)
{
    EXPECT_EQ(elapsedTick(kDrillStart + 35999, kDrillStart), u" 9 часов 59 минут 59 секунд"_s);
    // The end is everything from 36000 seconds on and not that one value, so a late tick still
    // ends the drill.
    EXPECT_EQ(elapsedTick(kDrillStart + 36000, kDrillStart), std::nullopt);
    EXPECT_EQ(elapsedTick(kDrillStart + 40000, kDrillStart), std::nullopt);
}

struct MidnightCase
{
    qint64 msAfterStart;
    QString text;
};

class DrillAtOneMinuteToMidnight : public ::testing::TestWithParam<MidnightCase>
{
};

TEST_P(DrillAtOneMinuteToMidnight, KeepsCounting)
{
    // The clock passes midnight during these cases. The start is taken as a steady reading, which
    // goes on rising where the time of day falls back to zero.
    SimulatedTime time(QDateTime(QDate(2003, 12, 5), QTime(23, 59)));
    const qint32 drillStart = steadyWholeSeconds(time);
    time.advance(GetParam().msAfterStart);
    EXPECT_EQ(elapsedTick(steadyWholeSeconds(time), drillStart), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, DrillAtOneMinuteToMidnight,
    ::testing::Values(MidnightCase{59'000, u" 59 секунд"_s},
                      // Half a second before midnight a minute is already read.
                      MidnightCase{59'600, u" 1 минуту 00 секунд"_s},
                      MidnightCase{60'000, u" 1 минуту 00 секунд"_s},
                      MidnightCase{120'000, u" 2 минуты 00 секунд"_s}));

TEST(ElapsedTick, DrillFromThreeInTheAfternoonEndsAtOneInTheMorning)
{
    SimulatedTime time(QDateTime(QDate(2003, 12, 5), QTime(15, 0)));
    const qint32 drillStart = steadyWholeSeconds(time);
    // Nine hours from 15:00 lead exactly to midnight, with 32400 seconds counted. The next 3599
    // make 35999, the last reading with a text, and one more second reaches the limit.
    time.advance(9 * 3'600'000);
    EXPECT_EQ(time.timeOfDay(), QTime(0, 0));
    EXPECT_EQ(elapsedTick(steadyWholeSeconds(time), drillStart), u" 9 часов 00 минут 00 секунд"_s);
    time.advance(3'599'000);
    EXPECT_EQ(elapsedTick(steadyWholeSeconds(time), drillStart), u" 9 часов 59 минут 59 секунд"_s);
    time.advance(1'000);
    EXPECT_EQ(elapsedTick(steadyWholeSeconds(time), drillStart), std::nullopt);
}

TEST(TimeOfDayDisplay, RussianSystemShowsTwentyFourHourClock)
{
    const SimulatedTime time(QDateTime(QDate(2003, 12, 5), QTime(14, 15, 5)));
    // The hour 14 must appear as it is, with no marker for morning or afternoon.
    EXPECT_EQ(timeOfDayDisplay(time), u"14:15:05"_s);
}

struct FormatCase
{
    QString format;
    QString withoutZone;
};

class TimeFormatWithoutZone : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(TimeFormatWithoutZone, LeavesTheClock)
{
    // The zone goes together with the brackets, comma or space that set it off, while a t inside
    // quotes is ordinary text and stays. If nothing is left, or the format was empty to begin
    // with, HH:mm:ss takes its place.
    EXPECT_EQ(timeFormatWithoutZone(GetParam().format), GetParam().withoutZone);
}

// Long formats that QLocale gives (ru, en, eu, sq, zh_HK, yue_HK, fr_CA), then
// a quoted t and a zone in the middle.
INSTANTIATE_TEST_SUITE_P(
    Locales, TimeFormatWithoutZone,
    ::testing::Values(FormatCase{u"HH:mm:ss t"_s, u"HH:mm:ss"_s},
                      FormatCase{u"h:mm:ss AP t"_s, u"h:mm:ss AP"_s},
                      FormatCase{u"HH:mm:ss (t)"_s, u"HH:mm:ss"_s},
                      FormatCase{u"h:mm:ss AP, t"_s, u"h:mm:ss AP"_s},
                      FormatCase{u"t APh:mm:ss"_s, u"APh:mm:ss"_s},
                      FormatCase{u"APh:mm:ss [t]"_s, u"APh:mm:ss"_s},
                      FormatCase{u"HH 'h' mm 'min' ss 's' t"_s, u"HH 'h' mm 'min' ss 's'"_s},
                      FormatCase{u"'at' HH:mm tttt ss"_s, u"'at' HH:mm ss"_s},
                      FormatCase{u"t"_s, u"HH:mm:ss"_s}, FormatCase{QString(), u"HH:mm:ss"_s}));

} // namespace
} // namespace cifernok
