// SPDX-License-Identifier: GPL-3.0-or-later

#include "attention.h"

#include "class_roster.h"

#include "platform/counted_noun.h"

#include <QStringList>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Turns a child's overview row into reasons for attention, and those reasons into one line of
// text. attentionReasons adds them in the order of the enum and attentionText keeps the order it
// is given. The wording takes its counts from the row again, so both calls need the same row.
QString timesText(qsizetype n)
{
    return QString::number(n) + u' ' + countedNoun(n, u"раз", u"раза", u"раз");
}

QString reasonText(const ChildRow& row, AttentionReason reason)
{
    switch (reason) {
    case AttentionReason::NoCopy:
        return noCopyText();
    case AttentionReason::Unread:
        return u"отчёт не прочитан"_s;
    case AttentionReason::Quiet:
        return u"нет запусков за %1 дней"_s.arg(kQuietDays);
    case AttentionReason::RepeatedKind:
        // Both places are filled in one call, so a percent sign in the kind's name cannot be taken
        // for the second place. The empty name covers a caller that passes this reason for a row
        // without a month's kind.
        return u"«%1» %2 за 30 дней"_s.arg(
            row.commonKindLastMonth
                ? QString::fromUtf16(errorKindInfo(*row.commonKindLastMonth).name)
                : QString(),
            timesText(row.commonKindLastMonthCount));
    case AttentionReason::Calculator:
        return u"калькулятор: "_s + QString::number(row.calculatorLastMonth);
    case AttentionReason::FastStages:
        return u"быстрые этапы: "_s + QString::number(row.fastStagesLastMonth);
    case AttentionReason::WrongClock:
        return wrongClockRemark().toLower();
    }
    return {};
}

} // namespace

std::vector<AttentionReason> attentionReasons(const ChildRow& row, const QDateTime& now)
{
    // Returns at once, so NoCopy never stands beside another reason.
    if (isNoCopyFolder(row.folder))
        return {AttentionReason::NoCopy};
    std::vector<AttentionReason> reasons;
    const bool read = row.problem.isEmpty();
    if (!read)
        reasons.push_back(AttentionReason::Unread);
    // A start in the future is no recent work either; the clock says why.
    const bool recent = row.lastStart.isValid() && row.lastStart >= now.addDays(-kQuietDays) &&
                        row.lastStart <= now;
    // With now at 12 May 10:00, a start on 5 May at 10:00 is still recent and one at 09:59 is
    // quiet. A missing start is quiet too.
    if (read && !recent)
        reasons.push_back(AttentionReason::Quiet);
    if (read && row.commonKindLastMonth && row.commonKindLastMonthCount >= kRepeatedKindCount)
        reasons.push_back(AttentionReason::RepeatedKind);
    if (read && row.calculatorLastMonth > 0)
        reasons.push_back(AttentionReason::Calculator);
    if (read && row.fastStagesLastMonth > 0)
        reasons.push_back(AttentionReason::FastStages);
    // Does not depend on read, so an unread row can give both Unread and WrongClock.
    if (row.clockAhead)
        reasons.push_back(AttentionReason::WrongClock);
    return reasons;
}

QString attentionText(const ChildRow& row, const std::vector<AttentionReason>& reasons)
{
    QStringList words;
    for (const AttentionReason reason : reasons)
        words << reasonText(row, reason);
    QString text = words.join(u"; "_s);
    const bool noCopy = !reasons.empty() && reasons.front() == AttentionReason::NoCopy;
    // The empty test guards text[0]; the words for a missing copy keep their own case.
    if (!text.isEmpty() && !noCopy)
        text[0] = text[0].toUpper();
    return text;
}

} // namespace cifernok
