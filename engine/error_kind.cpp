// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_kind.h"

#include "error_rules.h"
#include "wrong_answer_reading.h"

#include <optional>

namespace cifernok {
namespace {

const std::array<ErrorKindInfo, kErrorKindCount> kKinds{{
    {ErrorKind::NoAnswer, u"нет ответа",
     u"Пример пропущен: пусть ребёнок решает все примеры по порядку и не оставляет пустых строк."},
    {ErrorKind::NotANumber, u"не число",
     u"Ответ записан не числом: в ответе пишут только цифры и одну запятую, без букв и "
     u"других знаков."},
    {ErrorKind::SwappedOperands, u"делимое и делитель переставлены",
     u"Разделено второе число на первое: делимое всегда стоит первым, даже когда оно меньше "
     u"делителя."},
    {ErrorKind::QuotientZero, u"ноль в частном пропущен или лишний",
     u"Если очередное неполное делимое меньше делителя, в частном пишут ноль, и только тогда; "
     u"проверяйте частное умножением на делитель."},
    {ErrorKind::RemainderAfterPoint, u"остаток записан после запятой",
     u"Остаток не пишут после запятой: к нему дописывают ноль и делят дальше, пока остаток не "
     u"станет нулём."},
    {ErrorKind::UnshiftedPartialProduct, u"неполное произведение не сдвинуто",
     u"Каждое следующее неполное произведение пишут на один разряд левее, под той цифрой "
     u"множителя, на которую умножали."},
    {ErrorKind::MisalignedColumns, u"разряды не выровнены по запятой",
     u"Записывайте числа в столбик запятая под запятой, недостающие разряды дополняйте нулями."},
    {ErrorKind::SeparateParts, u"целая и дробная части отдельно",
     u"Десятичная дробь — одно число: целую и дробную части не считают порознь, считают в "
     u"столбик, как целые числа, и переносят через запятую."},
    {ErrorKind::SubtractionWithoutBorrowing, u"вычитание без заёма",
     u"Из меньшей цифры вычитают, заняв единицу у соседнего разряда слева, а не вычитают "
     u"меньшую из большей."},
    {ErrorKind::MixedOperation, u"перепутано действие",
     u"Перед решением пусть ребёнок называет вслух действие по знаку примера."},
    {ErrorKind::MisplacedPoint, u"запятая не на месте",
     u"Цифры верны, запятая не там: повторите, сколько знаков после запятой должно быть в "
     u"ответе."},
    {ErrorKind::CutOrRounded, u"не дописан или округлён",
     u"Ответ не дописан: его записывают целиком, со всеми знаками после запятой, без "
     u"округления."},
    {ErrorKind::CarryError, u"ошибка при переносе",
     u"Потерян или лишний перенос: решайте в столбик и надписывайте перенесённую единицу над "
     u"разрядом."},
    {ErrorKind::Slip, u"описка: цифры переставлены, пропущены или лишние",
     u"Посчитано верно, записано с опиской: пусть ребёнок сверяет записанный ответ с "
     u"числом в столбике цифра за цифрой."},
    {ErrorKind::OneDigit, u"ошибка в одной цифре",
     u"Ошибка в одной цифре: повторите таблицы сложения и умножения и проверяйте ответ "
     u"обратным действием."},
    {ErrorKind::Other, u"другая ошибка", u"Разберите этот пример вместе с ребёнком шаг за шагом."},
}};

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

// The named procedures, then the slips that need no procedure, each first
// in the order the kinds stand.
Diagnosis rules::diagnose(const Row& row)
{
    using Rule = bool (*)(const rules::Row&);
    struct Named
    {
        Rule holds;
        ErrorKind kind;
    };
    static constexpr Named procedures[] = {
        {rules::isSwappedOperands, ErrorKind::SwappedOperands},
        {rules::isQuotientZero, ErrorKind::QuotientZero},
        {rules::isRemainderAfterPoint, ErrorKind::RemainderAfterPoint},
        {rules::isUnshiftedPartialProduct, ErrorKind::UnshiftedPartialProduct},
        {rules::isMisalignedColumns, ErrorKind::MisalignedColumns},
        {rules::isSeparateParts, ErrorKind::SeparateParts},
        {rules::isSubtractionWithoutBorrowing, ErrorKind::SubtractionWithoutBorrowing},
        {rules::isMixedOperation, ErrorKind::MixedOperation},
    };
    static constexpr Named slips[] = {
        {rules::isCutOrRounded, ErrorKind::CutOrRounded},
        {rules::isCarryError, ErrorKind::CarryError},
        {rules::isSlip, ErrorKind::Slip},
        {rules::isOneDigit, ErrorKind::OneDigit},
    };
    for (const Named& rule : procedures) {
        if (rule.holds(row))
            return {rule.kind};
    }
    if (const std::optional<PointShift> shift = rules::misplacedPoint(row))
        return {ErrorKind::MisplacedPoint, *shift};
    for (const Named& rule : slips) {
        if (rule.holds(row))
            return {rule.kind};
    }
    return {};
}

const std::array<ErrorKindInfo, kErrorKindCount>& errorKinds()
{
    return kKinds;
}

const ErrorKindInfo& errorKindInfo(ErrorKind kind)
{
    return kKinds[static_cast<std::size_t>(kind)];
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
