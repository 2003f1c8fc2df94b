// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "password_verifier.h"

#include <QString>
#include <optional>
#include <utility>

namespace cifernok {

// The second field of the progress record: a verifier of the parent's
// password, or, in a record an older version wrote, the password itself.
// There is no empty or default field: one is either made from a password that
// was typed or read from a record, so a writer that has neither cannot put a
// password nobody chose into the record.
class PasswordField
{
public:
    const QString& text() const { return m_text; }
    // A password box takes at most 25 characters and every verifier is longer,
    // so a shorter field is a password stored in clear.
    bool isClear() const;

private:
    explicit PasswordField(QString text)
        : m_text(std::move(text))
    {
    }
    friend std::optional<PasswordField> makePasswordField(QStringView password);
    friend std::optional<PasswordField> readPasswordField(QStringView text, qsizetype& position);

    QString m_text;
};

inline constexpr qsizetype kLongestClearPassword = 25;

// A verifier with a fresh salt. Nothing when it cannot be computed (the hash
// needs 64 MiB); a password is never kept in clear instead.
std::optional<PasswordField> makePasswordField(QStringView password);

// 1 to 25 characters, none of them a quote or a control character: what a
// password box can have put into a record of an older version.
bool isClearPassword(QStringView text);

// The field at position of a record's text, read as readField reads it.
// Nothing when it is neither a clear password nor a well-formed verifier: the
// record is damaged, and a field nobody wrote is never taken for a password.
std::optional<PasswordField> readPasswordField(QStringView text, qsizetype& position);

// A clear field is compared exactly, case and blanks included.
PasswordCheck checkPassword(const PasswordField& field, QStringView typed);
inline bool passwordMatches(const PasswordField& field, QStringView typed)
{
    return checkPassword(field, typed) == PasswordCheck::Matches;
}

} // namespace cifernok
