// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/child_copy.h"

#include "support/case_names.h"
#include "support/direction_names.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// Tests a child's copy as text and bytes, without touching the disk. Tables of cases run through
// childFolderName, which joins child and host into one folder name, and isForeignEntry, which
// tells by name alone what in a sharing folder is no child's. The info file is tested both ways:
// childInfoBytes writes a ChildInfo as lines under [child], and readChildInfo gives it back or
// gives nothing. The writer's exact bytes are compared as well as the round trip, so an error that
// both functions share still shows.
struct FolderNameCase
{
    const char* name;
    QString child;
    QString host;
    QString folder;
};

// The limit of 100 counts UTF-8 bytes, and the name is what gets cut, not the host. With " (pc)"
// taking 5 bytes, 47 Cyrillic letters of 2 bytes make 99 and a 48th would make 101. With " (host)"
// taking 7, 93 ASCII letters fill the 100 exactly. 23 + 18 * 4 + 5 is 100 too, so the nineteenth
// 4-byte letter goes as a whole. Blanks at the ends, a tab among them, are dropped, while a line
// feed inside becomes an underscore.
const FolderNameCase kFolderNames[] = {
    {"Cyrillic name kept", u"Маша Иванова"_s, u"kitchen-pc"_s, u"Маша Иванова (kitchen-pc)"_s},
    {"allowed punctuation kept", u"Ann-Marie_O.(2)"_s, u"pc"_s, u"Ann-Marie_O.(2) (pc)"_s},
    {"path separators and quotes replaced", u"a/b\\c:\"d\"*?<>|"_s, u"pc"_s,
     u"a_b_c__d______ (pc)"_s},
    {"leading dot replaced", u"..hidden"_s, u"pc"_s, u"_.hidden (pc)"_s},
    {"blanks around the name dropped", u"  Петя  "_s, u"pc"_s, u"Петя (pc)"_s},
    {"control characters replaced", u"Пе\nтя\t"_s, u"pc"_s, u"Пе_тя (pc)"_s},
    {"character outside the BMP becomes one underscore", u"Коля🙂"_s, u"pc"_s,
     u"Коля_ (pc)"_s},
    {"letter outside the BMP kept whole", u"𝔄"_s, u"pc"_s, u"𝔄 (pc)"_s},
    {"combining accent is no letter", u"Е\u0308ва"_s, u"pc"_s, u"Е_ва (pc)"_s},
    {"host name made safe too", u"Оля"_s, u"my/host name"_s, u"Оля (my_host name)"_s},
    {"empty name", u""_s, u"pc"_s, u"_ (pc)"_s},
    {"Cyrillic name cut on a character boundary", QString(60, u'Ж'), u"pc"_s,
     QString(47, u'Ж') + u" (pc)"_s},
    {"ASCII name cut to the byte", QString(120, u'a'), u"host"_s, QString(93, u'a') + u" (host)"_s},
    {"a pair is not split at the cut", QString(23, u'a') + u"𝔄"_s.repeated(19), u"pc"_s,
     QString(23, u'a') + u"𝔄"_s.repeated(18) + u" (pc)"_s},
};

class ChildFolderName : public testing::TestWithParam<FolderNameCase>
{
};

TEST_P(ChildFolderName, IsSafeAndAtMostAHundredBytes)
{
    const FolderNameCase& c = GetParam();
    const QString folder = childFolderName(c.child, c.host);
    EXPECT_EQ(folder, c.folder);
    // The size is taken after toUtf8, since QString::size counts UTF-16 units and would let a long
    // Cyrillic name pass at about twice the limit.
    EXPECT_LE(folder.toUtf8().size(), kLongestChildFolderName);
}

INSTANTIATE_TEST_SUITE_P(ChildCopy, ChildFolderName, testing::ValuesIn(kFolderNames), test::byName);

struct NumberedNameCase
{
    const char* name;
    QString child;
    int number;
    QString folder;
};

// Number 1 gives the same form as a call without a number. The number's bytes come off the name: "
// (pc) 12" takes 8, so 92 of the 120 letters stay.
const NumberedNameCase kNumberedNames[] = {
    {"first has no number", u"Аня"_s, 1, u"Аня (pc)"_s},
    {"second", u"Аня"_s, 2, u"Аня (pc) 2"_s},
    {"tenth", u"Аня"_s, 10, u"Аня (pc) 10"_s},
    // The number is what tells the accounts apart: the name gives way.
    {"long name cut for the number", QString(120, u'a'), 12, QString(92, u'a') + u" (pc) 12"_s},
};

class NumberedChildFolderName : public testing::TestWithParam<NumberedNameCase>
{
};

TEST_P(NumberedChildFolderName, KeepsItsNumberWithinAHundredBytes)
{
    const NumberedNameCase& c = GetParam();
    const QString folder = childFolderName(c.child, u"pc"_s, c.number);
    EXPECT_EQ(folder, c.folder);
    EXPECT_LE(folder.toUtf8().size(), kLongestChildFolderName);
}

INSTANTIATE_TEST_SUITE_P(ChildCopy, NumberedChildFolderName, testing::ValuesIn(kNumberedNames),
                         test::byName);

struct EntryCase
{
    const char* name;
    QString fileName;
    bool foreign;
};

// The Syncthing prefix counts at the start of a name, so the same text in the middle leaves a
// child's folder valid. The conflict mark counts further in, whether it ends a folder's name or
// stands before an extension.
const EntryCase kEntries[] = {
    {"child folder", u"Маша (pc)"_s, false},
    {"Syncthing marker", u".stfolder"_s, true},
    {"Syncthing versions", u".stversions"_s, true},
    {"Syncthing ignore file", u".stignore"_s, true},
    {"Syncthing temporary", u"~syncthing~Setuplit.log.tmp"_s, true},
    {"older Syncthing temporary", u".syncthing.Setuplit.log.tmp"_s, true},
    {"durable write temporary", u".Setuplit.log.XXXXXX"_s, true},
    {"conflict copy of a folder", u"Маша (pc).sync-conflict-20261231-101010-ABCDEFG"_s, true},
    {"conflict copy of the report", u"Setuplit.sync-conflict-20261231-101010-ABCDEFG.log"_s, true},
    {"tilde elsewhere", u"Маша~syncthing~ (pc)"_s, false},
};

class ForeignEntry : public testing::TestWithParam<EntryCase>
{
};

TEST_P(ForeignEntry, IsSkipped)
{
    EXPECT_EQ(isForeignEntry(GetParam().fileName), GetParam().foreign);
}

INSTANTIATE_TEST_SUITE_P(ChildCopy, ForeignEntry, testing::ValuesIn(kEntries), test::byName);

TEST(ChildInfo, BytesAreUtf8LinesWithTheOffset)
{
    // CR and LF each become one blank, hence the two blanks in the expected line. If they were
    // written as they are, the rest of the name would start a second name= line.
    const ChildInfo info{u"Маша\r\nname=Ваня"_s, u"pc"_s, u"2.2"_s,
                         QDateTime(QDate(2026, 12, 31), QTime(15, 20, 5), QTimeZone(3 * 3600))};
    // The info has no id set, and the bytes end with the copied line: an empty id gets no line of
    // its own.
    EXPECT_EQ(childInfoBytes(info), u"[child]\nname=Маша  name=Ваня\nhost=pc\nversion=2.2\n"
                                    "copied=2026-12-31T15:20:05+03:00\n"_s.toUtf8());
}

TEST(ChildInfo, IdIsTheLastLineAndReadsBack)
{
    ChildInfo info{u"Маша"_s, u"pc"_s, u"2.2"_s,
                   QDateTime(QDate(2026, 12, 31), QTime(15, 20, 5), QTimeZone(3 * 3600))};
    info.id = u"0f1e2d3c4b5a69788796a5b4c3d2e1f0"_s;
    EXPECT_EQ(childInfoBytes(info), u"[child]\nname=Маша\nhost=pc\nversion=2.2\n"
                                    "copied=2026-12-31T15:20:05+03:00\n"
                                    "id=0f1e2d3c4b5a69788796a5b4c3d2e1f0\n"_s.toUtf8());
    const std::optional<ChildInfo> read = readChildInfo(childInfoBytes(info));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, info.id);
    EXPECT_EQ(read->childName, info.childName);
}

// A value read writes back as bytes that read the same.
TEST(ChildInfo, AnIdOfBlanksAndControlsIsNoId)
{
    ChildInfo info{u"Маша"_s, u"pc"_s, u"2.2"_s, QDateTime()};
    // Controls turn into blanks and the ends are trimmed, which leaves nothing of this id, so its
    // line is left out. In the next value the line feed stands between letters and stays as one
    // blank.
    info.id = u" \x01\t "_s;
    EXPECT_FALSE(childInfoBytes(info).contains("id="));
    info.id = u"ab\ncd"_s;
    EXPECT_TRUE(childInfoBytes(info).endsWith("\nid=ab cd\n"));
}

TEST(ChildInfo, ReadsBackWhatWasWritten)
{
    // The name holds an equals sign itself: a line is split at its first one, and the rest belongs
    // to the value.
    const ChildInfo info{u"Маша = Маруся"_s, u"pc"_s, u"2.2"_s,
                         QDateTime(QDate(2026, 12, 31), QTime(15, 20, 5), QTimeZone(-5 * 3600))};
    const std::optional<ChildInfo> read = readChildInfo(childInfoBytes(info));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->childName, info.childName);
    EXPECT_EQ(read->hostName, info.hostName);
    EXPECT_EQ(read->version, info.version);
    EXPECT_EQ(read->copied, info.copied);
    // QDateTime compares moments, so the equality above would also hold for the same moment in
    // another zone. The offset needs its own check.
    EXPECT_EQ(read->copied.offsetFromUtc(), -5 * 3600);
}

struct InfoCase
{
    const char* name;
    QByteArray bytes;
    bool read;
    QString childName;
    bool copiedValid;
    QString id{};
};

// Nothing is read when the [child] group is absent or the bytes are no UTF-8. Short of that, each
// field stands alone: a damaged time gives an invalid QDateTime and keeps the name, and a last
// line without its line end still counts. The id may stand on any line of the group, is trimmed of
// blanks, and keeps control characters that childInfoBytes would not write.
const InfoCase kInfos[] = {
    {"CR LF line ends", "[child]\r\nname=Оля\r\ncopied=2026-01-02T03:04:05Z\r\n"_ba, true, u"Оля"_s,
     true},
    {"no group", "name=Оля\n"_ba, false, {}, false},
    {"empty", ""_ba, false, {}, false},
    {"cut in the middle", "[child]\nname=Ол"_ba, true, u"Ол"_s, false},
    {"other groups ignored", "[other]\nname=x\n[child]\nname=Оля\n"_ba, true, u"Оля"_s, false},
    {"damaged time", "[child]\nname=Оля\ncopied=вчера\n"_ba, true, u"Оля"_s, false},
    {"no UTF-8", "[child]\nname=\xce\xeb\xff\n"_ba, false, {}, false},
    {"zero bytes", QByteArray(64, '\0'), false, {}, false},
    {"older version without an id", "[child]\nname=Оля\nhost=pc\nversion=2.1\n"_ba, true, u"Оля"_s,
     false},
    {"id among the lines", "[child]\nid= abc \nname=Оля\n"_ba, true, u"Оля"_s, false, u"abc"_s},
    {"id of control characters", "[child]\nid=\x01\x02\nname=Оля\n"_ba, true, u"Оля"_s, false,
     u"\x01\x02"_s},
};

class ChildInfoRead : public testing::TestWithParam<InfoCase>
{
};

TEST_P(ChildInfoRead, TakesWhatIsThere)
{
    const InfoCase& c = GetParam();
    const std::optional<ChildInfo> read = readChildInfo(c.bytes);
    // Has to end the test on a mismatch, because the lines below dereference the optional.
    ASSERT_EQ(read.has_value(), c.read);
    if (!read)
        return;
    EXPECT_EQ(read->childName, c.childName);
    EXPECT_EQ(read->copied.isValid(), c.copiedValid);
    EXPECT_EQ(read->id, c.id);
}

INSTANTIATE_TEST_SUITE_P(ChildCopy, ChildInfoRead, testing::ValuesIn(kInfos), test::byName);

class ChildInfoDirections : public testing::TestWithParam<test::DirectionName>
{
protected:
    QString given() const { return QString::fromUtf16(GetParam().given); }
    QString shown() const { return QString::fromUtf16(GetParam().shown); }
};

// As another computer's program, or anyone with the folder, may write them.
TEST_P(ChildInfoDirections, AreLeftOutOfTheNamesRead)
{
    // The bytes are put together by hand, since childInfoBytes would already take the direction
    // controls out and leave the reader nothing to do.
    const std::optional<ChildInfo> read =
        readChildInfo((u"[child]\nname="_s + given() + u"\nhost="_s + given() + u"\n"_s).toUtf8());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->childName, shown());
    EXPECT_EQ(read->hostName, shown());
}

TEST_P(ChildInfoDirections, AreLeftOutOfTheNamesWritten)
{
    const ChildInfo info{given(), given(), u"2.2"_s, QDateTime()};
    // An invalid time still gets its line, with an empty value.
    EXPECT_EQ(childInfoBytes(info), (u"[child]\nname="_s + shown() + u"\nhost="_s + shown() +
                                     u"\nversion=2.2\ncopied=\n"_s)
                                        .toUtf8());
}

INSTANTIATE_TEST_SUITE_P(ChildCopy, ChildInfoDirections, testing::ValuesIn(test::kDirectionNames),
                         test::byName);

} // namespace
} // namespace cifernok
