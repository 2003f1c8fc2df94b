// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher_classes.h"

#include "class_overview.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cifernok {

std::optional<TeacherClass> findClass(const std::vector<TeacherClass>& classes, const QString& name)
{
    const QString key = childKey(name);
    const auto found = std::find_if(classes.begin(), classes.end(),
                                    [&](const TeacherClass& c) { return childKey(c.name) == key; });
    if (found == classes.end())
        return std::nullopt;
    return *found;
}

QString unknownClassText(const QString& name, const std::vector<TeacherClass>& classes)
{
    QStringList names;
    for (const TeacherClass& kept : classes)
        names << kept.name;
    return u"Класса «"_s + name.trimmed() + u"» нет в настройках учителя; "_s +
           (names.isEmpty() ? u"классов нет"_s : u"классы: "_s + names.join(u", "_s));
}

} // namespace cifernok
