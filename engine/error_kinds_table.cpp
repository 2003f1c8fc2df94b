// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_kinds_table.h"

namespace cifernok {
namespace {

// A rule that only holds or not: no way of a point to tell.
template <bool (*holds)(const rules::Row&)> std::optional<PointShift> unclear(const rules::Row& row)
{
    if (!holds(row))
        return std::nullopt;
    return PointShift::Unclear;
}

// A recipe whose examples are the same on every row of a sheet.
template <std::optional<AimedExample> (*draw)(RandomSource&)>
std::optional<AimedExample> anyRow(RandomSource& random, Operation)
{
    return draw(random);
}

// Each row of a sheet of mixed-up operations keeps its own operation.
AimedExample mixedOperationFallback(Operation row)
{
    switch (row) {
    case Operation::Addition:
    case Operation::Subtraction:
        return {row, {3.5, 2}};
    case Operation::Multiplication:
        return {row, {6, 2}};
    case Operation::Division:
        return {row, {8.4, 4}};
    }
    return {};
}

// The advice of a misplaced point by the way it went; Unclear takes the
// kind's own.
constexpr std::array<const char16_t*, kPointShiftCount> kPointAdvice{{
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

constexpr std::array<ErrorKindRow, kErrorKindCount> kTable{{
    {.kind = ErrorKind::NoAnswer,
     .name = u"нет ответа",
     .advice = u"Пример пропущен: пусть ребёнок решает все примеры по порядку и не оставляет "
               u"пустых строк."},
    {.kind = ErrorKind::NotANumber,
     .name = u"не число",
     .advice = u"Ответ записан не числом: в ответе пишут только цифры и одну запятую, без букв и "
               u"других знаков."},
    {.kind = ErrorKind::SwappedOperands,
     .name = u"делимое и делитель переставлены",
     .advice =
         u"Разделено второе число на первое: делимое всегда стоит первым, даже когда оно меньше "
         u"делителя.",
     .rule = unclear<rules::isSwappedOperands>,
     .recipe = anyRow<recipes::swappedOperands>,
     .fallback =
         [](Operation) {
             return AimedExample{Operation::Division, {2, 8}};
         },
     .misconceived = misconceptions::swappedOperands},
    {.kind = ErrorKind::QuotientZero,
     .name = u"ноль в частном пропущен или лишний",
     .advice =
         u"Если очередное неполное делимое меньше делителя, в частном пишут ноль, и только тогда; "
         u"проверяйте частное умножением на делитель.",
     .rule = unclear<rules::isQuotientZero>,
     .recipe = anyRow<recipes::quotientZero>,
     .fallback =
         [](Operation) {
             return AimedExample{Operation::Division, {8.16, 4}};
         },
     .misconceived = misconceptions::quotientZero},
    {.kind = ErrorKind::RemainderAfterPoint,
     .name = u"остаток записан после запятой",
     .advice =
         u"Остаток не пишут после запятой: к нему дописывают ноль и делят дальше, пока остаток не "
         u"станет нулём.",
     .rule = unclear<rules::isRemainderAfterPoint>,
     .recipe = anyRow<recipes::remainderAfterPoint>,
     .fallback =
         [](Operation) {
             return AimedExample{Operation::Division, {4.7, 2}};
         },
     .misconceived = misconceptions::remainderAfterPoint},
    {.kind = ErrorKind::UnshiftedPartialProduct,
     .name = u"неполное произведение не сдвинуто",
     .advice = u"Каждое следующее неполное произведение пишут на один разряд левее, под той цифрой "
               u"множителя, на которую умножали.",
     .rule = unclear<rules::isUnshiftedPartialProduct>,
     .recipe = anyRow<recipes::unshiftedPartialProduct>,
     .fallback =
         [](Operation) {
             return AimedExample{Operation::Multiplication, {3.2, 1.3}};
         },
     .misconceived = misconceptions::unshiftedPartialProduct},
    {.kind = ErrorKind::MisalignedColumns,
     .name = u"разряды не выровнены по запятой",
     .advice =
         u"Записывайте числа в столбик запятая под запятой, недостающие разряды дополняйте нулями.",
     .rule = unclear<rules::isMisalignedColumns>,
     .recipe = anyRow<recipes::misalignedColumns>,
     .fallback =
         [](Operation) {
             return AimedExample{Operation::Addition, {12.5, 3.125}};
         },
     .misconceived = misconceptions::misalignedColumns},
    {.kind = ErrorKind::SeparateParts,
     .name = u"целая и дробная части отдельно",
     .advice =
         u"Десятичная дробь — одно число: целую и дробную части не считают порознь, считают в "
         u"столбик, как целые числа, и переносят через запятую.",
     .rule = unclear<rules::isSeparateParts>,
     .recipe = anyRow<recipes::separateParts>,
     .fallback =
         [](Operation) {
             return AimedExample{Operation::Addition, {3.7, 1.5}};
         },
     .misconceived = misconceptions::separateParts},
    {.kind = ErrorKind::SubtractionWithoutBorrowing,
     .name = u"вычитание без заёма",
     .advice = u"Из меньшей цифры вычитают, заняв единицу у соседнего разряда слева, а не вычитают "
               u"меньшую из большей.",
     .rule = unclear<rules::isSubtractionWithoutBorrowing>,
     .recipe = anyRow<recipes::subtractionWithoutBorrowing>,
     .fallback =
         [](Operation) {
             return AimedExample{Operation::Subtraction, {9.6, 2.48}};
         },
     .misconceived = misconceptions::subtractionWithoutBorrowing},
    {.kind = ErrorKind::MixedOperation,
     .name = u"перепутано действие",
     .advice = u"Перед решением пусть ребёнок называет вслух действие по знаку примера.",
     .rule = unclear<rules::isMixedOperation>,
     .recipe = recipes::mixedOperation,
     .fallback = mixedOperationFallback,
     .misconceived = misconceptions::mixedOperation,
     .alternatesRows = true},
    {.kind = ErrorKind::MisplacedPoint,
     .name = u"запятая не на месте",
     .advice =
         u"Цифры верны, запятая не там: повторите, сколько знаков после запятой должно быть в "
         u"ответе.",
     .adviceByWay = &kPointAdvice,
     .rule = rules::misplacedPoint,
     .recipe = anyRow<recipes::misplacedPoint>,
     .fallback =
         [](Operation) {
             return AimedExample{Operation::Multiplication, {1.5, 2.25}};
         },
     .misconceived = misconceptions::misplacedPoint},
    {.kind = ErrorKind::CutOrRounded,
     .name = u"не дописан или округлён",
     .advice = u"Ответ не дописан: его записывают целиком, со всеми знаками после запятой, без "
               u"округления.",
     .rule = unclear<rules::isCutOrRounded>,
     .recipe = anyRow<recipes::cutOrRounded>,
     .fallback =
         [](Operation) {
             return AimedExample{Operation::Multiplication, {1.25, 1.5}};
         },
     .misconceived = misconceptions::cutOrRounded},
    {.kind = ErrorKind::CarryError,
     .name = u"ошибка при переносе",
     .advice =
         u"Потерян или лишний перенос: решайте в столбик и надписывайте перенесённую единицу над "
         u"разрядом.",
     .rule = unclear<rules::isCarryError>,
     .recipe = anyRow<recipes::carryError>,
     .fallback =
         [](Operation) {
             return AimedExample{Operation::Addition, {1.58, 2.47}};
         },
     .misconceived = misconceptions::carryError},
    {.kind = ErrorKind::Slip,
     .name = u"описка: цифры переставлены, пропущены или лишние",
     .advice = u"Посчитано верно, записано с опиской: пусть ребёнок сверяет записанный ответ с "
               u"числом в столбике цифра за цифрой.",
     .rule = unclear<rules::isSlip>},
    {.kind = ErrorKind::OneDigit,
     .name = u"ошибка в одной цифре",
     .advice = u"Ошибка в одной цифре: повторите таблицы сложения и умножения и проверяйте ответ "
               u"обратным действием.",
     .rule = unclear<rules::isOneDigit>},
    {.kind = ErrorKind::Other,
     .name = u"другая ошибка",
     .advice = u"Разберите этот пример вместе с ребёнком шаг за шагом."},
}};

constexpr bool inOrderOfTheKinds()
{
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        if (static_cast<std::size_t>(kTable[i].kind) != i)
            return false;
    }
    return true;
}
static_assert(inOrderOfTheKinds(), "a kind's row stands at the kind's value");

// What the summary and the windows need of a kind, taken from its row.
constexpr std::array<ErrorKindInfo, kErrorKindCount> kInfos = [] {
    std::array<ErrorKindInfo, kErrorKindCount> infos{};
    for (std::size_t i = 0; i < kTable.size(); ++i)
        infos[i] = {kTable[i].kind, kTable[i].name, kTable[i].advice};
    return infos;
}();

} // namespace

const std::array<ErrorKindRow, kErrorKindCount>& errorKindTable()
{
    return kTable;
}

const ErrorKindRow& errorKindRow(ErrorKind kind)
{
    return kTable[static_cast<std::size_t>(kind)];
}

const std::array<ErrorKindInfo, kErrorKindCount>& errorKinds()
{
    return kInfos;
}

const ErrorKindInfo& errorKindInfo(ErrorKind kind)
{
    return kInfos[static_cast<std::size_t>(kind)];
}

} // namespace cifernok
