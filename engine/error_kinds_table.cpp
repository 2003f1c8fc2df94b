// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_kinds_table.h"

namespace cifernok {
namespace {

// A rule that only holds or not: no way of a point to tell.
template <bool (*holds)(const rules::Row&)> std::optional<PointShift> unclear(const rules::Row& row)
{
    // The rule is a template argument, so each use makes a separate plain function whose address
    // fits the rule pointer of ErrorKindRow. An empty result means the rule does not hold and the
    // next kind may be tried.
    if (!holds(row))
        return std::nullopt;
    // Unclear is still a value, so a caller that tests the optional sees a rule that holds. Only
    // the way of the point is left unsaid.
    return PointShift::Unclear;
}

// A recipe whose examples are the same on every row of a sheet.
template <std::optional<AimedExample> (*draw)(RandomSource&)>
std::optional<AimedExample> anyRow(RandomSource& random, Operation)
{
    // The operation is accepted just to match the recipe pointer and is then dropped. An empty
    // draw passes through unchanged, which leaves trying again to the caller.
    return draw(random);
}

// Each row of a sheet of mixed-up operations keeps its own operation.
AimedExample mixedOperationFallback(Operation row)
{
    // The operands are picked so that the four operations give four different results. A pair such
    // as 2 and 2 would not do: its sum equals its product, and an answer by the wrong operation
    // would then be right.
    switch (row) {
    case Operation::Addition:
    case Operation::Subtraction:
        // 3.5 and 2 give 5.5 by addition, 1.5 by subtraction, 7 by multiplication and 1.75 by
        // division, so either sign can stand between them.
        return {row, {3.5, 2}};
    case Operation::Multiplication:
        // The product is 12, against 8, 4 and 3 by the other operations.
        return {row, {6, 2}};
    case Operation::Division:
        // The quotient is 2.1 and ends after one decimal, against 12.4, 4.4 and 33.6 by the other
        // operations.
        return {row, {8.4, 4}};
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler can warn when a new operation is left without a case.
    return {};
}

// The advice of a misplaced point by the way it went; Unclear takes the
// kind's own.
constexpr std::array<const char16_t*, kPointShiftCount> kPointAdvice{{
    nullptr,
    u"Запятая поставлена как при сложении, под запятыми множителей: пусть ребёнок отделяет в "
    u"произведении запятой столько знаков справа, сколько их после запятой у обоих множителей "
    u"вместе.",
    u"Знаки после запятой сосчитаны у одного множителя: пусть ребёнок отделяет в произведении "
    u"запятой столько знаков справа, сколько их после запятой у обоих множителей вместе.",
    u"Запятая в ответе пропущена: пусть ребёнок отделяет запятой столько знаков справа, сколько "
    u"их должно быть после запятой (в сумме и разности — как у числа, где их больше, в "
    u"произведении — сколько у обоих множителей вместе), и проверяет ответ прикидкой.",
    u"Делили, не заметив запятой в делителе: пусть ребёнок сначала переносит запятую в делителе "
    u"и в делимом вправо на столько знаков, чтобы делитель стал целым числом.",
    u"Нули после запятой число не меняют: при умножении на 10, 100, 1000 пусть ребёнок переносит "
    u"запятую вправо на столько знаков, сколько нулей в множителе.",
}};

// Decimal fractions are not two numbers side by side, whatever the
// operation; what to do instead is each operation's own.
constexpr std::array<KindWords, kOperationCount> kSeparatePartsWords{{
    {.advice = u"Десятичная дробь — одно число, её целую и дробную части не складывают порознь: "
               u"пусть ребёнок складывает в столбик запятая под запятой, как целые числа, и "
               u"единицу, набравшуюся из десятых, прибавляет к единицам."},
    {.advice = u"Десятичная дробь — одно число, её целую и дробную части не вычитают порознь: "
               u"пусть ребёнок вычитает в столбик запятая под запятой, как целые числа, и, когда "
               u"десятых не хватает, занимает единицу у целой части."},
    {.advice = u"Десятичная дробь — одно число, её целую и дробную части не умножают порознь: "
               u"пусть ребёнок умножает множители как целые числа, не глядя на запятые, а потом "
               u"отделяет в произведении запятой столько знаков справа, сколько их после запятой "
               u"у обоих множителей вместе."},
    {.advice = u"Десятичная дробь — одно число, её целую и дробную части не делят порознь: пусть "
               u"ребёнок делит уголком цифру за цифрой и ставит в частном запятую, как только "
               u"разделена целая часть делимого."},
}};

// In subtraction a carry is a borrow, and the school calls it so.
constexpr std::array<KindWords, kOperationCount> kCarryWords{{
    {},
    {.name = u"ошибка при заёме",
     .advice = u"Потерян или лишний заём: когда цифра уменьшаемого меньше цифры вычитаемого, "
               u"пусть ребёнок занимает единицу у соседнего разряда слева, ставит над ним точку и "
               u"помнит, что этот разряд стал на единицу меньше."},
    {},
    {},
}};

// Row order is behaviour here, not just layout: the first rule that holds names the kind, so
// moving a row changes the diagnosis of an answer that fits two rules. Members a row leaves out
// keep their null or false defaults, and code that walks the table has to test a pointer before
// calling it. Slip and OneDigit, for instance, have a rule but no recipe, fallback or procedure.
// Designated initializers must follow the order in which ErrorKindRow declares its members.
constexpr std::array<ErrorKindRow, kErrorKindCount> kTable{{
    {.kind = ErrorKind::NoAnswer,
     .name = u"нет ответа",
     .advice = u"Пример пропущен: пусть ребёнок решает все примеры по порядку и не оставляет "
               u"пустых строк."},
    {.kind = ErrorKind::NotANumber,
     .name = u"не число",
     .advice =
         u"Ответ записан не числом: пусть ребёнок пишет в ответе только цифры и одну запятую, "
         u"без букв и других знаков."},
    {.kind = ErrorKind::SwappedOperands,
     .name = u"делимое и делитель переставлены",
     .advice = u"Разделено второе число на первое: пусть ребёнок помнит, что делимое всегда стоит "
               u"первым, даже когда оно меньше делителя.",
     .rule = unclear<rules::isSwappedOperands>,
     .recipe = anyRow<recipes::swappedOperands>,
     .fallback =
         [](Operation) {
             // The dividend is the smaller number, which is what tempts a child to turn the
             // division round: 2 : 8 is 0.25, while 8 : 2 is 4.
             return AimedExample{Operation::Division, {2, 8}};
         },
     .misconceived = misconceptions::swappedOperands},
    {.kind = ErrorKind::QuotientZero,
     .name = u"ноль в частном пропущен или лишний",
     .advice = u"Когда очередное неполное делимое меньше делителя, в частном пишут ноль, и только "
               u"тогда: пусть ребёнок следит за этим у каждой снесённой цифры и проверяет частное "
               u"умножением на делитель.",
     .rule = unclear<rules::isQuotientZero>,
     .recipe = anyRow<recipes::quotientZero>,
     .fallback =
         [](Operation) {
             // The quotient 2.04 has a zero inside: after 8 : 4 = 2 the next digit 1 is less than
             // 4. With that zero left out the answer reads 2.4.
             return AimedExample{Operation::Division, {8.16, 4}};
         },
     .misconceived = misconceptions::quotientZero},
    {.kind = ErrorKind::RemainderAfterPoint,
     .name = u"остаток записан после запятой",
     .advice = u"Остаток не приписывают к частному после запятой: пусть ребёнок ставит в частном "
               u"запятую, дописывает к остатку ноль и делит дальше, пока остаток не станет нулём.",
     .rule = unclear<rules::isRemainderAfterPoint>,
     .recipe = anyRow<recipes::remainderAfterPoint>,
     .fallback =
         [](Operation) {
             // The division reaches 2.3 with a remainder of 1 and needs one more zero brought down
             // to end at 2.35, so there is a remainder to misplace.
             return AimedExample{Operation::Division, {4.7, 2}};
         },
     .misconceived = misconceptions::remainderAfterPoint},
    {.kind = ErrorKind::UnshiftedPartialProduct,
     .name = u"неполное произведение не сдвинуто",
     .advice = u"Пусть ребёнок пишет каждое неполное произведение так, чтобы его последняя цифра "
               u"стояла под той цифрой множителя, на которую умножали.",
     .rule = unclear<rules::isUnshiftedPartialProduct>,
     .recipe = anyRow<recipes::unshiftedPartialProduct>,
     .fallback =
         [](Operation) {
             // The second factor needs two digits other than zero, or there would be no second
             // partial product to shift. Here 96 and 320 add up to 416, so 4.16 is right;
             // unshifted, 96 and 32 add up to 128, so 1.28.
             return AimedExample{Operation::Multiplication, {3.2, 1.3}};
         },
     .misconceived = misconceptions::unshiftedPartialProduct},
    {.kind = ErrorKind::MisalignedColumns,
     .name = u"разряды не выровнены по запятой",
     .advice =
         u"Пусть ребёнок записывает числа в столбик запятая под запятой, а недостающие разряды "
         u"после запятой дополняет нулями.",
     .rule = unclear<rules::isMisalignedColumns>,
     .recipe = anyRow<recipes::misalignedColumns>,
     .fallback =
         [](Operation) {
             // One decimal stands against three, so lining the numbers up by their last digits
             // differs from lining them up by the point. With equally many decimals both layouts
             // would agree and the mistake could not show. The right sum is 15.625.
             return AimedExample{Operation::Addition, {12.5, 3.125}};
         },
     .misconceived = misconceptions::misalignedColumns},
    {.kind = ErrorKind::SeparateParts,
     .name = u"целая и дробная части отдельно",
     .advice = u"Десятичная дробь — одно число, её целую и дробную части не считают порознь: пусть "
               u"ребёнок решает в столбик, как с целыми числами, и только потом ставит запятую.",
     .wordsByOperation = &kSeparatePartsWords,
     .rule = unclear<rules::isSeparateParts>,
     .recipe = anyRow<recipes::separateParts>,
     .fallback =
         [](Operation) {
             // The tenths have to pass ten for the mistake to show: 3 + 1 = 4 and 7 + 5 = 12 put
             // side by side read 4.12, while the right sum is 5.2. With 3.2 and 1.5 both ways
             // would give 4.7.
             return AimedExample{Operation::Addition, {3.7, 1.5}};
         },
     .misconceived = misconceptions::separateParts},
    {.kind = ErrorKind::SubtractionWithoutBorrowing,
     .name = u"вычитание без заёма",
     .advice = u"Когда цифра уменьшаемого меньше цифры вычитаемого, пусть ребёнок не вычитает "
               u"меньшую из большей, а занимает единицу у соседнего разряда слева (тот становится "
               u"на единицу меньше); недостающие разряды после запятой в уменьшаемом он "
               u"дописывает нулями.",
     .rule = unclear<rules::isSubtractionWithoutBorrowing>,
     .recipe = anyRow<recipes::subtractionWithoutBorrowing>,
     .fallback =
         [](Operation) {
             // The first number has fewer decimals, so the hundredths need a borrow from a digit
             // that is not written. Taking the smaller digit from the larger in each column gives
             // 7.28 instead of 7.12.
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
         u"Цифры верны, запятая не там: пусть ребёнок, прежде чем поставить запятую, считает, "
         u"сколько знаков после запятой должно быть в ответе.",
     .adviceByWay = &kPointAdvice,
     .rule = rules::misplacedPoint,
     .recipe = anyRow<recipes::misplacedPoint>,
     .fallback =
         [](Operation) {
             // The factors have one and two decimals, so the ways of miscounting can be told apart
             // by rules::misplacedPoint. The right product is 3.36. For 33.6 the point has moved
             // by 1, which leaves 3 - 1 = 2 digits marked off, the larger count, as in addition.
             // For 336 it leaves 1, the count of one factor.
             return AimedExample{Operation::Multiplication, {1.5, 2.24}};
         },
     .misconceived = misconceptions::misplacedPoint},
    {.kind = ErrorKind::CutOrRounded,
     .name = u"не дописан или округлён",
     .advice = u"Ответ записывают целиком: пусть ребёнок дописывает все знаки после запятой до "
               u"последнего и не округляет ответ, если этого не просят.",
     .rule = unclear<rules::isCutOrRounded>,
     .recipe = anyRow<recipes::cutOrRounded>,
     .fallback =
         [](Operation) {
             // The product 1.875 has three decimals, so it can be cut to 1, 1.8 or 1.87 and
             // rounded to 2, 1.9 or 1.88. Each of these differs from the right result.
             return AimedExample{Operation::Multiplication, {1.25, 1.5}};
         },
     .misconceived = misconceptions::cutOrRounded},
    {.kind = ErrorKind::CarryError,
     .name = u"ошибка при переносе",
     .advice =
         u"Потерян или лишний перенос: пусть ребёнок надписывает перенесённое число над "
         u"следующим разрядом (при сложении это единица, при умножении — от 2 до 8) и прибавляет "
         u"его, когда дойдёт до этого разряда.",
     .wordsByOperation = &kCarryWords,
     .rule = unclear<rules::isCarryError>,
     .recipe = anyRow<recipes::carryError>,
     .fallback =
         [](Operation) {
             // Both decimal columns carry: 8 + 7 = 15, then 5 + 4 + 1 = 10, which gives 4.05.
             // Losing the carry into the tenths gives 3.95, and losing only the one into the units
             // gives 3.05.
             return AimedExample{Operation::Addition, {1.58, 2.47}};
         },
     .misconceived = misconceptions::carryError},
    {.kind = ErrorKind::Slip,
     .name = u"описка: цифры переставлены, пропущены или лишние",
     .advice = u"Похоже, посчитано верно, но записано с опиской: пусть ребёнок сверяет записанный "
               u"ответ с числом в столбике цифра за цифрой.",
     .rule = unclear<rules::isSlip>},
    {.kind = ErrorKind::OneDigit,
     .name = u"ошибка в одной цифре",
     .advice =
         u"Ошибка в одной цифре: повторите с ребёнком таблицы сложения и умножения, и пусть он "
         u"проверяет ответ обратным действием.",
     .rule = unclear<rules::isOneDigit>},
    {.kind = ErrorKind::Other,
     .name = u"другая ошибка",
     .advice = u"Разберите эти примеры вместе с ребёнком шаг за шагом и найдите, где решение "
               u"разошлось с верным."},
}};

// Runs while compiling, so a misplaced row never reaches a running program.
constexpr bool inOrderOfTheKinds()
{
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        // This also catches a row given twice or left out. Rows missing at the end are
        // zero-filled, and a kind of value 0 matches no index but the first.
        if (static_cast<std::size_t>(kTable[i].kind) != i)
            return false;
    }
    return true;
}
// The lookups by kind below index without searching and rely on this order. A new enumerator needs
// its row inserted at the same position.
static_assert(inOrderOfTheKinds(), "a kind's row stands at the kind's value");

// What the summary and the windows need of a kind, taken from its row.
constexpr std::array<ErrorKindInfo, kErrorKindCount> kInfos = [] {
    // The array starts out zeroed and is then filled by index, so it keeps the order checked above
    // and can be indexed by kind in the same way.
    std::array<ErrorKindInfo, kErrorKindCount> infos{};
    // Only the text pointers are copied, so both tables share the same literals and a changed name
    // or advice needs editing in one place.
    for (std::size_t i = 0; i < kTable.size(); ++i)
        infos[i] = {kTable[i].kind, kTable[i].name, kTable[i].advice};
    return infos;
}();

} // namespace

// The reference is to a constant that lives as long as the program, so callers may keep it, and
// pointers to its rows too.
const std::array<ErrorKindRow, kErrorKindCount>& errorKindTable()
{
    return kTable;
}

const ErrorKindRow& errorKindRow(ErrorKind kind)
{
    // There is no range check: the kind must be one of the enumerators, not a number cast from
    // elsewhere.
    return kTable[static_cast<std::size_t>(kind)];
}

const std::array<ErrorKindInfo, kErrorKindCount>& errorKinds()
{
    return kInfos;
}

// The advice found here is the kind's own. Wording by operation or by the way of the point is
// reached only through errorKindRow.
const ErrorKindInfo& errorKindInfo(ErrorKind kind)
{
    return kInfos[static_cast<std::size_t>(kind)];
}

} // namespace cifernok
