// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "access_outcome.h"

#include "platform/write_result.h"
#include "records/password_field.h"

#include <QString>
#include <QStringView>
#include <variant>

namespace cifernok {

// The verifier of a new password, at the first run or a change: a password
// has at least one character, since an empty one would open the report to
// anyone. Otherwise the outcome that refuses it.
std::variant<PasswordField, AccessOutcome> newPasswordField(QStringView typed);

// The reason of an outcome whose record was not written: the file, and why
// in the parent's words (writeFailureWords); the writer has logged both.
QString notWrittenText(QStringView fileName, const WriteResult& written);

} // namespace cifernok
