// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_values.h"

#include "report_format.h"
#include "today_text.h"

namespace cifernok {

std::optional<RecordTime> RecordTime::read(QStringView text)
{
    if (!isRecordTime(text))
        return std::nullopt;
    RecordTime time;
    time.m_digits = 0;
    for (const qsizetype i : {0, 1, 3, 4, 6, 7})
        time.m_digits = time.m_digits * 10 + (text[i].unicode() - u'0');
    return time;
}

QString RecordTime::text() const
{
    if (isNull())
        return {};
    QString text(8, u':');
    int digits = m_digits;
    for (const qsizetype i : {7, 6, 4, 3, 1, 0}) {
        text[i] = QChar(u'0' + digits % 10);
        digits /= 10;
    }
    return text;
}

QTime RecordTime::time() const
{
    const int h = m_digits / 10000;
    const int m = m_digits / 100 % 100;
    const int s = m_digits % 100;
    return !isNull() && QTime::isValid(h, m, s) ? QTime(h, m, s) : QTime();
}

RunDate RunDate::read(QStringView text)
{
    RunDate date(readTodayText(text));
    if (!isDateTextOf(text, date.m_day)) {
        date.m_written = new Written;
        date.m_written->text = text.toString();
    }
    return date;
}

QString RunDate::text() const
{
    return m_written ? m_written->text : dateText(m_day).trimmed();
}

StageList::StageList(const StageList& other)
    : m_inline(other.m_inline)
    , m_more(other.m_more ? std::make_unique<std::vector<Stage>>(*other.m_more) : nullptr)
{
}

StageList& StageList::operator=(const StageList& other)
{
    if (this != &other) {
        m_inline = other.m_inline;
        m_more = other.m_more ? std::make_unique<std::vector<Stage>>(*other.m_more) : nullptr;
    }
    return *this;
}

std::size_t StageList::size() const
{
    return m_more ? m_more->size() : std::size_t(m_inline & 0xF);
}

Stage StageList::operator[](std::size_t i) const
{
    if (m_more)
        return (*m_more)[i];
    return Stage((m_inline >> (4 * (i + 1))) & 0xF);
}

void StageList::push_back(Stage stage)
{
    if (!m_more && size() == kInline)
        m_more = std::make_unique<std::vector<Stage>>(begin(), end());
    if (m_more) {
        m_more->push_back(stage);
        return;
    }
    const std::size_t count = size();
    m_inline |= quint64(int(stage) & 0xF) << (4 * (count + 1));
    m_inline = (m_inline & ~quint64(0xF)) | quint64(count + 1);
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
