// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/answer_check.h"
#include "engine/exercise_sheet.h"
#include "engine/number_text.h"
#include "platform/random_generator.h"
#include "platform/simulated_time.h"
#include "support/scripted_random.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

namespace cifernok {
namespace {

// The largest single-precision fraction below 1.
constexpr float kLastFraction = 0x1.fffffep-1f;

// Tests of drawOperands share this clock, which stands still unless a test moves it on. They pair
// it with a ScriptedRandom that hands out listed fractions in order, so remaining() tells how many
// draws were made and seeds() how often the row was reseeded. The sheet tests build on the same
// clock with a real generator.
class Draws : public ::testing::Test
{
protected:
    // The draws are seeded with the seconds since midnight: 10 * 3600 + 0.25 = 36000.25, which a
    // float holds exactly and which can therefore be compared for equality.
    SimulatedTime time{QDateTime(QDate(2003, 12, 5), QTime(10, 0, 0, 250))};
};

struct SmallDrawCase
{
    float fraction;
    double operand;
};

// WithParamInterface adds only the parameter, because Draws already brings in testing::Test and
// TestWithParam would bring in a second copy of it.
class SmallDraws : public Draws, public ::testing::WithParamInterface<SmallDrawCase>
{
};

TEST_P(SmallDraws, ScaleTheFractionToThreeDecimals)
{
    // The same fraction is given twice so that both operands are held to the same scaling.
    ScriptedRandom random({GetParam().fraction, GetParam().fraction});
    const Operands row = drawOperands(Stage::Addition, time, random);
    EXPECT_EQ(row.first, GetParam().operand);
    EXPECT_EQ(row.second, GetParam().operand);
}

// A fraction is multiplied by 400000, cut to a whole number and divided by 1000. 0.5 gives 200000
// and so 200. The second and last cases tell cutting from rounding: 0.9999975 must become 0, not
// 0.001, and 399999.976 must become 399.999, not 400.
INSTANTIATE_TEST_SUITE_P(Fractions, SmallDraws,
                         ::testing::Values(SmallDrawCase{0.0f, 0.0},
                                           SmallDrawCase{1.0f / 400001.0f, 0.0},
                                           SmallDrawCase{0.5f, 200.0}, SmallDrawCase{0.25f, 100.0},
                                           SmallDrawCase{kLastFraction, 399.999}));

TEST_F(Draws, EachRowIsReseededOnceWithTheClockReading)
{
    // The first operand is 200. The second is drawn as 300, refused as greater, then drawn as 200
    // and accepted, which leaves 0.25 unused.
    ScriptedRandom random({0.5f, 0.75f, 0.5f, 0.25f});
    const Operands row = drawOperands(Stage::Subtraction, time, random);
    EXPECT_EQ(row.first, 200.0);
    EXPECT_EQ(row.second, 200.0) << "equal operands are accepted";
    // The list must hold a single seed although the second operand was drawn twice: a redraw goes
    // on with the sequence and does not seed again.
    EXPECT_EQ(random.seeds(), std::vector<float>{36000.25f});
    EXPECT_EQ(random.remaining(), 1u) << "the loop ends at the first acceptable draw";
}

TEST_F(Draws, SubtractionRedrawsTheSecondOperandWhileItIsGreater)
{
    // The first operand stays 100 throughout, while 200 and 120 are refused as second operands and
    // 50 ends the loop.
    ScriptedRandom random({0.25f, 0.5f, 0.3f, 0.125f});
    const Operands row = drawOperands(Stage::Subtraction, time, random);
    EXPECT_EQ(row.first, 100.0);
    EXPECT_EQ(row.second, 50.0);
    EXPECT_EQ(random.remaining(), 0u);
}

TEST_F(Draws, SubtractionFromZeroEndsOnlyWithZero)
{
    // With 0 as the first operand, 200 and even 0.4 are too great, so the loop runs until a
    // fraction gives 0.
    ScriptedRandom random({0.0f, 0.5f, 0.001f, 0.0f});
    const Operands row = drawOperands(Stage::Subtraction, time, random);
    EXPECT_EQ(row.first, 0.0);
    EXPECT_EQ(row.second, 0.0);
}

TEST_F(Draws, DivisionRedrawsAZeroDivisorThenTheWholePairForALongQuotient)
{
    ScriptedRandom random({
        0.5f,  // dividend 80000
        0.0f,  // divisor 0: drawn again
        0.75f, // divisor 300: 266.666666666667 has 17 characters, so a new pair
        0.25f, // dividend 40000
        0.5f,  // divisor 200: quotient 200
    });
    const Operands row = drawOperands(Stage::Division, time, random);
    EXPECT_EQ(row.first, 40000.0);
    EXPECT_EQ(row.second, 200.0);
    // All five fractions must be used: a zero divisor costs one more draw and keeps the dividend,
    // a long quotient costs two.
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(random.seeds().size(), 1u);
}

TEST_F(Draws, DivisionAcceptsAZeroDividend)
{
    // Zero is refused only as a divisor; 0 : 200 = 0 is an ordinary row and needs no redraw.
    ScriptedRandom random({0.0f, 0.5f});
    const Operands row = drawOperands(Stage::Division, time, random);
    EXPECT_EQ(row.first, 0.0);
    EXPECT_EQ(row.second, 200.0);
}

TEST_F(Draws, LargeDrawsStayBelowTheirBoundWithFourDecimals)
{
    // The dividend is scaled by 160000 and cut to four decimals: 159999.99046 becomes 159999.9904.
    // Its quotient by 200 is 799.999952, short enough for the pair to be kept.
    ScriptedRandom random({kLastFraction, 0.5f});
    const Operands row = drawOperands(Stage::Division, time, random);
    EXPECT_EQ(row.first, 159999.9904);
    EXPECT_EQ(row.second, 200.0);
}

// Operands are given as whole numbers of their smallest steps, so 1 : 4 is 10000 and 4000. That
// keeps binary rounding out of the question whether a quotient ends.
struct QuotientCase
{
    const char* row; // as a reader would write it, for the failure message
    std::int64_t dividendTenThousandths;
    std::int64_t divisorThousandths;
    bool fits;
};

class DivisionQuotients : public ::testing::TestWithParam<QuotientCase>
{
};

TEST_P(DivisionQuotients, FitWhenTheyEndWithinThirteenCharacters)
{
    const QuotientCase& c = GetParam();
    EXPECT_EQ(quotientFitsAnswer(c.dividendTenThousandths, c.divisorThousandths), c.fits) << c.row;
}

// The thirteen characters include the blank in the place of the sign: 1063.1434688 has 12 and just
// fits with it, 61194.4453125 has 13 and does not. A quotient ends only if the reduced divisor has
// no prime factors but 2 and 5, so 1.2 : 0.3 fits because the 3 cancels, while 1 : 3 does not.
INSTANTIATE_TEST_SUITE_P(
    Rows, DivisionQuotients,
    ::testing::Values(
        // 778.7040919599996...: its 15-digit text is short, yet it never ends.
        QuotientCase{"83865.652 : 107.699", 838656520, 107699, false},
        QuotientCase{"1 : 3", 10000, 3000, false}, QuotientCase{"1 : 4 = .25", 10000, 4000, true},
        QuotientCase{"0 : 200 = 0", 0, 200000, true},
        QuotientCase{"132892.9336 : 125 = 1063.1434688, 13 characters", 1328929336, 125000, true},
        QuotientCase{"19582.2225 : 0.32 = 61194.4453125, 14 characters", 195822225, 320, false},
        QuotientCase{"159999.9999 : 0.001 = 159999999.9", 1599999999, 1, true},
        QuotientCase{"0.0001 : 390.625 = .000000256", 1, 390625, true},
        QuotientCase{"0.0001 : 262.144 = .0000003814697265625", 1, 262144, false},
        QuotientCase{"1.2 : 0.3 = 4, reduced first", 12000, 300, true},
        QuotientCase{"0.7 : 0.007 = 100", 7000, 7, true}));

class Sheets : public Draws
{
protected:
    // What a solved sheet leaves while the next one is prepared.
    static ExerciseSheet emptiedSheet()
    {
        ExerciseSheet sheet;
        // The last two values are the answer text and its visibility; the old answer is kept but
        // hidden, so a test can see whether the layout touches it.
        for (SheetRow& row : sheet.rows)
            row = SheetRow{{}, {}, {}, {}, QStringLiteral("12,5"), false};
        return sheet;
    }

    // A fixed seed together with the simulated clock makes every run draw the same sheets.
    RandomGenerator random{20031205};
};

TEST_F(Sheets, TheFirstSheetWritesOnlyTheOperands)
{
    // Starting from an emptied sheet shows what an addition layout leaves alone: signs stay empty,
    // and the old answer stays in place and hidden.
    ExerciseSheet sheet = emptiedSheet();
    EXPECT_EQ(layOutSheet(Stage::Addition, sheet, time, random), Operation::Addition);
    for (const SheetRow& row : sheet.rows) {
        EXPECT_TRUE(readDisplayForm(row.first).has_value());
        EXPECT_TRUE(readDisplayForm(row.second).has_value());
        EXPECT_EQ(row.sign, QString());
        EXPECT_EQ(row.equals, QString());
        EXPECT_EQ(row.answer, QStringLiteral("12,5"));
        EXPECT_FALSE(row.answerVisible);
    }
    EXPECT_FALSE(sheet.focusFirstAnswer);
}

TEST_F(Sheets, TheDesignedStateShowsPlusEqualsAndEmptyAnswers)
{
    // Addition writes operands only, so the plus, the equals sign and the visible empty answers
    // checked here come from a newly made ExerciseSheet.
    ExerciseSheet sheet;
    layOutSheet(Stage::Addition, sheet, time, random);
    for (const SheetRow& row : sheet.rows) {
        EXPECT_EQ(row.sign, QStringLiteral("+"));
        EXPECT_EQ(row.equals, QStringLiteral("="));
        EXPECT_TRUE(row.answer.isEmpty());
        EXPECT_TRUE(row.answerVisible);
    }
}

struct LaterSheetCase
{
    Stage stage;
    Operation operation;
    const char16_t* sign;
};

class LaterSheets : public Sheets, public ::testing::WithParamInterface<LaterSheetCase>
{
};

TEST_P(LaterSheets, RestoreEveryRowAndAskForTheFocus)
{
    // Everything but the operands is emptied or hidden beforehand, so each value checked below
    // must have been written by layOutSheet.
    ExerciseSheet sheet = emptiedSheet();
    EXPECT_EQ(layOutSheet(GetParam().stage, sheet, time, random), GetParam().operation);
    const QString sign = QString::fromUtf16(GetParam().sign);
    for (const SheetRow& row : sheet.rows) {
        EXPECT_TRUE(readDisplayForm(row.first).has_value()) << row.first.toStdString();
        EXPECT_TRUE(readDisplayForm(row.second).has_value()) << row.second.toStdString();
        EXPECT_EQ(row.sign, sign);
        EXPECT_EQ(row.equals, QStringLiteral("="));
        EXPECT_TRUE(row.answer.isEmpty());
        EXPECT_TRUE(row.answerVisible);
    }
    EXPECT_TRUE(sheet.focusFirstAnswer);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, LaterSheets,
    ::testing::Values(LaterSheetCase{Stage::Subtraction, Operation::Subtraction, u"-"},
                      LaterSheetCase{Stage::Multiplication, Operation::Multiplication, u"*"},
                      LaterSheetCase{Stage::Division, Operation::Division, u":"}));

// The clock does not move between the rows. If seeding with an equal reading started the sequence
// afresh, the ten rows would be alike and the set would hold one pair.
TEST_F(Sheets, RowsDrawnWithinOneClockReadingDiffer)
{
    ExerciseSheet sheet;
    layOutSheet(Stage::Multiplication, sheet, time, random);
    std::set<std::pair<QString, QString>> rows;
    for (const SheetRow& row : sheet.rows)
        rows.insert({row.first, row.second});
    EXPECT_EQ(rows.size(), 10u);
}

TEST_F(Sheets, OperandsShowTheRegionalComma)
{
    // Twenty fractions are two for each of ten additions, none of which is redrawn.
    ScriptedRandom scripted(std::vector<float>(20, 0.03125f)); // 12.5 each
    ExerciseSheet sheet;
    layOutSheet(Stage::Addition, sheet, time, scripted);
    EXPECT_EQ(sheet.rows[0].first, QStringLiteral("12,5"));
    EXPECT_EQ(sheet.rows[9].second, QStringLiteral("12,5"));
}

// The quotient by long division as a child writes it, blank first, no zero
// before the point; nothing when it has not ended after twenty decimals.
std::optional<std::string> exactQuotient(double dividend, double divisor)
{
    // Both numbers are brought to ten-thousandths, hence the extra factor of 10 for the divisor,
    // and llround removes the binary error of the product. The divisor must not be 0, since the
    // divisions below are integer ones.
    const auto n = static_cast<std::int64_t>(std::llround(dividend * 10000));
    const auto d = static_cast<std::int64_t>(std::llround(divisor * 1000)) * 10;
    std::string text = " ";
    if (n / d > 0)
        text += std::to_string(n / d);
    std::int64_t rest = n % d;
    if (rest != 0)
        text += '.';
    // Each turn brings down a zero and writes one digit. For 1 : 4 the rest 10000 becomes 100000,
    // which gives 2 and leaves 20000, then 5 and leaves 0: " .25". The limit is tested before a
    // digit is written, so a quotient of exactly twenty decimals is still returned.
    for (int decimals = 0; rest != 0; ++decimals) {
        if (decimals == 20)
            return std::nullopt;
        rest *= 10;
        text += static_cast<char>('0' + rest / d);
        rest %= d;
    }
    // Only a quotient of zero leaves the blank alone, as it has neither a whole part nor a rest.
    return text == " " ? " 0" : text;
}

TEST_F(Sheets, EveryDivisionRowCanBeTypedInFull)
{
    for (int n = 0; n < 100; ++n) {
        ExerciseSheet sheet;
        layOutSheet(Stage::Division, sheet, time, random);
        for (SheetRow& row : sheet.rows) {
            const double first = readDisplayForm(row.first).value();
            const double second = readDisplayForm(row.second).value();
            // This has to come before exactQuotient, which would otherwise divide by zero.
            ASSERT_NE(second, 0.0);
            ASSERT_GE(first, 0.0);
            ASSERT_LT(first, 160000.0);
            ASSERT_LE(second, 399.999);
            // The rounded text alone is not enough, as an endless quotient can look short at 15
            // digits; the exact quotient is therefore measured as well.
            ASSERT_LE(plainForm(first / second).size(), kAnswerLength)
                << row.first.toStdString() << " : " << row.second.toStdString();
            const std::optional<std::string> exact = exactQuotient(first, second);
            ASSERT_TRUE(exact) << row.first.toStdString() << " : " << row.second.toStdString()
                               << " does not end";
            ASSERT_LE(exact->size(), static_cast<std::size_t>(kAnswerLength)) << *exact;
            // The leading blank counts towards the length but is not typed, so it is dropped.
            row.answer = QString::fromStdString(exact->substr(1));
        }
        // A child who divides by hand and types every digit passes the sheet.
        ASSERT_EQ(AnswerCheck(sheet, Operation::Division).errorCount(), 0);
        // Moving the clock on gives the next sheet another seed.
        time.advance(1234);
    }
}

TEST_F(Sheets, SubtractionNeverGoesBelowZero)
{
    for (int n = 0; n < 100; ++n) {
        ExerciseSheet sheet;
        layOutSheet(Stage::Subtraction, sheet, time, random);
        // Equal operands are allowed, so the difference may be zero.
        for (const SheetRow& row : sheet.rows)
            ASSERT_LE(readDisplayForm(row.second).value(), readDisplayForm(row.first).value());
        time.advance(777);
    }
}

} // namespace
} // namespace cifernok
