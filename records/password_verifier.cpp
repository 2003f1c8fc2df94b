// SPDX-License-Identifier: GPL-3.0-or-later

#include "password_verifier.h"

#include "platform/memory_probe.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <array>
#include <sodium.h>

namespace cifernok {

namespace {

// libsodium's string separates its cost parameters with commas, which end a
// field of the record; its base64 has no ';', so the swap is reversible.
constexpr char kStoredComma = ';';

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The password's bytes are its UTF-8; wiped once the hash has used them.
class PasswordBytes
{
public:
    explicit PasswordBytes(QStringView password)
        : m_bytes(password.toUtf8())
    {
    }
    ~PasswordBytes() { sodium_memzero(m_bytes.data(), static_cast<size_t>(m_bytes.size())); }
    PasswordBytes(const PasswordBytes&) = delete;
    PasswordBytes& operator=(const PasswordBytes&) = delete;

    const char* data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

bool isStorable(char c)
{
    return c > ' ' && c <= '~' && c != '"' && c != ',';
}

bool isBase64(QStringView text, qsizetype length)
{
    return text.size() == length && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
               return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                      (c >= u'0' && c <= u'9') || c == u'+' || c == u'/';
           });
}

// "name=digits" with no leading zero and a value from 1 to most.
bool isCost(QStringView text, QStringView name, quint64 most)
{
    if (!text.startsWith(name) || text.size() <= name.size() || text.size() > name.size() + 10)
        return false;
    const QStringView digits = text.sliced(name.size());
    if (digits[0] == u'0')
        return false;
    quint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= most;
}

// libsodium's sizes: base64 of 16 and of 32 bytes, without padding.
constexpr qsizetype kSaltBase64 = 22;
constexpr qsizetype kHashBase64 = 43;

constexpr QStringView kPrefix = u"$argon2id$v=19$";

// The three "name=value" costs of a verifier, m first.
QList<QStringView> costsOf(QStringView verifier)
{
    const QList<QStringView> parts = verifier.sliced(kPrefix.size()).split(u'$');
    return parts[0].split(QChar::fromLatin1(kStoredComma));
}

// The library says a mismatch and a hash that could not get its memory
// alike; asking for that memory the way it does tells them apart.
bool hashMemoryAvailable(QStringView verifier)
{
    return memoryCanBeMapped(costsOf(verifier)[0].sliced(2).toULongLong() * 1024);
}

} // namespace

bool isWellFormedVerifier(QStringView verifier)
{
    if (!verifier.startsWith(kPrefix))
        return false;
    const QList<QStringView> parts = verifier.sliced(kPrefix.size()).split(u'$');
    if (parts.size() != 3)
        return false;
    const QList<QStringView> costs = costsOf(verifier);
    return costs.size() == 3 && isCost(costs[0], u"m=", kMostVerifierKibibytes) &&
           isCost(costs[1], u"t=", kMostVerifierPasses) &&
           isCost(costs[2], u"p=", kMostVerifierLanes) && isBase64(parts[1], kSaltBase64) &&
           isBase64(parts[2], kHashBase64);
}

std::optional<QString> makeVerifier(QStringView password)
{
    if (!sodiumReady())
        return std::nullopt;
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    const PasswordBytes bytes(password);
    if (crypto_pwhash_str(hash.data(), bytes.data(), bytes.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    QByteArray stored(hash.data());
    // What this program cannot read back it does not write.
    if (stored.contains(kStoredComma))
        return std::nullopt;
    stored.replace(',', kStoredComma);
    if (!std::all_of(stored.cbegin(), stored.cend(), isStorable))
        return std::nullopt;
    QString verifier = QString::fromLatin1(stored);
    if (!isWellFormedVerifier(verifier))
        return std::nullopt;
    return verifier;
}

PasswordCheck checkVerifier(QStringView verifier, QStringView typed)
{
    if (!isWellFormedVerifier(verifier) || !sodiumReady())
        return PasswordCheck::Wrong;
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    // The last byte stays the terminating zero.
    if (verifier.size() >= static_cast<qsizetype>(hash.size()))
        return PasswordCheck::Wrong;
    for (qsizetype i = 0; i < verifier.size(); ++i) {
        const char16_t c = verifier[i].unicode();
        if (c > 0x7F || !isStorable(static_cast<char>(c)))
            return PasswordCheck::Wrong;
        hash[static_cast<size_t>(i)] = c == kStoredComma ? ',' : static_cast<char>(c);
    }
    const PasswordBytes bytes(typed);
    if (crypto_pwhash_str_verify(hash.data(), bytes.data(), bytes.size()) == 0)
        return PasswordCheck::Matches;
    return hashMemoryAvailable(verifier) ? PasswordCheck::Wrong : PasswordCheck::NoMemory;
}

} // namespace cifernok
