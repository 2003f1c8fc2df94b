#include "password_verifier.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <sodium.h>

namespace cifernok {

namespace {

// libsodium's string separates its cost parameters with commas, which end a
// field of the record; its base64 has no ';', so the swap is reversible.
constexpr char StoredComma = ';';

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

} // namespace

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
    if (stored.contains(StoredComma))
        return std::nullopt;
    stored.replace(',', StoredComma);
    if (!std::all_of(stored.cbegin(), stored.cend(), isStorable))
        return std::nullopt;
    return QString::fromLatin1(stored);
}

bool verifierMatches(QStringView verifier, QStringView typed)
{
    if (!sodiumReady())
        return false;
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    // The last byte stays the terminating zero.
    if (verifier.size() >= static_cast<qsizetype>(hash.size()))
        return false;
    for (qsizetype i = 0; i < verifier.size(); ++i) {
        const char16_t c = verifier[i].unicode();
        if (c > 0x7F || !isStorable(static_cast<char>(c)))
            return false;
        hash[static_cast<size_t>(i)] = c == StoredComma ? ',' : static_cast<char>(c);
    }
    const PasswordBytes bytes(typed);
    return crypto_pwhash_str_verify(hash.data(), bytes.data(), bytes.size()) == 0;
}

} // namespace cifernok
