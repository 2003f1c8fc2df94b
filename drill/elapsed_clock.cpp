#include "elapsed_clock.h"

#include "engine/number_text.h"
#include "platform/clock.h"

#include <QLocale>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {

namespace {

// The counts are 16-bit numbers; an hour count whose seconds leave that range ends
// the drill after ten hours.
bool fitsIn16Bits(int value)
{
    return value >= std::numeric_limits<qint16>::min() &&
           value <= std::numeric_limits<qint16>::max();
}

bool isSeparator(QChar c)
{
    return c.isSpace() || c == u',';
}

} // namespace

QString unitWord(qint16 x, const QString& one, const QString& few, const QString& many)
{
    const QChar last = plainForm(x).back();
    const bool teen = x > 10 && x < 21;
    if (last == u'1')
        return teen ? many : one;
    if (u"234"_s.contains(last))
        return teen ? many : few;
    return many;
}

QString elapsedText(qint16 h, qint16 m, qint16 s)
{
    static const QString filler = u" 00"_s;
    const QString hours = plainForm(h) + u' ' + unitWord(h, u"час"_s, u"часа"_s, u"часов"_s);
    const QString minuteWord = unitWord(m, u"минуту"_s, u"минуты"_s, u"минут"_s);
    const QString seconds = (s == 0 ? filler : plainForm(s)) + u' ' +
                            unitWord(s, u"секунду"_s, u"секунды"_s, u"секунд"_s);
    if (m != 0) {
        const QString minutes = plainForm(m) + u' ' + minuteWord;
        return h != 0 ? hours + minutes + seconds : minutes + seconds;
    }
    return h != 0 ? hours + filler + u' ' + minuteWord + seconds : seconds;
}

std::optional<QString> elapsedTick(qint32 now, qint32 drillStart)
{
    const qint32 e = secondsBetween(drillStart, now);
    const auto h = static_cast<qint16>(std::floor(e / 3600.0));
    if (!fitsIn16Bits(h * 3600))
        return std::nullopt;
    const qint32 rest = e - h * 3600;
    const auto m = static_cast<qint16>(std::floor(rest / 60.0));
    const auto s = static_cast<qint16>(rest - m * 60);
    return elapsedText(h, m, s);
}

QString timeFormatWithoutZone(QStringView format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) == u'\'')
            quoted = !quoted;
        if (quoted || format.at(i) != u't') {
            out.append(format.at(i));
            continue;
        }
        qsizetype end = i;
        while (end < format.size() && format.at(end) == u't')
            ++end;
        while (!out.isEmpty() && out.back().isSpace())
            out.chop(1);
        // "(t)" and "[t]" hold the zone alone; ", t" only joins it on.
        if (!out.isEmpty() && end < format.size() &&
            ((out.back() == u'(' && format.at(end) == u')') ||
             (out.back() == u'[' && format.at(end) == u']'))) {
            out.chop(1);
            ++end;
        }
        while (!out.isEmpty() && isSeparator(out.back()))
            out.chop(1);
        while (end < format.size() &&
               (format.at(end).isSpace() || (out.isEmpty() && format.at(end) == u',')))
            ++end;
        if (!out.isEmpty() && end < format.size())
            out.append(u' ');
        i = end - 1;
    }
    return out.isEmpty() ? u"HH:mm:ss"_s : out;
}

QString timeOfDayDisplay(const Clock& clock)
{
    return timeOfDayDisplay(clock.timeOfDay());
}

QString timeOfDayDisplay(QTime time)
{
    const QLocale locale = QLocale::system();
    return locale.toString(time, timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

} // namespace cifernok
