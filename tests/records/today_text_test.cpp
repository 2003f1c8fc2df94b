// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/today_text.h"

#include "records_fixture.h"

#include "support/case_names.h"

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// Has no name member, so the shared printer for named cases does not accept it. That is why it
// needs the overload below, and why its suite is instantiated without byName.
struct DateCase
{
    QDate date;
    // Includes the one leading blank that todayText puts before the day.
    QString text;
};

// GoogleTest finds this by argument-dependent lookup. It shows a case as its ISO date, such as
// 2003-12-05, instead of the bytes of the struct.
void PrintTo(const DateCase& c, std::ostream* out)
{
    *out << c.date.toString(Qt::ISODate).toStdString();
}

class TodayText : public testing::TestWithParam<DateCase>
{
};

TEST_P(TodayText, DayMonthInTheGenitiveAndYear)
{
    // Late in the evening, so the day comes from the date and not the time.
    const SimulatedTime clock(QDateTime(GetParam().date, QTime(23, 59, 59)));
    // One literal holds both directions: the text written for the clock's day must equal it, and
    // the recognizer must accept it.
    EXPECT_EQ(todayText(clock), GetParam().text);
    EXPECT_TRUE(isTodayText(GetParam().text));
}

// All twelve months are here, since each has its own genitive form. Days of one and of two digits
// both take a single leading blank, so the blank is not padding to a fixed width. With no name
// generator given, GoogleTest names the cases by index.
INSTANTIATE_TEST_SUITE_P(Dates, TodayText,
                         testing::Values(DateCase{QDate(2003, 12, 5), u" 5 декабря 2003 г."_s},
                                         DateCase{QDate(2004, 2, 23), u" 23 февраля 2004 г."_s},
                                         DateCase{QDate(2004, 1, 31), u" 31 января 2004 г."_s},
                                         DateCase{QDate(2004, 3, 1), u" 1 марта 2004 г."_s},
                                         DateCase{QDate(2004, 4, 10), u" 10 апреля 2004 г."_s},
                                         DateCase{QDate(2004, 5, 9), u" 9 мая 2004 г."_s},
                                         DateCase{QDate(2004, 6, 12), u" 12 июня 2004 г."_s},
                                         DateCase{QDate(2004, 7, 4), u" 4 июля 2004 г."_s},
                                         DateCase{QDate(2004, 8, 15), u" 15 августа 2004 г."_s},
                                         DateCase{QDate(2004, 9, 1), u" 1 сентября 2004 г."_s},
                                         DateCase{QDate(2004, 10, 20), u" 20 октября 2004 г."_s},
                                         DateCase{QDate(2004, 11, 7), u" 7 ноября 2004 г."_s},
                                         DateCase{QDate(2004, 12, 31), u" 31 декабря 2004 г."_s}));

// Texts that name a day but are not as todayText writes it.
struct NoTodayText
{
    const char* name;
    const char16_t* text;
};

class NotATodayText : public testing::TestWithParam<NoTodayText>
{
};

TEST_P(NotATodayText, IsNoneEvenWhereItNamesADay)
{
    // The view is measured up to the literal's terminating null, so the empty case gives a view of
    // length zero.
    EXPECT_FALSE(isTodayText(QStringView(GetParam().text)));
}

// Apart from the empty text, the impossible day and the PDF header, each text is the accepted one
// for 5 December 2003 with a single departure, such as a blank more or less, a sign before the day
// or a missing stop. Recognition therefore has to be exact: trimming or tolerant number parsing
// would let some of these through.
INSTANTIATE_TEST_SUITE_P(Texts, NotATodayText,
                         testing::Values(NoTodayText{"Empty", u""},
                                         NoTodayText{"WithoutTheLeadingBlank",
                                                     u"5 декабря 2003 г."},
                                         NoTodayText{"TwoLeadingBlanks", u"  5 декабря 2003 г."},
                                         NoTodayText{"TrailingBlank", u" 5 декабря 2003 г. "},
                                         NoTodayText{"TwoBlanksInside", u" 5  декабря 2003 г."},
                                         NoTodayText{"DayWithAZero", u" 05 декабря 2003 г."},
                                         NoTodayText{"PlusDay", u" +5 декабря 2003 г."},
                                         NoTodayText{"NoSuchDay", u" 31 февраля 2003 г."},
                                         NoTodayText{"Nominative", u" 5 декабрь 2003 г."},
                                         NoTodayText{"CapitalMonth", u" 5 Декабря 2003 г."},
                                         NoTodayText{"ShortYear", u" 5 декабря 203 г."},
                                         NoTodayText{"WithoutTheStop", u" 5 декабря 2003 г"},
                                         NoTodayText{"Tab", u" 5\tдекабря 2003 г."},
                                         NoTodayText{"PdfHeader", u"%PDF-1.4"}),
                         test::byName);

// A start record's date is read without taking it apart only where it is
// exactly as dateText writes it; anything else is left to readTodayText.
TEST(WrittenDate, IsReadOnlyAsDateTextWritesIt)
{
    // Years 5 and 999 check that the round trip also holds below year 1000, and 29 February needs
    // a leap year. Trimming takes off any blank around what dateText gives.
    for (const QDate date : {QDate(2003, 12, 5), QDate(2004, 2, 29), QDate(5, 1, 1),
                             QDate(999, 10, 31), QDate(9999, 12, 31)})
        EXPECT_EQ(readWrittenDate(dateText(date).trimmed()), date) << dateText(date).toStdString();
    // The calendar counts as well as the shape: 29 February fails for 2003 though it passes for
    // 2004 above, and 0000 fails as QDate has no year 0. The lone 5 ends right after the day,
    // where the reader must stop without a match.
    for (const char16_t* text :
         {u"", u"05 декабря 2003 г.", u"5  декабря 2003 г.", u"+5 декабря 2003 г.",
          u"5 декабрь 2003 г.", u"5 декабря 203 г.", u"5 декабря 2003 г", u"5 декабря 2003 г. ",
          u"5\tдекабря 2003 г.", u"5 декабря 0000 г.", u"5 декабря 12003 г.", u"31 февраля 2003 г.",
          u"29 февраля 2003 г.", u"123 декабря 2003 г.", u"5"})
        EXPECT_EQ(readWrittenDate(QStringView(text)), std::nullopt)
            << QString::fromUtf16(text).toStdString();
}

} // namespace
} // namespace cifernok
