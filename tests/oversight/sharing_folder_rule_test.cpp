// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/sharing_folder_rule.h"

#include "support/case_names.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::PrintTo;

// Checks that a file may not be saved anywhere in the sharing folder, however its path is written.
// Each case names a folder and a target; the fixture lays out real directories and links for them,
// and the rule must answer with the refusal or with nothing. Links, missing directories, steps
// upward and relative paths are covered, each judged by where the file would really end up.
const QString kRefusal = u"в папке обмена хранятся только копии отчётов, выберите другую папку"_s;

// Paths below one temporary directory: the sharing folder "общая" with a
// child's copy in it, a sibling "общая2" whose name starts with the
// folder's, and "дома" outside, with links into the folder and one in the
// folder that points out of it.
struct PlaceCase
{
    const char* name;
    const char16_t* folder; // as the overview was given it
    const char16_t* path;   // where the file would go
    bool refused;
};

// Links have to be followed before a step upward is taken. In "дома/к Вере/../обзор.csv" the link
// leads to "общая/Вера (pc1)", so the step up ends in "общая" and is refused; shortening the text
// first would give "дома/обзор.csv" and let it through. A missing directory has no link to follow,
// so "дома/нет такой/.." is simply "дома".
const PlaceCase kPlaceCases[] = {
    {"in the folder itself", u"общая", u"общая/обзор.csv", true},
    {"over a childs copy", u"общая", u"общая/Вера (pc1)/Setuplit.log", true},
    {"beside a childs copy", u"общая", u"общая/Вера (pc1)/обзор.csv", true},
    {"in a directory not there yet", u"общая", u"общая/Вера (pc1)/новая/обзор.csv", true},
    {"in the folder with a slash after it", u"общая/", u"общая//обзор.csv", true},
    {"through a linked child folder", u"общая", u"дома/к Вере/Setuplit.log", true},
    {"through a linked folder", u"общая", u"дома/к общей/обзор.csv", true},
    {"up from a link into the folder", u"общая", u"дома/к Вере/../обзор.csv", true},
    {"out and in again", u"общая", u"общая/../общая/обзор.csv", true},
    {"up from a missing directory into the folder", u"дома", u"дома/нет такой/../обзор.csv", true},
    {"the folder given through a link", u"дома/к общей", u"общая/Вера (pc1)/Setuplit.log", true},
    {"a folder at the root holds everything", u"/", u"дома/обзор.csv", true},
    {"a sibling whose name starts with the folders", u"общая", u"общая2/обзор.csv", false},
    {"up into the sibling", u"общая", u"общая/../общая2/обзор.csv", false},
    {"above the folder", u"общая", u"общая/../обзор.csv", false},
    {"up from a child folder out of the folder", u"общая", u"общая/Вера (pc1)/../../дома/обзор.csv",
     false},
    {"elsewhere", u"общая", u"дома/обзор.csv", false},
    {"elsewhere in a directory not there yet", u"общая", u"дома/новая/обзор.csv", false},
    {"through a link in the folder that points out", u"общая", u"общая/наружу/обзор.csv", false},
    {"a folder that is not there", u"нет такой", u"нет такой/обзор.csv", false},
};

class SharingFolderRule : public testing::TestWithParam<PlaceCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(at(u"общая/Вера (pc1)"_s)));
        ASSERT_TRUE(QDir().mkpath(at(u"общая2"_s)));
        ASSERT_TRUE(QDir().mkpath(at(u"дома"_s)));
        // A child's copy that is really there, so the cases that name it concern an existing file
        // and the others one still to be made.
        writeFileBytes(at(u"общая/Вера (pc1)/Setuplit.log"_s), "\r\n");
        // QFile::link takes the target first and the new link's name second, so the first two
        // links lie in "дома" and lead into the sharing folder.
        ASSERT_TRUE(QFile::link(at(u"общая/Вера (pc1)"_s), at(u"дома/к Вере"_s)));
        ASSERT_TRUE(QFile::link(at(u"общая"_s), at(u"дома/к общей"_s)));
        // The reverse direction: this link lies in the sharing folder, but a file written through
        // it lands in "дома", so it is allowed.
        ASSERT_TRUE(QFile::link(at(u"дома"_s), at(u"общая/наружу"_s)));
    }

    QString at(const QString& relative) const
    {
        // Only the case with the folder "/" starts with a slash and is passed on as it is; the
        // other paths are placed below the temporary directory.
        return relative.startsWith(u'/') ? relative : m_root.filePath(relative);
    }

    QTemporaryDir m_root;
};

TEST_P(SharingFolderRule, RefusesEveryPlaceInTheFolderAndNoneOutside)
{
    const PlaceCase& c = GetParam();
    const std::optional<QString> refusal =
        sharingFolderRefusal(at(QString::fromUtf16(c.path)), at(QString::fromUtf16(c.folder)));
    EXPECT_EQ(refusal, c.refused ? std::optional(kRefusal) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(SharingFolderRule, SharingFolderRule, testing::ValuesIn(kPlaceCases),
                         test::byName);

// A command's names are often relative to where it is run.
TEST_F(SharingFolderRule, TakesARelativePathFromTheCurrentDirectory)
{
    // The current directory belongs to the whole process. It is put back before the results are
    // compared, so that a failed comparison cannot leave later tests in a directory that is
    // deleted with m_root.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(at(u"общая/Вера (pc1)"_s)));
    const std::optional<QString> here = sharingFolderRefusal(u"Setuplit.log"_s, at(u"общая"_s));
    // Two steps up from "общая/Вера (pc1)" is the temporary directory, so this path reaches the
    // sibling "общая2" and is allowed.
    const std::optional<QString> sibling =
        sharingFolderRefusal(u"../../общая2/обзор.csv"_s, at(u"общая"_s));
    ASSERT_TRUE(QDir::setCurrent(before));
    EXPECT_EQ(here, kRefusal);
    EXPECT_EQ(sibling, std::nullopt);
}

} // namespace
} // namespace cifernok
