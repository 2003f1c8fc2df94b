#include "records/password_verifier.h"

#include "records_fixture.h"

#include <algorithm>
#include <sodium.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// Blanks, a comma, a quote and Cyrillic letters: none of them may reach the
// stored field, and all of them belong to the password.
const QString kPassword = u"Мой пароль, \"7\""_s;

class PasswordVerifierTest : public testing::Test
{
protected:
    // The hash is slow on purpose, so the suite makes one and shares it.
    static void SetUpTestSuite() { s_verifier = makeVerifier(kPassword); }
    static void TearDownTestSuite() { s_verifier.reset(); }

    static const QString& verifier()
    {
        EXPECT_TRUE(s_verifier.has_value());
        static const QString none;
        return s_verifier ? *s_verifier : none;
    }

    static inline std::optional<QString> s_verifier;
};

TEST_F(PasswordVerifierTest, StoredFormIsPrintableAsciiWithoutQuoteCommaOrBlank)
{
    EXPECT_GT(verifier().size(), 25);
    EXPECT_TRUE(std::all_of(verifier().cbegin(), verifier().cend(), [](QChar c) {
        return c.unicode() > 0x20 && c.unicode() < 0x7F && c != u'"' && c != u',';
    })) << verifier().toStdString();
}

TEST_F(PasswordVerifierTest, OnlyTheSamePasswordMatches)
{
    EXPECT_TRUE(verifierMatches(verifier(), kPassword));
    // Each check is a full hash, so a few that a careless comparison would let
    // through: another case, and the comma that the stored form swaps.
    for (const QString& other : {u"мой пароль, \"7\""_s, u"Мой пароль; \"7\""_s})
        EXPECT_FALSE(verifierMatches(verifier(), other)) << other.toStdString();
}

TEST_F(PasswordVerifierTest, PasswordBytesAreItsUtf8AndCommasComeBack)
{
    // What any other Argon2id implementation would check the field with.
    QByteArray hash = verifier().toLatin1();
    hash.replace(';', ',');
    const QByteArray bytes = kPassword.toUtf8();
    EXPECT_EQ(crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                       static_cast<unsigned long long>(bytes.size())),
              0);
}

TEST_F(PasswordVerifierTest, EachVerifierHasItsOwnSalt)
{
    const std::optional<QString> again = makeVerifier(kPassword);
    ASSERT_TRUE(again.has_value());
    EXPECT_NE(*again, verifier());
    EXPECT_TRUE(verifierMatches(*again, kPassword));
}

TEST_F(PasswordVerifierTest, TheWholeFieldCounts)
{
    // A field cut at a zero would leave a verifier that matches.
    for (const QString& field : {verifier() + QChar(0) + u'x', verifier() + u'x'})
        EXPECT_FALSE(verifierMatches(field, kPassword));
}

TEST(PasswordVerifier, CostsTravelInsideTheField)
{
    // A field written with other costs than today's still verifies.
    ASSERT_GE(sodium_init(), 0);
    char hash[crypto_pwhash_STRBYTES];
    const QByteArray bytes = u"Пароль"_s.toUtf8();
    ASSERT_EQ(crypto_pwhash_str(hash, bytes.constData(),
                                static_cast<unsigned long long>(bytes.size()),
                                crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN),
              0);
    QString field = QString::fromLatin1(hash);
    field.replace(u',', u';');
    EXPECT_TRUE(verifierMatches(field, u"Пароль"_s));
    EXPECT_FALSE(verifierMatches(field, u"пароль"_s));
}

TEST_F(PasswordVerifierTest, CostsBeyondTheLimitsAreNotEvenTried)
{
    // Hashed, each of these would hold the check for minutes or more.
    for (const QString& costs : {u"t=4294967295"_s, u"t=200"_s})
        EXPECT_FALSE(verifierMatches(QString(verifier()).replace(u"t=2"_s, costs), kPassword));
    EXPECT_FALSE(
        verifierMatches(QString(verifier()).replace(u"m=65536"_s, u"m=4294967295"_s), kPassword));
}

TEST(PasswordVerifier, TextThatIsNoVerifierNeverMatches)
{
    const QString overlong = u"$argon2id$v=19$m=65536;t=2;p=1$"_s + QString(200, u'A');
    for (const QString& field :
         {QString(), u"Secret"_s, u"$argon2id$v=19$m=65536;t=2;p=1$garbage$garbage"_s, overlong,
          u"$argon2id$v=19$m=65536;t=2;p=1$сольсоль$хэшхэш"_s})
        EXPECT_FALSE(verifierMatches(field, u"Secret"_s)) << field.toStdString();
}

} // namespace
} // namespace cifernok
