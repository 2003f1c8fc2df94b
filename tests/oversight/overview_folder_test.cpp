// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/overview_folder.h"

#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Checks how a folder is judged before its overview is read, and what the line under its path then
// says. The first suite builds a temporary directory with one subfolder and one plain file and
// compares the verdict for each entry; a separate test takes rights away from a directory. The
// last suite compares the complete status text for each problem and for folders without one. A new
// state is one more row in a table, with a name no other row of that table has.
struct ProblemCase
{
    const char* name;
    const char16_t* entry; // below the temporary folder
    // Empty when the folder may be read.
    std::optional<FolderProblem> problem;
};

class OverviewFolderProblemTest : public ::testing::TestWithParam<ProblemCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder"_s));
        // The plain file serves two cases: named itself it is NotAFolder, while a path that runs
        // on below it, file/below, counts as Missing.
        writeFileBytes(dir.filePath(u"file"_s), "x");
    }

    QTemporaryDir dir;
};

TEST_P(OverviewFolderProblemTest, JudgesTheFolderBeforeItIsRead)
{
    EXPECT_EQ(overviewFolderProblem(dir.filePath(QString::fromUtf16(GetParam().entry))),
              GetParam().problem);
}

// The case names go into the test names unchanged, so they must keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Entries, OverviewFolderProblemTest,
    ::testing::Values(ProblemCase{"Folder", u"folder", std::nullopt},
                      ProblemCase{"Missing", u"нет такой", FolderProblem::Missing},
                      ProblemCase{"MissingBelowAFile", u"file/below", FolderProblem::Missing},
                      ProblemCase{"File", u"file", FolderProblem::NotAFolder}),
    [](const auto& info) { return std::string(info.param.name); });

// Listed, a folder without the search right still shows no subfolder.
TEST(OverviewFolderProblem, AFolderThatMayNotBeLookedIntoIsUnreadable)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root looks into every folder";
    QTemporaryDir dir;
    // Read without execute lets the names be listed but not looked up; execute without read is the
    // reverse. Either one alone must give Unreadable.
    for (const QFile::Permissions rights :
         {QFile::Permissions(QFile::ReadOwner), QFile::Permissions(QFile::ExeOwner)}) {
        ASSERT_TRUE(QFile::setPermissions(dir.path(), rights));
        // The verdict is only kept here and compared after the rights are back, so that
        // QTemporaryDir gets a directory it can list and clean up.
        const std::optional<FolderProblem> problem = overviewFolderProblem(dir.path());
        ASSERT_TRUE(QFile::setPermissions(dir.path(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        EXPECT_EQ(problem, FolderProblem::Unreadable) << int(rights);
    }
}

struct StateCase
{
    const char* name;
    std::optional<FolderProblem> problem;
    std::size_t copies;
    const char16_t* state; // the line under the folder's path
};

class FolderStateTextTest : public ::testing::TestWithParam<StateCase>
{
};

TEST_P(FolderStateTextTest, SaysThePathAndThenTheState)
{
    const QString folder = u"/tmp/Обмен"_s;
    // Two lines are expected: a fixed label with the path in the platform's separators, then the
    // state after one line break.
    EXPECT_EQ(folderStateText(folder, GetParam().problem, GetParam().copies),
              u"Папка обмена: "_s + QDir::toNativeSeparators(folder) + u'\n' +
                  QString::fromUtf16(GetParam().state));
}

// A problem outweighs the rows the window still holds from before it.
INSTANTIATE_TEST_SUITE_P(
    States, FolderStateTextTest,
    ::testing::Values(
        StateCase{"Missing", FolderProblem::Missing, 3,
                  u"Такой папки нет. Проверьте путь к папке обмена."},
        StateCase{"NotAFolder", FolderProblem::NotAFolder, 0,
                  u"Это не папка, а файл. Укажите папку обмена."},
        StateCase{"Unreadable", FolderProblem::Unreadable, 0,
                  u"Папку не прочитать: нет прав на чтение."},
        StateCase{"NoCopies", std::nullopt, 0,
                  u"В папке пока нет копий отчётов учеников. Строка ученика появится здесь, "
                  u"как только копия придёт с его компьютера."},
        StateCase{"Copies", std::nullopt, 2,
                  u"Копий отчётов: 2. Двойной щелчок или Enter по строке открывает сводку "
                  u"ученика."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace cifernok
