// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/program_settings.h"

#include <QString>
#include <optional>
#include <vector>

namespace cifernok {

// The class of that name among the teacher's (--class NAME, the window's
// choice), compared as children's names are (childKey); nothing when there
// is none.
[[nodiscard]] std::optional<TeacherClass> findClass(const std::vector<TeacherClass>& classes,
                                                    const QString& name);

// Why --class NAME names no class, with the names there are:
// "Класса «5Б» нет в настройках учителя; классы: 5А, 6А" (or "…; классов
// нет" when none is kept).
[[nodiscard]] QString unknownClassText(const QString& name,
                                       const std::vector<TeacherClass>& classes);

} // namespace cifernok
