#include "engine/exercise_sheet.h"
#include "engine/number_text.h"
#include "platform/random_generator.h"
#include "platform/simulated_time.h"
#include "support/scripted_random.h"

#include <gtest/gtest.h>
#include <set>

namespace cifernok {
namespace {

// The largest single-precision fraction below 1.
constexpr float kLastFraction = 0x1.fffffep-1f;

class Draws : public ::testing::Test
{
protected:
    SimulatedTime time{QDateTime(QDate(2003, 12, 5), QTime(10, 0, 0, 250))};
};

struct SmallDrawCase
{
    float fraction;
    double operand;
};

class SmallDraws : public Draws, public ::testing::WithParamInterface<SmallDrawCase>
{
};

TEST_P(SmallDraws, ScaleTheFractionToThreeDecimals)
{
    ScriptedRandom random({GetParam().fraction, GetParam().fraction});
    const Operands row = drawOperands(Stage::Addition, time, random);
    EXPECT_EQ(row.first, GetParam().operand);
    EXPECT_EQ(row.second, GetParam().operand);
}

INSTANTIATE_TEST_SUITE_P(Fractions, SmallDraws,
                         ::testing::Values(SmallDrawCase{0.0f, 0.0},
                                           SmallDrawCase{1.0f / 400001.0f, 0.0},
                                           SmallDrawCase{0.5f, 200.0}, SmallDrawCase{0.25f, 100.0},
                                           SmallDrawCase{kLastFraction, 399.999}));

TEST_F(Draws, EachRowIsReseededOnceWithTheClockReading)
{
    ScriptedRandom random({0.5f, 0.75f, 0.5f, 0.25f});
    const Operands row = drawOperands(Stage::Subtraction, time, random);
    EXPECT_EQ(row.first, 200.0);
    EXPECT_EQ(row.second, 200.0) << "equal operands are accepted";
    EXPECT_EQ(random.seeds(), std::vector<float>{36000.25f});
    EXPECT_EQ(random.remaining(), 1u) << "the loop ends at the first acceptable draw";
}

TEST_F(Draws, SubtractionRedrawsTheSecondOperandWhileItIsGreater)
{
    ScriptedRandom random({0.25f, 0.5f, 0.3f, 0.125f});
    const Operands row = drawOperands(Stage::Subtraction, time, random);
    EXPECT_EQ(row.first, 100.0);
    EXPECT_EQ(row.second, 50.0);
    EXPECT_EQ(random.remaining(), 0u);
}

TEST_F(Draws, SubtractionFromZeroEndsOnlyWithZero)
{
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
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(random.seeds().size(), 1u);
}

TEST_F(Draws, DivisionAcceptsAZeroDividend)
{
    ScriptedRandom random({0.0f, 0.5f});
    const Operands row = drawOperands(Stage::Division, time, random);
    EXPECT_EQ(row.first, 0.0);
    EXPECT_EQ(row.second, 200.0);
}

TEST_F(Draws, LargeDrawsStayBelowTheirBoundWithFourDecimals)
{
    ScriptedRandom random({kLastFraction, 0.5f});
    const Operands row = drawOperands(Stage::Division, time, random);
    EXPECT_EQ(row.first, 159999.9904);
    EXPECT_EQ(row.second, 200.0);
}

class Sheets : public Draws
{
protected:
    // What a solved sheet leaves while the next one is prepared.
    static ExerciseSheet emptiedSheet()
    {
        ExerciseSheet sheet;
        for (SheetRow& row : sheet.rows)
            row = SheetRow{{}, {}, {}, {}, QStringLiteral("12,5"), false};
        return sheet;
    }

    RandomGenerator random{20031205};
};

TEST_F(Sheets, TheFirstSheetWritesOnlyTheOperands)
{
    ExerciseSheet sheet = emptiedSheet();
    EXPECT_EQ(layOutSheet(Stage::Addition, sheet, time, random), QStringLiteral("+"));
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
    ExerciseSheet sheet;
    layOutSheet(Stage::Addition, sheet, time, random);
    for (const SheetRow& row : sheet.rows) {
        EXPECT_EQ(row.sign, QStringLiteral("+"));
        EXPECT_EQ(row.equals, QStringLiteral("="));
        EXPECT_TRUE(row.answer.isEmpty());
        EXPECT_TRUE(row.answerVisible);
    }
}

class LaterSheets : public Sheets, public ::testing::WithParamInterface<Stage>
{
};

TEST_P(LaterSheets, RestoreEveryRowAndAskForTheFocus)
{
    ExerciseSheet sheet = emptiedSheet();
    const QString sign = layOutSheet(GetParam(), sheet, time, random);
    EXPECT_EQ(sign, signText(GetParam()));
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

INSTANTIATE_TEST_SUITE_P(Stages, LaterSheets,
                         ::testing::Values(Stage::Subtraction, Stage::Multiplication,
                                           Stage::Division));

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
    ScriptedRandom scripted(std::vector<float>(20, 0.03125f)); // 12.5 each
    ExerciseSheet sheet;
    layOutSheet(Stage::Addition, sheet, time, scripted);
    EXPECT_EQ(sheet.rows[0].first, QStringLiteral("12,5"));
    EXPECT_EQ(sheet.rows[9].second, QStringLiteral("12,5"));
}

TEST_F(Sheets, EveryDivisionRowCanBeTypedInFull)
{
    for (int n = 0; n < 100; ++n) {
        ExerciseSheet sheet;
        layOutSheet(Stage::Division, sheet, time, random);
        for (const SheetRow& row : sheet.rows) {
            const double first = readDisplayForm(row.first).value();
            const double second = readDisplayForm(row.second).value();
            ASSERT_NE(second, 0.0);
            ASSERT_GE(first, 0.0);
            ASSERT_LT(first, 160000.0);
            ASSERT_LE(second, 399.999);
            ASSERT_LE(plainForm(first / second).size(), kAnswerLength)
                << row.first.toStdString() << " : " << row.second.toStdString();
        }
        time.advance(1234);
    }
}

TEST_F(Sheets, SubtractionNeverGoesBelowZero)
{
    for (int n = 0; n < 100; ++n) {
        ExerciseSheet sheet;
        layOutSheet(Stage::Subtraction, sheet, time, random);
        for (const SheetRow& row : sheet.rows)
            ASSERT_LE(readDisplayForm(row.second).value(), readDisplayForm(row.first).value());
        time.advance(777);
    }
}

} // namespace
} // namespace cifernok
