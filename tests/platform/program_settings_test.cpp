// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/program_settings.h"

#include "support/case_names.h"
#include "support/direction_names.h"
#include "support/file_bytes.h"
#include "support/file_kinds.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {

// Found by argument-dependent lookup, which looks past no unnamed namespace.
void PrintTo(const TeacherClass& c, std::ostream* out)
{
    *out << c.name.toStdString() << " [" << c.folders.join(u" | "_s).toStdString() << "] "
         << c.roster.toStdString();
}

namespace {

using test::PrintTo;

// Gives a test its own temporary folder and a settings path inside it. Neither the file nor its
// cifernok folder is made here, so a test starts with nothing stored. A test that writes the
// file's bytes itself must make the folder first, unless a setter has already done so.
class ProgramSettingsTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path() const { return dir.filePath(u"cifernok/cifernok.conf"_s); }

    QTemporaryDir dir;
};

TEST_F(ProgramSettingsTest, NothingIsSetWithoutAFile)
{
    const ProgramSettings settings(path());
    EXPECT_EQ(settings.childName(), std::nullopt);
    EXPECT_EQ(settings.sharingFolder(), std::nullopt);
    // Reading alone must not create the file.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(ProgramSettingsTest, ValuesReadBackInANewObject)
{
    // Separate objects set and read, so a value held in memory by one object cannot pass for a
    // stored one. The outer blanks go, but the comma and the semicolon stay: unquoted in an INI
    // file, a comma would turn the text into a list and a semicolon would cut it short.
    ASSERT_TRUE(ProgramSettings(path()).setChildName(u"  Иванова, Маша  "_s));
    ASSERT_TRUE(ProgramSettings(path()).setSharingFolder(u"/home/u/Отчёты; общие"_s));
    const ProgramSettings settings(path());
    EXPECT_EQ(settings.childName(), u"Иванова, Маша"_s);
    EXPECT_EQ(settings.sharingFolder(), u"/home/u/Отчёты; общие"_s);
}

TEST_F(ProgramSettingsTest, TheAssignmentsFolderAndTheTeachersNameAreTheirOwnKeys)
{
    EXPECT_EQ(ProgramSettings(path()).assignmentsFolder(), std::nullopt);
    ASSERT_TRUE(ProgramSettings(path()).setSharingFolder(u"/srv/Отчёты"_s));
    ASSERT_TRUE(ProgramSettings(path()).setAssignmentsFolder(u"/srv/Задания"_s));
    EXPECT_EQ(ProgramSettings(path()).assignmentsFolder(), u"/srv/Задания"_s);
    EXPECT_EQ(ProgramSettings(path()).sharingFolder(), u"/srv/Отчёты"_s);
    // The key's spelling is pinned as well, since under a renamed key the files already stored
    // would read as unset.
    EXPECT_TRUE(fileBytes(path()).contains("assignments="));

    EXPECT_EQ(ProgramSettings(path()).teacherName(), std::nullopt);
    // The stored name begins with a right-to-left mark and has blanks on both sides. Once the mark
    // and the blanks are dropped, Анна is left.
    writeFileBytes(path(), "[teacher]\nname=\u200f \xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0 \n");
    EXPECT_EQ(ProgramSettings(path()).teacherName(), u"Анна"_s);
}

// The overview's folders, whatever their names hold: one, several, commas
// and blanks among them, and none again.
TEST_F(ProgramSettingsTest, TheOverviewsFoldersReadBackAsKept)
{
    EXPECT_TRUE(ProgramSettings(path()).overviewFolders().isEmpty());
    // One entry and several are different cases: QSettings writes a list of one as a plain value,
    // which must still come back as a list. In the second list the comma, the quotes and the
    // semicolon belong to the names and must not split or cut them.
    const QStringList lists[] = {
        {u"/srv/Класс 3б/pc1"_s},
        {u"/srv/pc1"_s, u"/srv/3а, 3б"_s, u"/srv/\"кавычки\"; и точка с запятой"_s},
    };
    // The second list goes over the first, so a leftover entry would show up in the comparison.
    for (const QStringList& folders : lists) {
        ASSERT_TRUE(ProgramSettings(path()).setOverviewFolders(folders));
        EXPECT_EQ(ProgramSettings(path()).overviewFolders(), folders);
    }
    EXPECT_TRUE(fileBytes(path()).contains("[overview]"));
    ASSERT_TRUE(ProgramSettings(path()).setOverviewFolders({}));
    EXPECT_TRUE(ProgramSettings(path()).overviewFolders().isEmpty());
}

TEST_F(ProgramSettingsTest, TheOverviewsListReadsBackAsKept)
{
    EXPECT_EQ(ProgramSettings(path()).overviewRoster(), std::nullopt);
    ASSERT_TRUE(ProgramSettings(path()).setOverviewRoster(u"/home/t/Список 5а, 2027.txt"_s));
    EXPECT_EQ(ProgramSettings(path()).overviewRoster(), u"/home/t/Список 5а, 2027.txt"_s);
    EXPECT_TRUE(fileBytes(path()).contains("roster="));
    // An empty text unsets the value, so it reads as nullopt and not as an empty path.
    ASSERT_TRUE(ProgramSettings(path()).setOverviewRoster({}));
    EXPECT_EQ(ProgramSettings(path()).overviewRoster(), std::nullopt);
}

TEST_F(ProgramSettingsTest, TheTeachersClassesReadBackAsKept)
{
    EXPECT_TRUE(ProgramSettings(path()).teacherClasses().empty());
    // A complete class, one without a roster and one without folders: leaving out either part must
    // not lose the class or shift its neighbours. The comma in "pc2, pc3" is part of a single
    // folder name.
    const std::vector<TeacherClass> classes{
        {u"5А"_s, {u"/srv/5а/pc1"_s, u"/srv/5а/pc2, pc3"_s}, u"/home/t/5а.txt"_s},
        {u"6А"_s, {u"/srv/6а"_s}, {}},
        {u"Кружок"_s, {}, u"/home/t/кружок.txt"_s},
    };
    // Stored first to show that neither writing nor clearing the classes touches the overview's
    // own folders.
    ASSERT_TRUE(ProgramSettings(path()).setOverviewFolders({u"/srv/без класса"_s}));
    ASSERT_TRUE(ProgramSettings(path()).setTeacherClasses(classes));
    EXPECT_EQ(ProgramSettings(path()).teacherClasses(), classes);
    EXPECT_TRUE(fileBytes(path()).contains("[classes]"));
    EXPECT_EQ(ProgramSettings(path()).overviewFolders(), QStringList{u"/srv/без класса"_s});

    // Fewer classes leave none of the old ones behind.
    ASSERT_TRUE(ProgramSettings(path()).setTeacherClasses({classes[1]}));
    EXPECT_EQ(ProgramSettings(path()).teacherClasses(), std::vector<TeacherClass>{classes[1]});
    ASSERT_TRUE(ProgramSettings(path()).setTeacherClasses({}));
    EXPECT_TRUE(ProgramSettings(path()).teacherClasses().empty());
    // The group must be gone from the file, heading and keys alike. The folder kept beside it is
    // spelled in Cyrillic, so it cannot match this Latin word.
    EXPECT_FALSE(fileBytes(path()).contains("classes"));
    EXPECT_EQ(ProgramSettings(path()).overviewFolders(), QStringList{u"/srv/без класса"_s});
}

// As a teacher may write the file by hand.
TEST_F(ProgramSettingsTest, TheTeachersClassesAreReadAsWrittenByHand)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).path()));
    // The fourth name starts with a right-to-left override, to be dropped on reading. Its literal
    // is split before the 6 because a hex escape takes in all hex digits that follow, and would
    // swallow that one too. The fourth class's folders are an unquoted list, so here the comma
    // does separate two of them.
    writeFileBytes(path(), "[classes]\n"
                           "1\\name=\" 5\xd0\x90 \"\n"
                           "1\\folders=/srv/5a\n"
                           "1\\roster=/home/t/5a.txt\n"
                           "2\\name=\n"
                           "2\\folders=/srv/nameless\n"
                           "3\\name=5\xd0\xb0\n"
                           "3\\folders=/srv/again\n"
                           "4\\name=\xe2\x80\xae"
                           "6\xd0\x90\n"
                           "4\\folders=/srv/6a/pc1, /srv/6a/pc2\n"
                           "size=4\n");
    // Of the four entries two remain. The second has no name, and the third, 5а, repeats 5А in
    // another case, so the first one wins and keeps its folder. The fourth has no roster line,
    // which gives an empty roster.
    const std::vector<TeacherClass> expected{
        {u"5А"_s, {u"/srv/5a"_s}, u"/home/t/5a.txt"_s},
        {u"6А"_s, {u"/srv/6a/pc1"_s, u"/srv/6a/pc2"_s}, {}},
    };
    EXPECT_EQ(ProgramSettings(path()).teacherClasses(), expected);
}

TEST_F(ProgramSettingsTest, PracticeIsOffUnlessSwitchedOn)
{
    EXPECT_FALSE(ProgramSettings(path()).practiceEnabled());
    ASSERT_TRUE(ProgramSettings(path()).setPracticeEnabled(true));
    EXPECT_TRUE(ProgramSettings(path()).practiceEnabled());
    EXPECT_TRUE(fileBytes(path()).contains("enabled=true"));
    ASSERT_TRUE(ProgramSettings(path()).setPracticeEnabled(false));
    EXPECT_FALSE(ProgramSettings(path()).practiceEnabled());

    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"cifernok"_s)));
    // A plain QVariant conversion takes any text but an empty one, "0" or "false" as true, so the
    // reader has to be stricter for this to stay off.
    writeFileBytes(path(), "[practice]\nenabled=yes please\n");
    EXPECT_FALSE(ProgramSettings(path()).practiceEnabled());
}

TEST_F(ProgramSettingsTest, AnEmptyValueRemovesTheSetting)
{
    ASSERT_TRUE(ProgramSettings(path()).setSharingFolder(u"/srv/share"_s));
    ASSERT_TRUE(ProgramSettings(path()).setSharingFolder(QString()));
    EXPECT_EQ(ProgramSettings(path()).sharingFolder(), std::nullopt);
}

struct FileCase
{
    const char* name;
    QByteArray bytes;
};

// An unquoted comma makes QSettings return a list, which counts as no text at all. The garbage
// needs its explicit length because it starts with a zero byte; the 8 takes in the seven bytes
// written and the literal's closing zero.
const FileCase kUnsetFiles[] = {
    {"empty file", ""_ba},
    {"empty values", "[child]\nname=\n[sharing]\nfolder=   \n"_ba},
    {"a list where a text belongs", "[child]\nname=a, b\n[sharing]\nfolder=x, y\n"_ba},
    {"binary garbage", QByteArray("\0\xff\x01[\n=\0", 8)},
};

class UnsetSettingsFile : public ProgramSettingsTest, public testing::WithParamInterface<FileCase>
{
};

TEST_P(UnsetSettingsFile, ReadsAsNothingSet)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"cifernok"_s)));
    writeFileBytes(path(), GetParam().bytes);
    const ProgramSettings settings(path());
    EXPECT_EQ(settings.childName(), std::nullopt);
    EXPECT_EQ(settings.sharingFolder(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(ProgramSettings, UnsetSettingsFile, testing::ValuesIn(kUnsetFiles),
                         test::byName);

class SettingsFileKind : public ProgramSettingsTest, public testing::WithParamInterface<FileKind>
{
};

// A FIFO in the file's place must not hang the start.
TEST_P(SettingsFileKind, NoRegularFileReadsAsNothingSet)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"cifernok"_s)));
    GetParam().make(path(), dir.filePath(u"outside"_s));
    EXPECT_EQ(ProgramSettings(path()).childName(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(ProgramSettings, SettingsFileKind, testing::ValuesIn(notRegularFiles()),
                         test::byName);

TEST_F(ProgramSettingsTest, AWindowsPlaceReadsBackAsStored)
{
    EXPECT_EQ(ProgramSettings(path()).windowPlace(u"overview"_s), std::nullopt);
    // A negative position is valid, as on a screen left of the main one; only the width and the
    // height have to be positive.
    ASSERT_TRUE(ProgramSettings(path()).setWindowPlace(u"overview"_s, QRect(-20, 35, 900, 410)));
    EXPECT_EQ(ProgramSettings(path()).windowPlace(u"overview"_s), QRect(-20, 35, 900, 410));
    EXPECT_EQ(ProgramSettings(path()).windowPlace(u"sharing"_s), std::nullopt);
    // Stored as four plain numbers, x, y, width and height, and not in the @Rect form QSettings
    // uses for a QRect.
    EXPECT_TRUE(fileBytes(path()).contains("overview=-20 35 900 410"));
}

struct PlaceCase
{
    // Becomes part of the test's name unchanged, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* stored;
};

// A place is taken whole or not at all: a wrong count, a word among the numbers, or a size of zero
// or less makes it unset.
constexpr PlaceCase kNoPlaces[] = {
    {"ThreeNumbers", "[windows]\nsummary=1 2 3\n"},
    {"FiveNumbers", "[windows]\nsummary=1 2 3 4 5\n"},
    {"AWord", "[windows]\nsummary=1 2 wide 4\n"},
    {"NoWidth", "[windows]\nsummary=10 10 0 400\n"},
    {"NegativeHeight", "[windows]\nsummary=10 10 400 -3\n"},
    {"Empty", "[windows]\nsummary=\n"},
};

class NoWindowPlace : public ProgramSettingsTest, public testing::WithParamInterface<PlaceCase>
{
};

TEST_P(NoWindowPlace, ReadsAsNeverPlaced)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"cifernok"_s)));
    writeFileBytes(path(), GetParam().stored);
    EXPECT_EQ(ProgramSettings(path()).windowPlace(u"summary"_s), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(ProgramSettings, NoWindowPlace, testing::ValuesIn(kNoPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

class ChildNameDirections : public ProgramSettingsTest,
                            public testing::WithParamInterface<test::DirectionName>
{
};

TEST_P(ChildNameDirections, AreLeftOutWhenTheNameIsSet)
{
    ASSERT_TRUE(ProgramSettings(path()).setChildName(QString::fromUtf16(GetParam().given)));
    // Read with QSettings directly: childName() cleans as well, and would hide a setter that
    // stored the controls.
    EXPECT_EQ(QSettings(path(), QSettings::IniFormat).value(u"child/name"_s).toString(),
              QString::fromUtf16(GetParam().shown));
    EXPECT_EQ(ProgramSettings(path()).childName(), QString::fromUtf16(GetParam().shown));
}

// A file edited by hand, or written before names were cleaned.
TEST_P(ChildNameDirections, AreLeftOutWhenTheNameIsRead)
{
    // The opposite way round: the setter is bypassed so that the controls reach the file. The
    // temporary object writes its value out when it is destroyed at the end of this statement,
    // before the read below.
    QSettings(path(), QSettings::IniFormat)
        .setValue(u"child/name"_s, QString::fromUtf16(GetParam().given));
    EXPECT_EQ(ProgramSettings(path()).childName(), QString::fromUtf16(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(ProgramSettings, ChildNameDirections,
                         testing::ValuesIn(test::kDirectionNames), test::byName);

TEST_F(ProgramSettingsTest, ANameOfDirectionControlsAndBlanksIsNoName)
{
    QSettings(path(), QSettings::IniFormat).setValue(u"child/name"_s, u"\u202E \u2066 \u200F"_s);
    EXPECT_EQ(ProgramSettings(path()).childName(), std::nullopt);
    // The controls must go before the blanks are trimmed. Trimmed first, this name would keep the
    // blanks that stand between the controls and Оля.
    ASSERT_TRUE(ProgramSettings(path()).setChildName(u" \u202E Оля \u202C "_s));
    EXPECT_EQ(ProgramSettings(path()).childName(), u"Оля"_s);
}

// Made at the first copy and the same ever after, beside the other
// settings, which it leaves as they were.
TEST_F(ProgramSettingsTest, AChildIdIsMadeOnceAndKept)
{
    ASSERT_TRUE(ProgramSettings(path()).setChildName(u"Маша"_s));
    // Asking for the id does not make one; only madeChildId() does.
    EXPECT_EQ(ProgramSettings(path()).childId(), std::nullopt);
    const std::optional<QString> made = ProgramSettings(path()).madeChildId();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->size(), 32);
    EXPECT_EQ(ProgramSettings(path()).childId(), made);
    EXPECT_EQ(ProgramSettings(path()).madeChildId(), made);
    EXPECT_EQ(ProgramSettings(path()).childName(), u"Маша"_s);

    // A second settings file must get a different id, which rules out a fixed value.
    const QTemporaryDir other;
    const std::optional<QString> another =
        ProgramSettings(other.filePath(u"cifernok.conf"_s)).madeChildId();
    ASSERT_TRUE(another);
    EXPECT_NE(another, made);
}

// An id that could not be kept would be another one at each start.
TEST_F(ProgramSettingsTest, NoIdIsMadeWhereNoneCanBeKept)
{
    // A folder under the file's own name makes saving fail.
    ASSERT_TRUE(QDir().mkpath(path()));
    EXPECT_EQ(ProgramSettings(path()).madeChildId(), std::nullopt);
}

TEST(AccountChildName, IsNeverEmpty)
{
    // Only that there is some text is pinned, not which.
    EXPECT_FALSE(accountChildName().isEmpty());
}

} // namespace
} // namespace cifernok
