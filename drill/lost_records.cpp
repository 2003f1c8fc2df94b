// SPDX-License-Identifier: GPL-3.0-or-later

#include "lost_records.h"

namespace cifernok {

QString recordLossText(const RecordLoss& loss)
{
    return QStringLiteral("Новые записи в отчёт не сохранились: ") + loss.reason +
           QStringLiteral(" (с ") + loss.since + u')';
}

QString writeFailureWords(const WriteResult& written)
{
    // The writer's own refusals are words for the log, not for the parent.
    if (written || written.failure() == WriteResult::Failure::Refused)
        return {};
    return reasonToTell(written);
}

LostRecords::LostRecords(const Clock& clock)
    : m_clock(clock)
{
}

void LostRecords::note(const WriteResult& written)
{
    if (written.failure() == WriteResult::Failure::Refused)
        return;
    if (written) {
        if (!m_loss)
            return;
        m_loss.reset();
    } else {
        // The first loss says since when; the later ones add nothing to it.
        if (m_loss)
            return;
        m_loss = RecordLoss{timeOfDayText(m_clock), writeFailureWords(written)};
    }
    if (changed)
        changed();
}

} // namespace cifernok
