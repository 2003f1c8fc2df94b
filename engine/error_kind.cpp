// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_kind.h"

#include "error_kinds_table.h"
#include "error_rules.h"
#include "wrong_answer_reading.h"

#include <optional>

namespace cifernok {

// The rules in the order of the kinds: the named procedures, then the
// slips.
Diagnosis rules::diagnose(const Row& row)
{
    for (const ErrorKindRow& kind : errorKindTable()) {
        // A kind with no rule is passed over, so this loop can't return it.
        if (!kind.rule)
            continue;
        // The test is on the optional, not on the shift in it: a rule that holds with
        // PointShift::Unclear still ends the search, and only nullopt lets the next kind try.
        if (const std::optional<PointShift> shift = kind.rule(row))
            return {kind.kind, *shift};
    }
    return {};
}

namespace {

const KindWords* wordsIn(const ErrorKindRow& row, Operation operation)
{
    // The operation's numeric value is the index, so the entries must stand in the order of
    // Operation's values.
    return row.wordsByOperation ? &(*row.wordsByOperation)[static_cast<std::size_t>(operation)]
                                : nullptr;
}

const char16_t* wayOfThePoint(const Diagnosis& diagnosis)
{
    const ErrorKindRow& row = errorKindRow(diagnosis.kind);
    // Null comes back for a kind with no table of ways and for a null entry in one; both overloads
    // of adviceFor then fall back to the kind's advice.
    return row.adviceByWay ? (*row.adviceByWay)[static_cast<std::size_t>(diagnosis.shift)]
                           : nullptr;
}

} // namespace

const char16_t* kindName(ErrorKind kind, Operation operation)
{
    const ErrorKindRow& row = errorKindRow(kind);
    const KindWords* words = wordsIn(row, operation);
    // Name and advice fall back separately, so an operation may reword one and leave the other
    // null.
    return words && words->name ? words->name : row.name;
}

const char16_t* kindAdvice(ErrorKind kind, Operation operation)
{
    const ErrorKindRow& row = errorKindRow(kind);
    const KindWords* words = wordsIn(row, operation);
    return words && words->advice ? words->advice : row.advice;
}

const char16_t* adviceFor(const Diagnosis& diagnosis)
{
    const char16_t* way = wayOfThePoint(diagnosis);
    return way ? way : errorKindRow(diagnosis.kind).advice;
}

const char16_t* adviceFor(const Diagnosis& diagnosis, Operation operation)
{
    const char16_t* way = wayOfThePoint(diagnosis);
    return way ? way : kindAdvice(diagnosis.kind, operation);
}

Diagnosis diagnoseWrongAnswer(const WrongAnswerTexts& row)
{
    WrongAnswerReading reading;
    // diagnosis() takes no argument and relies on the texts given here, so read() comes first.
    reading.read(row);
    return reading.diagnosis();
}

ErrorKind classifyWrongAnswer(const WrongAnswerTexts& row)
{
    return diagnoseWrongAnswer(row).kind;
}

} // namespace cifernok
