// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_kind.h"

#include "error_kinds_table.h"
#include "error_rules.h"
#include "wrong_answer_reading.h"

#include <optional>

namespace cifernok {
namespace {

// The advice of a misplaced point by the way it went; Unclear takes the
// kind's own.
const std::array<const char16_t*, kPointShiftCount> kPointAdvice{{
    nullptr,
    u"Запятая поставлена как при сложении, под запятыми множителей: в произведении знаков "
    u"после запятой столько, сколько у обоих множителей вместе.",
    u"Знаки после запятой сосчитаны у одного множителя: в произведении их столько, сколько у "
    u"обоих множителей вместе.",
    u"Запятая в ответе пропущена: отделите в результате столько знаков, сколько требует "
    u"действие, и проверьте ответ прикидкой.",
    u"Делили, не заметив запятой в делителе: перенесите запятую в делителе и в делимом вправо на "
    u"столько знаков, чтобы делитель стал целым.",
    u"Нули после запятой число не меняют: при умножении на 10, 100, 1000 запятую переносят "
    u"вправо на столько знаков, сколько нулей в множителе.",
}};

} // namespace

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
    const char16_t* way = diagnosis.kind == ErrorKind::MisplacedPoint
                              ? kPointAdvice[static_cast<std::size_t>(diagnosis.shift)]
                              : nullptr;
    return way ? way : errorKindInfo(diagnosis.kind).advice;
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
