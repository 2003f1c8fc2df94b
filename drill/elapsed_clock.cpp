// SPDX-License-Identifier: GPL-3.0-or-later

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

bool isBlank(QChar c)
{
    return c.isSpace();
}

bool isSeparator(QChar c)
{
    return c.isSpace() || c == u',';
}

void chopWhile(QString& text, bool (*matches)(QChar))
{
    while (!text.isEmpty() && matches(text.back()))
        text.chop(1);
}

void dropLeadingWhile(QString& text, bool (*matches)(QChar))
{
    qsizetype count = 0;
    while (count < text.size() && matches(text.at(count)))
        ++count;
    text.remove(0, count);
}

// The texts between the zone fields of a time format, one more than there
// are fields: a field is a run of t outside quotes, and a quoted t is text.
QStringList textsAroundZones(QStringView format)
{
    QStringList texts(1);
    bool quoted = false;
    bool inZone = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        const bool zone = !quoted && c == u't';
        if (zone && !inZone)
            texts.append(QString());
        else if (!zone)
            texts.back().append(c);
        inZone = zone;
    }
    return texts;
}

// Takes a zone field out from between the text before it and the text after
// it: "(t)" and "[t]" hold the zone alone and go with it; blanks and a comma
// before it only joined it on; one blank joins what is left on both sides.
void cutZone(QString& before, QString& after)
{
    chopWhile(before, isBlank);
    const bool enclosed = !before.isEmpty() && !after.isEmpty() &&
                          ((before.back() == u'(' && after.front() == u')') ||
                           (before.back() == u'[' && after.front() == u']'));
    if (enclosed) {
        before.chop(1);
        after.remove(0, 1);
    }
    chopWhile(before, isSeparator);
    // A comma after the zone is dropped only when nothing stands before it.
    dropLeadingWhile(after, before.isEmpty() ? isSeparator : isBlank);
    if (!before.isEmpty() && !after.isEmpty())
        after.prepend(u' ');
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
    const qint32 e = now - drillStart;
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
    const QStringList texts = textsAroundZones(format);
    QString out = texts.front();
    for (qsizetype i = 1; i < texts.size(); ++i) {
        QString after = texts.at(i);
        cutZone(out, after);
        out += after;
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
