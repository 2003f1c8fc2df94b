// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/teacher_classes.h"

#include "support/file_bytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// Exercises three steps that build on each other: finding a teacher's class by name, turning a
// class, a list and extra folders into one choice, and working out from that choice who gets an
// assignment. The first tests use the constant classes here, whose paths are only compared as
// text. The fixture writes real list files, because chooseClass reads the list it settles on.
// Outcomes are variants of a result or a failed CommandResult, and std::get throws on the wrong
// one, so an unexpected outcome fails the test even without a check before it.
const std::vector<TeacherClass> kClasses{
    {u"5А"_s, {u"/srv/5а/pc1"_s, u"/srv/5а/pc2"_s}, u"/home/t/5а.txt"_s},
    {u"6А"_s, {u"/srv/6а"_s}, {}},
};

TEST(TeacherClasses, AreFoundByNameWithoutCaseAndBlanks)
{
    // The name asked for has a blank on both sides and a small Cyrillic letter, the stored one a
    // capital, so a match needs trimming as well as case folding beyond ASCII.
    const std::optional<TeacherClass> found = findClass(kClasses, u" 5а "_s);
    ASSERT_TRUE(found);
    // What comes back carries the stored spelling, not the one typed.
    EXPECT_EQ(found->name, u"5А"_s);
    EXPECT_EQ(found->folders, kClasses[0].folders);
    EXPECT_EQ(found->roster, u"/home/t/5а.txt"_s);
    EXPECT_EQ(findClass(kClasses, u"6А"_s)->folders, QStringList{u"/srv/6а"_s});
    EXPECT_FALSE(findClass(kClasses, u"5Б"_s));
    EXPECT_FALSE(findClass({}, u"5А"_s));
}

TEST(TeacherClasses, AnUnknownClassNamesThoseThereAre)
{
    // The text repeats the name asked for and joins the known names in the order of the settings.
    EXPECT_EQ(unknownClassText(u"5Б"_s, kClasses),
              u"Класса «5Б» нет в настройках учителя; классы: 5А, 6А"_s);
    // With no classes the ending changes, so that no empty list follows a colon.
    EXPECT_EQ(unknownClassText(u"5Б"_s, {}),
              u"Класса «5Б» нет в настройках учителя; классов нет"_s);
}

// The teacher's lists in a folder of the test's own.
class ClassChoiceTest : public testing::Test
{
protected:
    // Class 5А owns a list of two names and 6А has none. The other two files belong to no class;
    // tests pass them as lists of their own. The classes are built here because their list paths
    // depend on the temporary folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        writeFileBytes(list(u"5а.txt"_s), "Аня\nБорис\n");
        writeFileBytes(list(u"другой.txt"_s), "Вера\n");
        // Only line ends: the file can be read but yields no name, which is a different case from
        // a missing file.
        writeFileBytes(list(u"пустой.txt"_s), "\n\n");
        m_classes = {{u"5А"_s, {u"/srv/5а"_s}, list(u"5а.txt"_s)}, {u"6А"_s, {u"/srv/6а"_s}, {}}};
    }
    QString list(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    // Not const, so that a test can point a class at another list.
    std::vector<TeacherClass> m_classes;
};

TEST_F(ClassChoiceTest, NeitherClassNorListReadsTheFoldersGiven)
{
    // After the classes come the class name, the list's path and the folders given; the two in the
    // middle are optional.
    const auto chosen = chooseClass(m_classes, std::nullopt, std::nullopt, {u"/srv/x"_s});
    ASSERT_TRUE(std::holds_alternative<ClassChoice>(chosen));
    const ClassChoice& choice = std::get<ClassChoice>(chosen);
    EXPECT_EQ(choice.folders, QStringList{u"/srv/x"_s});
    EXPECT_FALSE(choice.roster);
    EXPECT_FALSE(choice.startClass);
}

TEST_F(ClassChoiceTest, AClassGivesItsFoldersBeforeThoseGivenAndItsList)
{
    const auto chosen = chooseClass(m_classes, u"5а"_s, std::nullopt, {u"/srv/x"_s});
    ASSERT_TRUE(std::holds_alternative<ClassChoice>(chosen));
    const ClassChoice& choice = std::get<ClassChoice>(chosen);
    // The order counts: the class's folder comes first, then the one given.
    EXPECT_EQ(choice.folders, (QStringList{u"/srv/5а"_s, u"/srv/x"_s}));
    ASSERT_TRUE(choice.roster);
    EXPECT_EQ(choice.roster->names, (QStringList{u"Аня"_s, u"Борис"_s}));
    // The start class is the stored entry whole, with the path of its list, although "5а" was
    // typed.
    EXPECT_EQ(choice.startClass, m_classes[0]);

    // A class without a list applies none.
    const auto without = chooseClass(m_classes, u"6А"_s, std::nullopt, {});
    ASSERT_TRUE(std::holds_alternative<ClassChoice>(without));
    // No roster at all, not an empty one; assignedChildren words its refusal differently for the
    // two.
    EXPECT_FALSE(std::get<ClassChoice>(without).roster);
    EXPECT_EQ(std::get<ClassChoice>(without).startClass, m_classes[1]);
}

TEST_F(ClassChoiceTest, AListTakesThePlaceOfTheClasssOwn)
{
    const auto chosen = chooseClass(m_classes, u"5А"_s, list(u"другой.txt"_s), {});
    ASSERT_TRUE(std::holds_alternative<ClassChoice>(chosen));
    const ClassChoice& choice = std::get<ClassChoice>(chosen);
    EXPECT_EQ(choice.roster->names, QStringList{u"Вера"_s});
    // Only the list's path is exchanged; name and folders stay those of the class.
    EXPECT_EQ(choice.startClass, (TeacherClass{u"5А"_s, {u"/srv/5а"_s}, list(u"другой.txt"_s)}));

    // A list alone is a class without a name or folders of its own.
    const auto alone = chooseClass(m_classes, std::nullopt, list(u"другой.txt"_s), {u"/a"_s});
    ASSERT_TRUE(std::holds_alternative<ClassChoice>(alone));
    // The given folder "/a" is read, but does not become part of the start class compared next.
    EXPECT_EQ(std::get<ClassChoice>(alone).folders, QStringList{u"/a"_s});
    EXPECT_EQ(std::get<ClassChoice>(alone).startClass,
              (TeacherClass{{}, {}, list(u"другой.txt"_s)}));
}

TEST_F(ClassChoiceTest, AnUnknownClassOrAnUnreadableListFails)
{
    // The list given here is readable, so the failure can come from the class name alone.
    const auto unknown = chooseClass(m_classes, u"7В"_s, list(u"другой.txt"_s), {});
    ASSERT_TRUE(std::holds_alternative<CommandResult>(unknown));
    EXPECT_EQ(std::get<CommandResult>(unknown).status, CommandStatus::Failed);
    EXPECT_EQ(std::get<CommandResult>(unknown).message, unknownClassText(u"7В"_s, m_classes));

    // The first pass names no class, the second names 5А. That class has a readable list, yet it
    // does not stand in for the missing one given.
    for (const std::optional<QString>& className :
         {std::optional<QString>(), std::optional(u"5А"_s)}) {
        const auto missing = chooseClass(m_classes, className, list(u"нет.txt"_s), {});
        ASSERT_TRUE(std::holds_alternative<CommandResult>(missing));
        EXPECT_EQ(std::get<CommandResult>(missing).status, CommandStatus::Failed);
        // The expected text is taken from readRoster, so a change of its wording needs no change
        // here.
        EXPECT_EQ(std::get<CommandResult>(missing).message,
                  std::get<RosterFailure>(readRoster(list(u"нет.txt"_s))).text);
    }
    // The class's own list is read as a list given is.
    m_classes[0].roster = list(u"нет.txt"_s);
    EXPECT_TRUE(
        std::holds_alternative<CommandResult>(chooseClass(m_classes, u"5А"_s, std::nullopt, {})));
}

TEST_F(ClassChoiceTest, AnAssignmentGoesToThoseNamedElseToTheList)
{
    // A fixed moment, so that the outcome does not hang on the day the test runs.
    const QDateTime now(QDate(2027, 1, 3), QTime(10, 0));
    const ClassChoice listed = std::get<ClassChoice>(chooseClass(m_classes, u"5А"_s, {}, {}));
    // Гоша is not in the class's list: names given replace the list and need not occur in it.
    EXPECT_EQ(std::get<QStringList>(assignedChildren(listed, {u"Гоша"_s}, now)),
              QStringList{u"Гоша"_s});
    EXPECT_EQ(std::get<QStringList>(assignedChildren(listed, {}, now)),
              (QStringList{u"Аня"_s, u"Борис"_s}));

    const ClassChoice unlisted = std::get<ClassChoice>(chooseClass(m_classes, u"6А"_s, {}, {}));
    const auto none = assignedChildren(unlisted, {}, now);
    ASSERT_TRUE(std::holds_alternative<CommandResult>(none));
    EXPECT_EQ(std::get<CommandResult>(none).message,
              u"у класса «6А» нет списка учеников: задайте, кому задание, «--to ИМЯ[,ИМЯ…]»"_s);
    // Choosing a list without names succeeds; only the assignment made from it is refused.
    const ClassChoice empty =
        std::get<ClassChoice>(chooseClass(m_classes, {}, list(u"пустой.txt"_s), {}));
    const auto nobody = assignedChildren(empty, {}, now);
    ASSERT_TRUE(std::holds_alternative<CommandResult>(nobody));
    // This class has no name, so the message points to it by the path of its list.
    EXPECT_EQ(std::get<CommandResult>(nobody).message,
              u"в списке класса "_s + list(u"пустой.txt"_s) +
                  u" нет ни одного имени: задайте, кому задание, «--to ИМЯ[,ИМЯ…]»"_s);
}

} // namespace
} // namespace cifernok
