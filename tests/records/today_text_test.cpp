// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/today_text.h"

#include "records_fixture.h"

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

struct DateCase
{
    QDate date;
    QString text;
};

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
    EXPECT_EQ(todayText(clock), GetParam().text);
}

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

} // namespace
} // namespace cifernok
