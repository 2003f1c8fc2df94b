// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/teacher_classes.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

const std::vector<TeacherClass> kClasses{
    {u"5А"_s, {u"/srv/5а/pc1"_s, u"/srv/5а/pc2"_s}, u"/home/t/5а.txt"_s},
    {u"6А"_s, {u"/srv/6а"_s}, {}},
};

TEST(TeacherClasses, AreFoundByNameWithoutCaseAndBlanks)
{
    const std::optional<TeacherClass> found = findClass(kClasses, u" 5а "_s);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, u"5А"_s);
    EXPECT_EQ(found->folders, kClasses[0].folders);
    EXPECT_EQ(found->roster, u"/home/t/5а.txt"_s);
    EXPECT_EQ(findClass(kClasses, u"6А"_s)->folders, QStringList{u"/srv/6а"_s});
    EXPECT_FALSE(findClass(kClasses, u"5Б"_s));
    EXPECT_FALSE(findClass({}, u"5А"_s));
}

TEST(TeacherClasses, AnUnknownClassNamesThoseThereAre)
{
    EXPECT_EQ(unknownClassText(u"5Б"_s, kClasses),
              u"Класса «5Б» нет в настройках учителя; классы: 5А, 6А"_s);
    EXPECT_EQ(unknownClassText(u"5Б"_s, {}),
              u"Класса «5Б» нет в настройках учителя; классов нет"_s);
}

} // namespace
} // namespace cifernok
