// SPDX-License-Identifier: GPL-3.0-or-later

#include "password_field.h"

#include "field_reader.h"
#include "password_verifier.h"

#include <algorithm>

namespace cifernok {

// Makes, reads and checks the record's password field, whose length alone tells a clear password
// from a verifier. The text is validated before a field is built, so checkPassword can choose
// between plain comparison and hashing by isClear.
bool PasswordField::isClear() const
{
    return m_text.size() <= kLongestClearPassword;
}

std::optional<PasswordField> makePasswordField(QStringView password)
{
    std::optional<QString> verifier = makeVerifier(password);
    if (!verifier)
        return std::nullopt;
    return PasswordField(std::move(*verifier));
}

bool isClearPassword(QStringView text)
{
    // An empty text is refused, since as a field it would match an empty typed password.
    return !text.isEmpty() && text.size() <= kLongestClearPassword &&
           std::none_of(text.cbegin(), text.cend(),
                        [](QChar c) { return c == u'"' || c.category() == QChar::Other_Control; });
}

std::optional<PasswordField> readPasswordField(QStringView text, qsizetype& position)
{
    const std::optional<QStringView> field = readField(text, position);
    // position has already moved past the field, even when it is refused here.
    if (!field || !(isClearPassword(*field) || isWellFormedVerifier(*field)))
        return std::nullopt;
    return PasswordField(field->toString());
}

PasswordCheck checkPassword(const PasswordField& field, QStringView typed)
{
    if (field.isClear())
        return field.text() == typed ? PasswordCheck::Matches : PasswordCheck::Wrong;
    // Only this branch can answer NoMemory; a clear field needs no hash.
    return checkVerifier(field.text(), typed);
}

} // namespace cifernok
