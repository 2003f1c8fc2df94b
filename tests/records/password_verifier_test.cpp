// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/password_verifier.h"

#include "records_fixture.h"

#include <algorithm>
#include <cstdio>
#include <sodium.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    EXPECT_EQ(checkVerifier(verifier(), kPassword), PasswordCheck::Matches);
    // Each check is a full hash, so a few that a careless comparison would let
    // through: another case, and the comma that the stored form swaps.
    for (const QString& other : {u"мой пароль, \"7\""_s, u"Мой пароль; \"7\""_s})
        EXPECT_EQ(checkVerifier(verifier(), other), PasswordCheck::Wrong) << other.toStdString();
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
    EXPECT_EQ(checkVerifier(*again, kPassword), PasswordCheck::Matches);
}

TEST_F(PasswordVerifierTest, TheWholeFieldCounts)
{
    // A field cut at a zero would leave a verifier that matches.
    for (const QString& field : {verifier() + QChar(0) + u'x', verifier() + u'x'})
        EXPECT_EQ(checkVerifier(field, kPassword), PasswordCheck::Wrong);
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
    EXPECT_EQ(checkVerifier(field, u"Пароль"_s), PasswordCheck::Matches);
    EXPECT_EQ(checkVerifier(field, u"пароль"_s), PasswordCheck::Wrong);
}

TEST_F(PasswordVerifierTest, CostsBeyondTheLimitsAreNotEvenTried)
{
    // Hashed, each of these would hold the check for minutes or more.
    for (const QString& costs : {u"t=4294967295"_s, u"t=200"_s})
        EXPECT_EQ(checkVerifier(QString(verifier()).replace(u"t=2"_s, costs), kPassword),
                  PasswordCheck::Wrong);
    EXPECT_EQ(
        checkVerifier(QString(verifier()).replace(u"m=65536"_s, u"m=4294967295"_s), kPassword),
        PasswordCheck::Wrong);
}

TEST(PasswordVerifier, TextThatIsNoVerifierNeverMatches)
{
    const QString overlong = u"$argon2id$v=19$m=65536;t=2;p=1$"_s + QString(200, u'A');
    for (const QString& field :
         {QString(), u"Secret"_s, u"$argon2id$v=19$m=65536;t=2;p=1$garbage$garbage"_s, overlong,
          u"$argon2id$v=19$m=65536;t=2;p=1$сольсоль$хэшхэш"_s})
        EXPECT_EQ(checkVerifier(field, u"Secret"_s), PasswordCheck::Wrong) << field.toStdString();
}

// The address space is the child's alone: a parent whose check cannot get the
// hash's 64 MiB is told so, not that the right password is wrong.
TEST_F(PasswordVerifierTest, ACheckWithoutTheMemoryForTheHashIsNoVerdict)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator needs more address space than the limit leaves";
#else
    const QString stored = verifier();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // What the process maps now and 16 MiB more: far below what the hash
        // takes.
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (16 << 20);
        const struct rlimit bound = {limit, limit};
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &bound) != 0)
            ::_exit(100);
        ::_exit(static_cast<int>(checkVerifier(stored, kPassword)));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(PasswordCheck::NoMemory));
    EXPECT_EQ(checkVerifier(stored, kPassword), PasswordCheck::Matches);
#endif
}

} // namespace
} // namespace cifernok
