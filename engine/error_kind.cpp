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
        if (!kind.rule)
            continue;
        if (const std::optional<PointShift> shift = kind.rule(row))
            return {kind.kind, *shift};
    }
    return {};
}

const char16_t* adviceFor(const Diagnosis& diagnosis)
{
    const ErrorKindRow& row = errorKindRow(diagnosis.kind);
    const char16_t* way =
        row.adviceByWay ? (*row.adviceByWay)[static_cast<std::size_t>(diagnosis.shift)] : nullptr;
    return way ? way : row.advice;
}

Diagnosis diagnoseWrongAnswer(const WrongAnswerTexts& row)
{
    WrongAnswerReading reading;
    reading.read(row);
    return reading.diagnosis();
}

ErrorKind classifyWrongAnswer(const WrongAnswerTexts& row)
{
    return diagnoseWrongAnswer(row).kind;
}

} // namespace cifernok
