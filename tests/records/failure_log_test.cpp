// SPDX-License-Identifier: GPL-3.0-or-later

// Failures no window shows leave one line in the records' log that names the
// file and the reason, also where no system call failed.

#include "records/progress_file.h"

#include "records_fixture.h"

#include "platform/file_attributes.h"

#include "support/case_names.h"
#include "support/log_capture.h"
#include <QDir>
#include <cerrno>
#include <cstring>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

using test::LogCapture;

struct UnshownFailure
{
    const char* name;
    std::function<void(const DataDirectory&)> setUp;
    std::function<bool(const DataDirectory&, const Clock&)> write;
    std::function<QString(const DataDirectory&)> file;
    QString reason; // empty where the system's own words may vary
    // The system's words for this error, looked up when the case runs: in the
    // locale the test main has set by then, as the program would log them.
    int systemError = 0;
};

class FailureLog : public RecordsTest, public testing::WithParamInterface<UnshownFailure>
{
};

TEST_P(FailureLog, NamesTheFileAndTheReasonOnce)
{
    const UnshownFailure& failure = GetParam();
    failure.setUp(directory());
    bool written = true;
    {
        const LogCapture capture;
        written = failure.write(directory(), m_clock);
    }
    EXPECT_FALSE(written);
    const QStringList& messages = LogCapture::messages();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"cifernok.records "_s)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(failure.file(directory()))) << messages[0].toStdString();
    ASSERT_TRUE(messages[0].contains(u" : "_s)) << "no reason: " << messages[0].toStdString();
    const QString reason = messages[0].section(u" : "_s, -1);
    EXPECT_FALSE(reason.trimmed().isEmpty()) << messages[0].toStdString();
    if (failure.systemError != 0) {
        EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(failure.systemError)));
    } else if (!failure.reason.isEmpty()) {
        EXPECT_EQ(reason, failure.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RecordsAndHiding, FailureLog,
    testing::Values(
        UnshownFailure{"CompletionWithoutARecord", [](const DataDirectory&) {},
                       [](const DataDirectory& d, const Clock& c) {
                           return static_cast<bool>(recordCompletion(d, c));
                       },
                       [](const DataDirectory& d) { return d.progressPath(); }, u"missing"_s},
        UnshownFailure{
            "CompletionOnADamagedRecord",
            [](const DataDirectory& d) { writeFileBytes(d.progressPath(), "\"x\",\r\n"_ba); },
            [](const DataDirectory& d, const Clock& c) {
                return static_cast<bool>(recordCompletion(d, c));
            },
            [](const DataDirectory& d) { return d.progressPath(); }, u"damaged or unreadable"_s},
        UnshownFailure{
            "HidingAMissingFile", [](const DataDirectory&) {},
            [](const DataDirectory& d, const Clock&) { return setHiddenAlone(d.reportPath()); },
            [](const DataDirectory& d) { return d.reportPath(); }, QString(), ENOENT},
        // A list that cannot be read is not written over: the names it holds
        // would be lost.
        UnshownFailure{
            "HidingBesideAnUnreadableList",
            [](const DataDirectory& d) {
                writeFileBytes(d.reportPath(), "\r\n"_ba);
                ASSERT_TRUE(QDir(d.root()).mkdir(u".hidden"_s));
            },
            [](const DataDirectory& d, const Clock&) { return setHiddenAlone(d.reportPath()); },
            [](const DataDirectory& d) { return d.root() + u"/.hidden"_s; }, QString()}),
    test::byName);

} // namespace
} // namespace cifernok
