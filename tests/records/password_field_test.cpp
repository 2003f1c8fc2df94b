#include "records/password_field.h"

#include "records_fixture.h"

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// A field as a record an older version wrote holds it, quotes included.
std::optional<PasswordField> storedField(const QString& quoted)
{
    qsizetype position = 0;
    return readPasswordField(quoted, position);
}

struct MatchCase
{
    const char* name;
    QString typed;
    bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string caseName(const testing::TestParamInfo<MatchCase>& info)
{
    return info.param.name;
}

class ClearPassword : public testing::TestWithParam<MatchCase>
{
};

TEST_P(ClearPassword, IsComparedExactly)
{
    const std::optional<PasswordField> field = storedField(u"\"Secret\""_s);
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
                         caseName);

TEST(PasswordField, EmptyClearFieldMatchesOnlyTheEmptyPassword)
{
    const std::optional<PasswordField> field = storedField(u"\"\""_s);
    ASSERT_TRUE(field.has_value());
    EXPECT_TRUE(passwordMatches(*field, QString()));
    EXPECT_FALSE(passwordMatches(*field, u" "_s));
}

TEST(PasswordField, ClearFieldsEndAtTwentyFiveCharacters)
{
    const QString longest = QString(25, u'я');
    const std::optional<PasswordField> clear = storedField(u'"' + longest + u'"');
    ASSERT_TRUE(clear.has_value());
    EXPECT_TRUE(clear->isClear());
    EXPECT_TRUE(passwordMatches(*clear, longest));

    // One more and the field is taken for a verifier, which no typed text
    // reproduces.
    const QString longer = QString(26, u'я');
    const std::optional<PasswordField> verifier = storedField(u'"' + longer + u'"');
    ASSERT_TRUE(verifier.has_value());
    EXPECT_FALSE(verifier->isClear());
    EXPECT_FALSE(passwordMatches(*verifier, longer));
}

TEST(PasswordField, MadeFieldIsAVerifierOfThatPassword)
{
    const std::optional<PasswordField> field = makePasswordField(u"Пароль"_s);
    ASSERT_TRUE(field.has_value());
    EXPECT_FALSE(field->isClear());
    EXPECT_FALSE(field->text().contains(u"Пароль"_s));
    EXPECT_TRUE(passwordMatches(*field, u"Пароль"_s));
    EXPECT_FALSE(passwordMatches(*field, u"пароль"_s));
}

} // namespace
} // namespace cifernok
