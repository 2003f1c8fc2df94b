// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_values.h"

#include "report_format.h"
#include "today_text.h"

#include <QAtomicInt>
#include <utility>

namespace cifernok {

// Packs a run's time, date and stages into a few bytes and turns them back into text or values.
// RunDate and StageList share one scheme: with the lowest bit of m_bits set the value stands in
// the bits themselves, with it clear they hold the address of a heap block, whose alignment leaves
// that bit free. Reading therefore asks written() or more() first. Copied dates share their block
// by a reference count, while copied stage lists each own a block.
std::optional<RecordTime> RecordTime::read(QStringView text)
{
    if (!isRecordTime(text))
        return std::nullopt;
    quint32 digits = 0;
    // Places 2 and 5 hold the colons. "12:34:56" makes 123456, and even 999999 stays below kNone,
    // so no written time reads back as none.
    for (const qsizetype i : {0, 1, 3, 4, 6, 7})
        digits = digits * 10 + quint32(text[i].unicode() - u'0');
    RecordTime time;
    time.setDigits(digits);
    return time;
}

void RecordTime::setDigits(quint32 digits)
{
    m_digits = {quint8(digits), quint8(digits >> 8), quint8(digits >> 16)};
}

QString RecordTime::text() const
{
    if (isNull())
        return {};
    QString text(8, u':');
    quint32 digits = this->digits();
    // Filled from the last digit back, which restores leading zeros: 509 gives "00:05:09".
    for (const qsizetype i : {7, 6, 4, 3, 1, 0}) {
        text[i] = QChar(u'0' + digits % 10);
        digits /= 10;
    }
    return text;
}

QTime RecordTime::time() const
{
    const int h = int(digits() / 10000);
    const int m = int(digits() / 100 % 100);
    const int s = int(digits() % 100);
    // 246000 splits into 24, 60 and 0, which name no time, so the result is invalid though text()
    // still shows them.
    return !isNull() && QTime::isValid(h, m, s) ? QTime(h, m, s) : QTime();
}

static_assert(sizeof(void*) == sizeof(quint64), "an address fits the bits");

struct RunDate::Written
{
    QAtomicInt ref = 1;
    QDate day;
    QString text;
};

RunDate::RunDate(QDate day)
{
    // Days from readTodayText are of years from 1 on: positive, and far
    // within the bits. Any other is kept apart.
    if (day.isValid() && day.toJulianDay() > 0)
        m_bits = (quint64(day.toJulianDay()) << 1) | 1;
    else if (day.isValid())
        m_bits = reinterpret_cast<quint64>(new Written{1, day, dateText(day).trimmed()});
}

RunDate::RunDate(const RunDate& other)
    : m_bits(other.m_bits)
{
    if (const Written* shared = written())
        const_cast<Written*>(shared)->ref.ref();
}

// The source is left at 0, no day and no text, so its destructor releases nothing.
RunDate::RunDate(RunDate&& other) noexcept
    : m_bits(std::exchange(other.m_bits, 0))
{
}

RunDate& RunDate::operator=(RunDate other) noexcept
{
    // The parameter leaves with the old bits and its destructor gives up their reference;
    // self-assignment is harmless for the same reason.
    std::swap(m_bits, other.m_bits);
    return *this;
}

RunDate::~RunDate()
{
    const Written* shared = written();
    // deref() returns false when the count reaches zero, so the last holder deletes the block.
    if (shared && !const_cast<Written*>(shared)->ref.deref())
        delete shared;
}

const RunDate::Written* RunDate::written() const
{
    return (m_bits & 1) == 0 ? reinterpret_cast<const Written*>(m_bits) : nullptr;
}

RunDate RunDate::read(QStringView text)
{
    if (const std::optional<QDate> written = readWrittenDate(text))
        return RunDate(*written);
    const QDate day = readTodayText(text);
    // "05 декабря 2003 г." names a day but would show as "5 декабря 2003 г.", so it goes on to
    // keep its text. An empty text matches the invalid day and takes no block.
    if (isDateTextOf(text, day))
        return RunDate(day);
    RunDate date;
    date.m_bits = reinterpret_cast<quint64>(new Written{1, day, text.toString()});
    return date;
}

QDate RunDate::day() const
{
    if (const Written* shared = written())
        return shared->day;
    return (m_bits & 1) != 0 ? QDate::fromJulianDay(qint64(m_bits >> 1)) : QDate();
}

QString RunDate::text() const
{
    if (const Written* shared = written())
        return shared->text;
    return dateText(day()).trimmed();
}

StageList::StageList(const StageList& other)
    : m_bits(other.m_bits)
{
    if (const std::vector<Stage>* stages = other.more())
        m_bits = reinterpret_cast<quint64>(new std::vector<Stage>(*stages));
}

// The source becomes 1, the empty list in place; 0 would read as an address.
StageList::StageList(StageList&& other) noexcept
    : m_bits(std::exchange(other.m_bits, 1))
{
}

StageList& StageList::operator=(StageList other) noexcept
{
    std::swap(m_bits, other.m_bits);
    return *this;
}

StageList::~StageList()
{
    delete more();
}

const std::vector<Stage>* StageList::more() const
{
    return (m_bits & 1) == 0 ? reinterpret_cast<const std::vector<Stage>*>(m_bits) : nullptr;
}

std::size_t StageList::size() const
{
    if (const std::vector<Stage>* stages = more())
        return stages->size();
    return std::size_t((m_bits >> 1) & 0xF);
}

Stage StageList::operator[](std::size_t i) const
{
    if (const std::vector<Stage>* stages = more())
        return (*stages)[i];
    return Stage((m_bits >> (5 + 4 * i)) & 0xF);
}

void StageList::push_back(Stage stage)
{
    if (const std::vector<Stage>* stages = more()) {
        const_cast<std::vector<Stage>*>(stages)->push_back(stage);
        return;
    }
    const std::size_t count = size();
    if (count == kInline) {
        // The iterators read through m_bits, so the stages are copied out before the address
        // replaces them.
        auto* stages = new std::vector<Stage>(begin(), end());
        stages->push_back(stage);
        m_bits = reinterpret_cast<quint64>(stages);
        return;
    }
    // A plain OR is enough, as the places above the count are still zero. Adding a stage of value
    // 3 to an empty list takes the bits from 1 to 97, and the count then makes them 99.
    m_bits |= quint64(int(stage) & 0xF) << (5 + 4 * count);
    m_bits = (m_bits & ~quint64(0x1E)) | (quint64(count + 1) << 1);
}

bool operator==(const StageList& list, const std::vector<Stage>& stages)
{
    if (list.size() != stages.size())
        return false;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (list[i] != stages[i])
            return false;
    }
    return true;
}

} // namespace cifernok
