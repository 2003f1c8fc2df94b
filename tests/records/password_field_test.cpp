// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/password_field.h"

#include "records_fixture.h"
#include "support/case_names.h"

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// A field as a record an older version wrote holds it, quotes included.
std::optional<PasswordField> storedField(const QString& quoted)
{
    // The text holds the field alone, so reading starts at its first character, and where it
    // stopped is not looked at.
    qsizetype position = 0;
    return readPasswordField(quoted, position);
}

// One attempt at the stored password Secret, and whether it must be let in.
struct MatchCase
{
    const char* name;
    QString typed;
    bool matches;
};

class ClearPassword : public testing::TestWithParam<MatchCase>
{
};

TEST_P(ClearPassword, IsComparedExactly)
{
    // The quotes belong to the record, not to the password: the field holds six characters.
    const std::optional<PasswordField> field = storedField(u"\"Secret\""_s);
    // Fatal on purpose, since the lines below dereference the field.
    ASSERT_TRUE(field.has_value());
    EXPECT_TRUE(field->isClear());
    EXPECT_EQ(passwordMatches(*field, GetParam().typed), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(PasswordField, ClearPassword,
                         testing::Values(MatchCase{"Same", u"Secret"_s, true},
                                         MatchCase{"OtherCase", u"secret"_s, false},
                                         MatchCase{"TrailingBlank", u"Secret "_s, false},
                                         MatchCase{"LeadingBlank", u" Secret"_s, false},
                                         MatchCase{"Shorter", u"Secre"_s, false},
                                         MatchCase{"Empty", QString(), false}),
                         test::byName);

TEST(PasswordField, ClearFieldsEndAtTwentyFiveCharacters)
{
    // Twenty-five Cyrillic letters take 50 bytes in UTF-8, so this passes only where the limit
    // counts characters. DamagedField holds the other side of the limit, the same letter 26 times.
    const QString longest = QString(25, u'я');
    const std::optional<PasswordField> clear = storedField(u'"' + longest + u'"');
    ASSERT_TRUE(clear.has_value());
    EXPECT_TRUE(clear->isClear());
    EXPECT_TRUE(passwordMatches(*clear, longest));
}

// A well-formed verifier of this program's costs; never verified here.
const QString kWellFormed =
    u"$argon2id$v=19$m=65536;t=2;p=1$c2FsdHNhbHRzYWx0c2FsdH$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g"_s;

QString withCosts(const QString& costs)
{
    // The edit is made on a copy, so kWellFormed stays whole for the next case. With t=11, say,
    // the field differs from a good one in its passes alone, and a refusal can only come from
    // them.
    QString field = kWellFormed;
    return field.replace(u"m=65536;t=2;p=1"_s, costs);
}

// One damaged field; the name ends up in the test's name.
struct DamagedCase
{
    const char* name;
    QString record; // the field as it stands in the record
};

class DamagedField : public testing::TestWithParam<DamagedCase>
{
};

// Only damage or an edit makes these; none may open the report or cost a
// long hash.
TEST_P(DamagedField, IsNoPasswordField)
{
    EXPECT_FALSE(storedField(GetParam().record).has_value());
}

// Three cases stand one step past a limit: t=11, m=262145 and p=5, where
// StrongestAllowedCostsAreReadAsAVerifier takes 10, 262144 and 4. Argon2iNotArgon2id joins the
// first eight characters, $argon2i, to the text from index 9 on and so loses just the d. ShortSalt
// takes five characters off a salt of 22, leaving 17. NotBase64Hash swaps the last character for a
// hyphen, so the length stays right and only the alphabet is wrong.
INSTANTIATE_TEST_SUITE_P(
    PasswordField, DamagedField,
    testing::Values(
        DamagedCase{"Empty", u"\"\""_s}, DamagedCase{"EmptyUnquoted", u"\r\n"_s},
        DamagedCase{"TwentySixCharacters", u'"' + QString(26, u'я') + u'"'},
        DamagedCase{"QuoteInsideUnquoted", u"aaaaaaaaaa\"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"_s},
        DamagedCase{"QuoteInsideShortUnquoted", u"ab\"c"_s},
        DamagedCase{"ControlCharacter", u"\"ab\u0001c\""_s},
        DamagedCase{"Argon2iNotArgon2id",
                    u'"' + kWellFormed.sliced(0, 8) + kWellFormed.sliced(9) + u'"'},
        DamagedCase{"OtherVersion",
                    u'"' + QString(kWellFormed).replace(u"v=19"_s, u"v=16"_s) + u'"'},
        DamagedCase{"ManyPasses", u'"' + withCosts(u"m=65536;t=4294967295;p=1"_s) + u'"'},
        DamagedCase{"JustTooManyPasses", u'"' + withCosts(u"m=65536;t=11;p=1"_s) + u'"'},
        DamagedCase{"TooMuchMemory", u'"' + withCosts(u"m=262145;t=2;p=1"_s) + u'"'},
        DamagedCase{"TooManyLanes", u'"' + withCosts(u"m=65536;t=2;p=5"_s) + u'"'},
        DamagedCase{"NoPasses", u'"' + withCosts(u"m=65536;t=0;p=1"_s) + u'"'},
        DamagedCase{"LeadingZero", u'"' + withCosts(u"m=065536;t=2;p=1"_s) + u'"'},
        DamagedCase{"CostsOutOfOrder", u'"' + withCosts(u"t=2;m=65536;p=1"_s) + u'"'},
        DamagedCase{"ShortSalt", u'"' + QString(kWellFormed).replace(u"$c2Fsd"_s, u"$"_s) + u'"'},
        DamagedCase{"NotBase64Hash", u'"' + kWellFormed.chopped(1) + u"-\""_s},
        DamagedCase{"TrailingPart", u'"' + kWellFormed + u"$x\""_s}),
    test::byName);

TEST(PasswordField, StrongestAllowedCostsAreReadAsAVerifier)
{
    // All three costs stand at their upper limit at once. The field is only read here, so the test
    // does not pay for such a hash.
    const std::optional<PasswordField> field =
        storedField(u'"' + withCosts(u"m=262144;t=10;p=4"_s) + u'"');
    ASSERT_TRUE(field.has_value());
    EXPECT_FALSE(field->isClear());
}

TEST(PasswordField, MadeFieldIsAVerifierOfThatPassword)
{
    // The salt is random, so the field cannot be compared with a fixed text; it is judged by what
    // it matches.
    const std::optional<PasswordField> field = makePasswordField(u"Пароль"_s);
    ASSERT_TRUE(field.has_value());
    EXPECT_FALSE(field->isClear());
    // The stored text must not give the password away.
    EXPECT_FALSE(field->text().contains(u"Пароль"_s));
    EXPECT_TRUE(passwordMatches(*field, u"Пароль"_s));
    // Only the first letter's case differs, and that is enough to be refused.
    EXPECT_FALSE(passwordMatches(*field, u"пароль"_s));
}

} // namespace
} // namespace cifernok
