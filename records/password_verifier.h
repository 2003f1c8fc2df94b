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

// False for any text that is not a verifier.
bool verifierMatches(QStringView verifier, QStringView typed);

} // namespace cifernok
