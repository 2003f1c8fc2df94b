// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

namespace cifernok {

// A salted Argon2id verifier of a password, as the progress record stores it:
// printable ASCII without the double quote, the comma and the blank, always
// longer than the 25 characters a password box takes. The cost parameters
// travel inside it, so verifiers made with other costs still verify.

// A fresh salt each time. Nothing when the machine cannot spare the memory
// the hash needs.
std::optional<QString> makeVerifier(QStringView password);

// What this program writes: "$argon2id$v=19$m=M;t=T;p=P$SALT$HASH", a 16-byte
// salt and a 32-byte hash in unpadded base64, and costs no higher than the
// limits below. The limits leave room for stronger settings later, yet keep a
// crafted verifier from holding a password check for minutes.
inline constexpr quint64 kMostVerifierPasses = 10;
inline constexpr quint64 kMostVerifierKibibytes = 256 * 1024;
inline constexpr quint64 kMostVerifierLanes = 4;
bool isWellFormedVerifier(QStringView verifier);

enum class PasswordCheck
{
    Matches,
    Wrong,
    // The hash could not get the memory it needs: nothing is known of the
    // password, which is never to be called wrong for it.
    NoMemory,
};

// Wrong for any text that is not a well-formed verifier, without hashing.
PasswordCheck checkVerifier(QStringView verifier, QStringView typed);

} // namespace cifernok
