// SPDX-License-Identifier: GPL-3.0-or-later

#include "new_password.h"

#include "lost_records.h"

#include <optional>
#include <utility>

namespace cifernok {

QString notWrittenText(QStringView fileName, const WriteResult& written)
{
    QString text = QStringLiteral("Не удалось записать файл ") + fileName.toString();
    // A record the writer would not write has no words for the parent; the
    // log says why.
    if (const QString why = writeFailureWords(written); !why.isEmpty())
        text += QStringLiteral(": ") + why;
    return text;
}

std::variant<PasswordField, AccessOutcome> newPasswordField(QStringView typed)
{
    if (typed.isEmpty())
        return AccessOutcome{AccessResult::EmptyPassword};
    std::optional<PasswordField> field = makePasswordField(typed);
    if (!field)
        return AccessOutcome{AccessResult::NotStored,
                             QStringLiteral("Не хватает памяти, чтобы защитить пароль. Закройте "
                                            "другие программы и попробуйте ещё раз.")};
    return std::move(*field);
}

} // namespace cifernok
