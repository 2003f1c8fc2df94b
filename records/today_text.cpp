#include "today_text.h"

#include "engine/number_text.h"

#include <array>

namespace cifernok {

namespace {

constexpr std::array<const char16_t*, 12> kMonthNames = {
    u"января", u"февраля", u"марта",    u"апреля",  u"мая",    u"июня",
    u"июля",   u"августа", u"сентября", u"октября", u"ноября", u"декабря",
};

} // namespace

QString todayText(const Clock& clock)
{
    const QDate today = clock.today();
    if (!today.isValid())
        return {};
    return plainForm(today.day()) + u' ' + QString::fromUtf16(kMonthNames[today.month() - 1]) +
           u' ' + QString::number(today.year()).rightJustified(4, u'0') + QStringLiteral(" г.");
}

} // namespace cifernok
