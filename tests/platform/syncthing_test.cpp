// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/syncthing.h"

#include "support/case_names.h"
#include "support/file_bytes.h"
#include "support/process_events.h"
#include "support/syncthing_instance.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// A state as a failed expectation shows it.
std::string described(const SharingState& state)
{
    // The alternatives are tried in turn and whatever remains is read as FolderShared, so a state
    // added to the variant needs a branch of its own here, or std::get throws
    // std::bad_variant_access.
    if (const auto* notRunning = std::get_if<SyncthingNotRunning>(&state))
        return "not running: " + notRunning->reason.toStdString();
    if (std::holds_alternative<SyncthingNotSetUp>(state))
        return "not set up";
    if (std::holds_alternative<FolderNotShared>(state))
        return "not shared";
    return "shared with " + std::to_string(std::get<FolderShared>(state).devices);
}

// Where each config.xml is looked for, under a HOME of the test's own.
struct ConfigPlaceCase
{
    const char* name;
    bool stateVariable;  // XDG_STATE_HOME points to "state"
    bool configVariable; // XDG_CONFIG_HOME points to "config"
    // Directories that hold a syncthing/config.xml.
    std::array<const char*, 2> present;
    // A directory relative to the temporary HOME, like the entries of present. A nullptr in
    // present is an unused slot.
    const char* found; // "" for none
};

class SyncthingConfigPlace : public ::testing::TestWithParam<ConfigPlaceCase>
{
};

// Builds a HOME with the listed directories, then compares the path found with the one expected.
// Only the place is under test: the files hold an empty configuration element with nothing to
// connect to.
TEST_P(SyncthingConfigPlace, IsTheFirstThatExists)
{
    const ConfigPlaceCase& c = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // A default-constructed QProcessEnvironment is empty, so the HOME and XDG variables of whoever
    // runs the tests cannot change the outcome.
    QProcessEnvironment environment;
    environment.insert(u"HOME"_s, home.path());
    // The variable is set whether or not its directory exists. A case can thus point it to a place
    // without a config.xml.
    if (c.stateVariable)
        environment.insert(u"XDG_STATE_HOME"_s, home.filePath(u"state"_s));
    if (c.configVariable)
        environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    for (const char* directory : c.present) {
        if (!directory)
            continue;
        const QString syncthing = home.filePath(QString::fromLatin1(directory) + u"/syncthing"_s);
        ASSERT_TRUE(QDir().mkpath(syncthing));
        writeFileBytes(syncthing + u"/config.xml"_s, "<configuration/>");
    }
    // An empty found means that no path at all is expected, which the lookup reports as an empty
    // QString.
    const QString expected =
        *c.found ? home.filePath(QString::fromLatin1(c.found) + u"/syncthing/config.xml"_s)
                 : QString();
    EXPECT_EQ(syncthingConfigPath(environment).toStdString(), expected.toStdString());
}

// In "state before config" both files exist and .config is created first, yet .local/state wins,
// so the order of creation does not count. In "variables replace defaults" the files lie only in
// the default directories while both variables point elsewhere: a variable that is set rules its
// default out, and nothing is found.
INSTANTIATE_TEST_SUITE_P(
    Places, SyncthingConfigPlace,
    ::testing::Values(
        ConfigPlaceCase{"state default", false, false, {".local/state", nullptr}, ".local/state"},
        ConfigPlaceCase{"config default", false, false, {".config", nullptr}, ".config"},
        ConfigPlaceCase{
            "state before config", false, false, {".config", ".local/state"}, ".local/state"},
        ConfigPlaceCase{"state variable", true, true, {"state", ".local/state"}, "state"},
        ConfigPlaceCase{"config variable", true, true, {"config", ".config"}, "config"},
        ConfigPlaceCase{"variables replace defaults", true, true, {".local/state", ".config"}, ""},
        ConfigPlaceCase{"none", false, false, {nullptr, nullptr}, ""}),
    test::byName);

// With XDG_CONFIG_HOME set to "relative" the lookup falls back to .config under HOME. A plain TEST
// may carry the fixture's name because the parameterised suite is registered under another one,
// with the prefix "Places/".
TEST(SyncthingConfigPlace, RelativeVariableCountsAsUnset)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(home.filePath(u".config/syncthing"_s)));
    writeFileBytes(home.filePath(u".config/syncthing/config.xml"_s), "<configuration/>");
    QProcessEnvironment environment;
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_CONFIG_HOME"_s, u"relative"_s);
    EXPECT_EQ(syncthingConfigPath(environment), home.filePath(u".config/syncthing/config.xml"_s));
}

// Put in place of KEY in the fixtures. The reason given for a refused config is searched for it as
// well, so it must be a text that no such message would hold by chance.
constexpr char kApiKey[] = "k3y-NeverShown";

// A certificate as Syncthing makes for its GUI.
constexpr char kCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBfzCCASWgAwIBAgIUSvEbOsPL2zB2pLLtA8sRJChM/k4wCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJc3luY3RoaW5nMCAXDTI2MTIzMTE1MTk0N1oYDzIxMjYxMjA3
MTUxOTQ3WjAUMRIwEAYDVQQDDAlzeW5jdGhpbmcwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAQzDEJ0ONYAR+1298ZrjQvjwpVqtGg8iEKt8Qqa7HCRg3AN2aqHN9DM
xd18EyWMqlM9ET9DaC5MTxAROF8DZ9iPo1MwUTAdBgNVHQ4EFgQUwqheWfaCqVIO
bAIexA1E7R5b6UAwHwYDVR0jBBgwFoAUwqheWfaCqVIObAIexA1E7R5b6UAwDwYD
VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiAZIDfsJsc+v5WT5ZefruDb
U/7Wzq/YdqDiXlRJx9CedgIhAM1FZwFKWnwiOZVuul2JmVtphYBp9I9ohsPdjPu/
ST+I
-----END CERTIFICATE-----
)";

struct ConfigCase
{
    const char* name;
    // The text of config.xml, in which each KEY is replaced by kApiKey before it is written.
    const char* xml;
    bool certificateBeside; // an https-cert.pem next to config.xml
    const char* base;       // "" when Syncthing is not to be asked
};

class SyncthingConfig : public ::testing::TestWithParam<ConfigCase>
{
};

// Writes the case's config.xml, with the certificate beside it if asked, and reads it back. The
// result is either an access whose base, key and certificate are checked, or a refusal with a
// reason.
TEST_P(SyncthingConfig, IsAskedOnThisComputerOnly)
{
    const ConfigCase& c = GetParam();
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString config = directory.filePath(u"config.xml"_s);
    // The replacement leaves a text without KEY as it is, which the cases with a missing or blank
    // apikey rely on.
    writeFileBytes(config, QByteArray(c.xml).replace("KEY", kApiKey));
    if (c.certificateBeside)
        writeFileBytes(directory.filePath(u"https-cert.pem"_s), kCertificate);

    const SyncthingAccessRead read = readSyncthingAccess(config);
    if (*c.base) {
        const auto* access = std::get_if<SyncthingAccess>(&read);
        // The streamed message is evaluated only when the assertion fails. That is when read holds
        // the other alternative, so std::get does not throw here.
        ASSERT_NE(access, nullptr) << std::get<SyncthingUnreachable>(read).reason.toStdString();
        EXPECT_EQ(access->base.toString(), QString::fromLatin1(c.base));
        EXPECT_EQ(access->apiKey, QByteArray(kApiKey));
        // The certificate and the scheme go together: an https base must come with a certificate,
        // an http base without one.
        EXPECT_EQ(access->certificate.isNull(), !access->base.toString().startsWith(u"https"));
        if (!access->certificate.isNull()) {
            // The comparison is byte for byte, so kCertificate has to keep the exact form toPem()
            // writes, with its line lengths and the final line break.
            EXPECT_EQ(access->certificate.toPem(), QByteArray(kCertificate));
        }
    } else {
        const auto* unreachable = std::get_if<SyncthingUnreachable>(&read);
        ASSERT_NE(unreachable, nullptr)
            << std::get<SyncthingAccess>(read).base.toString().toStdString();
        // A refusal has to say why, but the text may reach the user's eyes or a log, so it must
        // not quote the API key.
        EXPECT_FALSE(unreachable->reason.isEmpty());
        EXPECT_FALSE(unreachable->reason.contains(QLatin1String(kApiKey)));
    }
}

// Both arguments must be string literals, since they are joined with their neighbours at compile
// time. The device's address and the listenAddress are there to mislead: a reader that took the
// first address in the document would get "dynamic" instead of the GUI's.
#define GUI(attributes, address)                                                                   \
    "<configuration version=\"36\"><device id=\"X\"><address>dynamic</address></device>"           \
    "<gui " attributes "><address>" address "</address><apikey>KEY</apikey>"                       \
    "<theme>default</theme></gui><options><listenAddress>default</listenAddress></options>"        \
    "</configuration>"

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SyncthingConfig,
    ::testing::Values(
        ConfigCase{"loopback", GUI("enabled=\"true\" tls=\"false\"", "127.0.0.1:8384"), false,
                   "http://127.0.0.1:8384"},
        ConfigCase{"other loopback", GUI("tls=\"false\"", "127.3.2.1:9000"), false,
                   "http://127.3.2.1:9000"},
        ConfigCase{"IPv6 loopback", GUI("tls=\"false\"", "[::1]:8384"), false, "http://[::1]:8384"},
        ConfigCase{"localhost", GUI("tls=\"false\"", "localhost:8384"), false,
                   "http://127.0.0.1:8384"},
        ConfigCase{"all interfaces", GUI("tls=\"false\"", "0.0.0.0:8384"), false,
                   "http://127.0.0.1:8384"},
        ConfigCase{"all IPv6 interfaces", GUI("tls=\"false\"", "[::]:8384"), false,
                   "http://127.0.0.1:8384"},
        ConfigCase{"no host", GUI("tls=\"false\"", ":8384"), false, "http://127.0.0.1:8384"},
        ConfigCase{"blanks around", GUI("tls=\"false\"", " 127.0.0.1:8384\n"), false,
                   "http://127.0.0.1:8384"},
        ConfigCase{"tls", GUI("enabled=\"true\" tls=\"true\"", "127.0.0.1:8384"), true,
                   "https://127.0.0.1:8384"},
        ConfigCase{"tls without certificate", GUI("tls=\"true\"", "127.0.0.1:8384"), false, ""},
        ConfigCase{"remote address", GUI("tls=\"false\"", "192.168.1.5:8384"), false, ""},
        ConfigCase{"remote IPv6 address", GUI("tls=\"false\"", "[2001:db8::1]:8384"), false, ""},
        ConfigCase{"host name", GUI("tls=\"false\"", "example.org:8384"), false, ""},
        ConfigCase{"unix socket", GUI("tls=\"false\"", "unix:///run/user/1000/st.sock"), false, ""},
        ConfigCase{"no port", GUI("tls=\"false\"", "127.0.0.1"), false, ""},
        ConfigCase{"empty address", GUI("tls=\"false\"", ""), false, ""},
        ConfigCase{"switched off", GUI("enabled=\"false\" tls=\"false\"", "127.0.0.1:8384"), false,
                   ""},
        ConfigCase{"missing apikey",
                   "<configuration><gui><address>127.0.0.1:8384</address></gui></configuration>",
                   false, ""},
        ConfigCase{"empty apikey",
                   "<configuration><gui><address>127.0.0.1:8384</address><apikey> </apikey>"
                   "</gui></configuration>",
                   false, ""},
        ConfigCase{"no gui", "<configuration><options/></configuration>", false, ""},
        ConfigCase{"gui of another document",
                   "<html><gui><address>127.0.0.1:8384</address><apikey>KEY</apikey></gui></html>",
                   false, ""},
        ConfigCase{"damaged",
                   "<configuration><gui tls=\"false\"><address>127.0.0.1:8384</address>"
                   "<apikey>KEY</apikey></gui><options>",
                   false, ""},
        ConfigCase{"not XML", "\x01\x02 nothing", false, ""}),
    test::byName);

// An empty path is refused just like a path with no file behind it. It is what syncthingConfigPath
// gives when it finds nothing, so its result can be handed on unchecked.
TEST(SyncthingConfig, MissingFileIsUnreachable)
{
    QTemporaryDir directory;
    EXPECT_TRUE(std::holds_alternative<SyncthingUnreachable>(
        readSyncthingAccess(directory.filePath(u"config.xml"_s))));
    EXPECT_TRUE(std::holds_alternative<SyncthingUnreachable>(readSyncthingAccess(QString())));
}

// "$T" stands for a temporary directory holding "real/" and the link
// "link" -> "real".
struct PathCase
{
    const char* name;
    const char* path;
    // The directory that a leading "~" stands for.
    const char* home;
    const char* comparable;
};

class ComparableFolderPath : public ::testing::TestWithParam<PathCase>
{
};

// The directories under /home/kid are not created here, so those cases also show that a path need
// not exist to be tidied. The ones with "$T" do exist and have their links resolved.
TEST_P(ComparableFolderPath, SpellsOneFolderOneWay)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // The temporary directory may itself lie behind a link. Without its canonical form the
    // expected paths would differ from the resolved ones in their first part.
    const QString t = QDir(temp.path()).canonicalPath();
    ASSERT_TRUE(QDir(t).mkpath(u"real/Общая"_s));
    // QFile::link takes the target first and the name of the new link second.
    ASSERT_TRUE(QFile::link(t + u"/real"_s, t + u"/link"_s));
    // Applied to the path, the home and the expected result alike; a text without "$T" passes
    // through unchanged.
    const auto spelled = [&](const char* text) {
        return QString::fromUtf8(text).replace(u"$T"_s, t);
    };
    EXPECT_EQ(comparableFolderPath(spelled(GetParam().path), spelled(GetParam().home)),
              spelled(GetParam().comparable));
}

// Only a "~" that is the whole path or stands before the first slash is expanded, so "~mum/Общая"
// and "/home/kid/~/Общая" keep theirs. "~/link/Общая" with home $T first becomes $T/link/Общая and
// then $T/real/Общая, so expansion has to come before the links are resolved. An empty path stays
// empty and does not turn into the current directory.
INSTANTIATE_TEST_SUITE_P(
    Spellings, ComparableFolderPath,
    ::testing::Values(
        PathCase{"plain", "/home/kid/Общая", "/home/kid", "/home/kid/Общая"},
        PathCase{"trailing slashes", "/home/kid/Общая//", "/home/kid", "/home/kid/Общая"},
        PathCase{"dots and doubled slashes", "/home//kid/./x/../Общая", "/home/kid",
                 "/home/kid/Общая"},
        PathCase{"tilde", "~/Общая", "/home/kid", "/home/kid/Общая"},
        PathCase{"tilde alone", "~", "/home/kid", "/home/kid"},
        PathCase{"tilde slash", "~/", "/home/kid", "/home/kid"},
        PathCase{"tilde of another user", "~mum/Общая", "/home/kid", "~mum/Общая"},
        PathCase{"tilde inside", "/home/kid/~/Общая", "/elsewhere", "/home/kid/~/Общая"},
        PathCase{"link", "$T/link/Общая/", "/home/kid", "$T/real/Общая"},
        PathCase{"tilde then link", "~/link/Общая", "$T", "$T/real/Общая"},
        PathCase{"empty", "", "/home/kid", ""}),
    test::byName);

// The myID tells which device in a folder's list is this one and is left out of the count; tilde
// is what "~" means in the folder paths of the same Syncthing.
constexpr char kStatus[] = R"({"myID":"ME","tilde":"/home/kid","pathSeparator":"/"})";

struct StateCase
{
    const char* name;
    const char* status;
    const char* folders;
    // -1: not running, 0: not shared, n: shared with n other devices
    qsizetype devices;
};

class SharingStateOf : public ::testing::TestWithParam<StateCase>
{
};

// The path asked about is the same in each case; only the two answers, given as raw JSON, differ.
// No Syncthing or event loop is involved.
TEST_P(SharingStateOf, CountsTheOtherDevicesOfTheFolderAtThePath)
{
    const StateCase& c = GetParam();
    const SharingState state = sharingStateOf(c.status, c.folders, u"/home/kid/Общая"_s);
    if (c.devices < 0) {
        // Asserted, not merely expected, because the std::get below would throw on any other
        // state.
        ASSERT_TRUE(std::holds_alternative<SyncthingNotRunning>(state));
        EXPECT_FALSE(std::get<SyncthingNotRunning>(state).reason.isEmpty());
    } else if (c.devices == 0) {
        EXPECT_TRUE(std::holds_alternative<FolderNotShared>(state));
    } else {
        ASSERT_TRUE(std::holds_alternative<FolderShared>(state));
        EXPECT_EQ(std::get<FolderShared>(state).devices, c.devices);
    }
}

// In "three others" the folder at Sync is passed over and ME is skipped between A and B, which
// leaves A, B and C, so 3. A paused folder counts as not shared even with another device in its
// list. An answer that can't be understood gives "not running" and not "not shared": without myID
// there is no telling which device is this one.
INSTANTIATE_TEST_SUITE_P(
    Answers, SharingStateOf,
    ::testing::Values(
        StateCase{"no folders", kStatus, "[]", 0},
        StateCase{"other folder", kStatus,
                  R"([{"path":"/home/kid/Sync","devices":[{"deviceID":"ME"},{"deviceID":"A"}]}])",
                  0},
        StateCase{"this device alone", kStatus,
                  R"([{"path":"/home/kid/Общая","devices":[{"deviceID":"ME"}]}])", 0},
        StateCase{"one other", kStatus,
                  R"([{"path":"/home/kid/Общая","devices":[{"deviceID":"ME"},{"deviceID":"A"}]}])",
                  1},
        StateCase{"three others", kStatus,
                  R"([{"path":"/home/kid/Sync","devices":[{"deviceID":"ME"}]},
                      {"path":"/home/kid/Общая","devices":[{"deviceID":"A"},{"deviceID":"ME"},
                       {"deviceID":"B"},{"deviceID":"C"}]}])",
                  3},
        StateCase{"Syncthing's tilde", kStatus,
                  R"([{"path":"~/Общая/","devices":[{"deviceID":"ME"},{"deviceID":"A"}]}])", 1},
        StateCase{"paused", kStatus,
                  R"([{"path":"/home/kid/Общая","paused":true,
                       "devices":[{"deviceID":"ME"},{"deviceID":"A"}]}])",
                  0},
        StateCase{"no myID", R"({"tilde":"/home/kid"})", "[]", -1},
        StateCase{"status not JSON", "<html>", "[]", -1},
        StateCase{"folders not a list", kStatus, R"({"path":"/home/kid/Общая"})", -1}),
    test::byName);

// What a client's callback delivered, once the event loop has.
template <class Result> class Delivered
{
public:
    // The callback holds its own reference to the results, so it may be called after this object
    // is gone, and copies of it all write to the same list.
    std::function<void(Result)> callback()
    {
        return [results = m_results](Result result) { results->push_back(std::move(result)); };
    }
    // Waits for the answer, twenty seconds at most.
    const Result* wait() const
    {
        processEventsUntil([this] { return !m_results->empty(); }, std::chrono::seconds(20));
        // A second answer to one question is an error too, so nullptr means none or more than one.
        // The pointer leads into the vector and holds only until another result is added.
        return m_results->size() == 1 ? &m_results->front() : nullptr;
    }
    // Does not run the event loop, so a test can use it to see what was delivered before control
    // returned to the loop.
    std::size_t count() const { return m_results->size(); }

private:
    // Shared with the callbacks handed out, which may outlive this object.
    std::shared_ptr<std::vector<Result>> m_results = std::make_shared<std::vector<Result>>();
};

// The directory exists but config.xml is never written. A path that leads nowhere counts as "not
// running", unlike an empty path, which means "not set up".
TEST(SyncthingClient, MissingConfigAnswersLaterAsNotRunning)
{
    QTemporaryDir directory;
    SyncthingClient client(directory.filePath(u"config.xml"_s));
    Delivered<SharingState> sharing;
    Delivered<FolderAddition> addition;
    client.askSharing(directory.path(), sharing.callback());
    client.addFolder(directory.path(), addition.callback());
    // Checked before the event loop has run: even a failure known at once must not call back from
    // inside the asking function, where the caller may not be ready for it.
    EXPECT_EQ(sharing.count(), 0u);
    EXPECT_EQ(addition.count(), 0u);
    ASSERT_NE(sharing.wait(), nullptr);
    EXPECT_TRUE(std::holds_alternative<SyncthingNotRunning>(*sharing.wait()));
    ASSERT_NE(addition.wait(), nullptr);
    EXPECT_TRUE(std::holds_alternative<FolderNotAdded>(*addition.wait()));
}

TEST(SyncthingClient, NoConfigPathAnswersLaterAsNotSetUp)
{
    // The braces matter: with parentheses, client(QString()) would declare a function instead of a
    // client.
    SyncthingClient client{QString()};
    Delivered<SharingState> sharing;
    Delivered<FolderAddition> addition;
    client.askSharing(u"/home/kid/Общая"_s, sharing.callback());
    client.addFolder(u"/home/kid/Общая"_s, addition.callback());
    EXPECT_EQ(sharing.count(), 0u);
    EXPECT_EQ(addition.count(), 0u);
    ASSERT_NE(sharing.wait(), nullptr);
    EXPECT_TRUE(std::holds_alternative<SyncthingNotSetUp>(*sharing.wait()))
        << described(*sharing.wait());
    ASSERT_NE(addition.wait(), nullptr);
    // Adding a folder knows no separate "not set up" result; the failure is a FolderNotAdded, as
    // with a missing file.
    EXPECT_TRUE(std::holds_alternative<FolderNotAdded>(*addition.wait()));
}

// "$T" stands for a temporary directory holding bin/syncthing (a program),
// plain/syncthing (a file that is none), dir/syncthing/ (a directory) and
// empty/.
struct InstalledCase
{
    const char* name;
    const char* path; // nullptr: no PATH at all
    bool installed;
};

class SyncthingInstalled : public ::testing::TestWithParam<InstalledCase>
{
};

// Lays out the four directories afresh for each case and passes a PATH of the test's own, so that
// only the case decides what can be found.
TEST_P(SyncthingInstalled, IsAProgramInAnAbsoluteDirectoryOfPath)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    for (const char* directory : {"bin", "plain", "dir/syncthing", "empty"})
        ASSERT_TRUE(QDir(temp.path()).mkpath(QString::fromLatin1(directory)));
    // Both files get the same content, so the execute permission set below is all that makes one
    // of them a program.
    for (const char* file : {"bin/syncthing", "plain/syncthing"})
        writeFileBytes(temp.filePath(QString::fromLatin1(file)), "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(temp.filePath(u"bin/syncthing"_s),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment;
    // An empty PATH is inserted and a missing one is not, so both are covered. "$T/empty::$T/bin"
    // has an empty entry in the middle, which must not end the search before bin is reached.
    if (GetParam().path)
        environment.insert(u"PATH"_s,
                           QString::fromLatin1(GetParam().path).replace(u"$T"_s, temp.path()));
    EXPECT_EQ(syncthingInstalled(environment), GetParam().installed);
}

// Where this machine has Syncthing installed, an answer from the test
// program's own PATH would find it: the relative and missing cases catch that.
INSTANTIATE_TEST_SUITE_P(
    Paths, SyncthingInstalled,
    ::testing::Values(InstalledCase{"program", "$T/bin", true},
                      InstalledCase{"program in a later directory", "$T/empty::$T/bin", true},
                      InstalledCase{"file that is no program", "$T/plain", false},
                      InstalledCase{"directory of the name", "$T/dir", false},
                      InstalledCase{"other directories", "$T/empty:$T/dir", false},
                      InstalledCase{"relative directories only", "bin:.", false},
                      InstalledCase{"empty", "", false}, InstalledCase{"no PATH", nullptr, false}),
    test::byName);

// No body, a body that is not JSON and JSON that is not an object all give an empty object, so a
// caller has to check for that before it compares contents.
QJsonObject jsonObject(const std::optional<QByteArray>& body)
{
    return body ? QJsonDocument::fromJson(*body).object() : QJsonObject();
}

// Against a real Syncthing of the test's own, started once for all cases.
class RealSyncthing : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. The outcome is only stored here, and SetUp
    // asserts it for each test, so that each one reports the failed start along with the log.
    static void SetUpTestSuite()
    {
        if (!SyncthingInstance::installed())
            return;
        s_instance = new SyncthingInstance;
        s_started = s_instance->start();
    }
    static void TearDownTestSuite()
    {
        // Without Syncthing installed the pointer is still null, and deleting that does nothing.
        delete s_instance;
        s_instance = nullptr;
    }
    // A skip or a failed assertion here keeps the test body from running, so the bodies can use
    // instance() without checks of their own.
    void SetUp() override
    {
        if (!SyncthingInstance::installed())
            GTEST_SKIP() << "syncthing is not installed";
        ASSERT_TRUE(s_started) << s_instance->log().toStdString();
        ASSERT_TRUE(m_folders.isValid());
    }

    // Valid only once SetUp has let the test through; before that the pointer may be null.
    static SyncthingInstance& instance() { return *s_instance; }
    QString folder(const QString& name) const
    {
        const QString path = m_folders.filePath(name);
        // An ASSERT would not compile here, as it returns without a value from a function that has
        // to return one.
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    // Asks with a client of its own and runs the event loop until the answer is there. The state
    // is returned as a copy, since both the client and the results end with this function.
    static SharingState sharingOf(const QString& configPath, const QString& folder)
    {
        SyncthingClient client(configPath);
        Delivered<SharingState> sharing;
        client.askSharing(folder, sharing.callback());
        const SharingState* state = sharing.wait();
        // A missing answer becomes a state with its own reason, so that a failed expectation can
        // print it through described().
        return state ? *state : SyncthingNotRunning{u"no answer within the test's wait"_s};
    }

private:
    // Each test gets a new fixture object and so a new directory, while the Syncthing behind it is
    // shared: folders and devices that one test adds are still configured in the next.
    QTemporaryDir m_folders;
    static inline SyncthingInstance* s_instance = nullptr;
    static inline bool s_started = false;
};

TEST_F(RealSyncthing, FolderItDoesNotHaveIsNotShared)
{
    const SharingState state = sharingOf(instance().configPath(), folder(u"Общая"_s));
    EXPECT_TRUE(std::holds_alternative<FolderNotShared>(state)) << described(state);
}

// Takes the whole configuration before and after the addition, removes the new folder from the
// second and requires the rest to be equal. That catches any side effect on other folders, devices
// or options.
TEST_F(RealSyncthing, AddedFolderIsSendOnlyOnThisDeviceAndNothingElseChanges)
{
    const QString path = folder(u"Добавленная"_s);
    const QJsonObject before = jsonObject(instance().rest("GET", u"/rest/config"_s));
    ASSERT_FALSE(before.isEmpty());

    SyncthingClient client(instance().configPath());
    Delivered<FolderAddition> addition;
    // The slash at the end is deliberate: the path stored in the configuration is compared with
    // the canonical one below, which has none.
    client.addFolder(path + u"/"_s, addition.callback());
    ASSERT_NE(addition.wait(), nullptr);
    const auto* added = std::get_if<FolderAdded>(addition.wait());
    ASSERT_NE(added, nullptr) << std::get<FolderNotAdded>(*addition.wait()).reason.toStdString();
    EXPECT_TRUE(added->id.startsWith(u"cifernok-"));

    QJsonObject after = jsonObject(instance().rest("GET", u"/rest/config"_s));
    QJsonArray folders = after[u"folders"].toArray();
    QJsonObject folder;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        if (folders[i][u"id"].toString() == added->id) {
            // takeAt also removes the folder from this copy of the list, which the comparison with
            // the earlier configuration needs. The loop must stop then, as the later entries have
            // moved up by one.
            folder = folders.takeAt(i).toObject();
            break;
        }
    }
    // Still empty if no folder has the reported id, in which case the checks below would only fail
    // one by one.
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(folder[u"label"].toString(), u"Цифернок"_s);
    EXPECT_EQ(folder[u"path"].toString(), QDir(path).canonicalPath());
    EXPECT_EQ(folder[u"type"].toString(), u"sendonly"_s);
    // toInt() gives 0 for a missing key, so this passes only if the value is really in the
    // configuration.
    EXPECT_EQ(folder[u"maxConflicts"].toInt(), -1);
    EXPECT_TRUE(folder[u"fsWatcherEnabled"].toBool());
    EXPECT_EQ(folder[u"fsWatcherDelayS"].toDouble(), 1.0);
    const QJsonArray devices = folder[u"devices"].toArray();
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0][u"deviceID"].toString(), instance().deviceId());
    // Puts back the list without the new folder, so that what is left has to match the state
    // before.
    after[u"folders"_s] = folders;
    EXPECT_EQ(after, before);

    // Asked again, it finds the folder there and adds no second one.
    Delivered<FolderAddition> again;
    // This time without the slash, so the folder is found by what its path means and not by how it
    // was written.
    client.addFolder(path, again.callback());
    ASSERT_NE(again.wait(), nullptr);
    ASSERT_TRUE(std::holds_alternative<FolderAdded>(*again.wait()));
    EXPECT_EQ(std::get<FolderAdded>(*again.wait()).id, added->id);
    // The list in folders has lost the new entry, hence the one added to its size. A second folder
    // would make it two.
    EXPECT_EQ(jsonObject(instance().rest("GET", u"/rest/config"_s))[u"folders"].toArray().size(),
              folders.size() + 1);

    // Shared with nobody yet: the parent picks the receiver in Syncthing.
    EXPECT_TRUE(std::holds_alternative<FolderNotShared>(sharingOf(instance().configPath(), path)));
}

TEST_F(RealSyncthing, FolderSharedWithAnotherDeviceCountsIt)
{
    const SyncthingInstance other; // never started: a device ID, nothing more
    ASSERT_FALSE(other.deviceId().isEmpty());
    // Lies in the home of the Syncthing instance and not in m_folders, because the configuration
    // below names it with "~/", which Syncthing resolves from its own home.
    const QString path = QDir(instance().home()).filePath(u"Переданная"_s);
    ASSERT_TRUE(QDir().mkpath(path));
    const QJsonObject device{{u"deviceID"_s, other.deviceId()},
                             {u"addresses"_s, QJsonArray{u"tcp://127.0.0.1:1"_s}}};
    // The device is made known before the folder whose list refers to it.
    ASSERT_TRUE(instance().rest("POST", u"/rest/config/devices"_s, QJsonDocument(device).toJson()));
    // Spelled as Syncthing lets a user write it: from its own home.
    const QJsonObject shared{
        {u"id"_s, u"shared-folder"_s},
        {u"path"_s, u"~/Переданная/"_s},
        {u"devices"_s, QJsonArray{QJsonObject{{u"deviceID"_s, instance().deviceId()}},
                                  QJsonObject{{u"deviceID"_s, other.deviceId()}}}}};
    ASSERT_TRUE(instance().rest("POST", u"/rest/config/folders"_s, QJsonDocument(shared).toJson()));

    const SharingState state = sharingOf(instance().configPath(), path);
    ASSERT_TRUE(std::holds_alternative<FolderShared>(state)) << described(state);
    // The folder lists two devices, and this one is not counted: 2 - 1 = 1. The other never runs,
    // so the count comes from the configuration and not from connections.
    EXPECT_EQ(std::get<FolderShared>(state).devices, 1);
}

TEST_F(RealSyncthing, WrongKeyOrNoInstanceIsNotRunning)
{
    const SyncthingInstance stopped; // configured and never started
    QTemporaryDir wrongKey;
    // The copy keeps the running instance's address and changes only the key, so the question does
    // reach a Syncthing, which then turns it down.
    QString config = QString::fromUtf8(fileBytes(instance().configPath()));
    config.replace(QString::fromLatin1(instance().apiKey()), u"wrong-key"_s);
    writeFileBytes(wrongKey.filePath(u"config.xml"_s), config.toUtf8());

    // Nobody answering and an answer that refuses the key must end the same way, for a question as
    // well as for an addition.
    for (const QString& configPath : {stopped.configPath(), wrongKey.filePath(u"config.xml"_s)}) {
        const SharingState state = sharingOf(configPath, folder(u"Общая"_s));
        ASSERT_TRUE(std::holds_alternative<SyncthingNotRunning>(state)) << configPath.toStdString();
        EXPECT_FALSE(std::get<SyncthingNotRunning>(state).reason.isEmpty());
        SyncthingClient client(configPath);
        Delivered<FolderAddition> addition;
        client.addFolder(folder(u"Общая"_s), addition.callback());
        ASSERT_NE(addition.wait(), nullptr);
        EXPECT_TRUE(std::holds_alternative<FolderNotAdded>(*addition.wait()));
    }
}

// The user sets Syncthing up while the program runs: its config.xml appears
// where this user's is looked for, first of a Syncthing not started yet, then
// of one running.
TEST_F(RealSyncthing, UserSyncthingIsLookedForAtEachQuestion)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment;
    environment.insert(u"HOME"_s, home.path());
    // This bin directory is never created, so installed() is false even on a machine that has
    // Syncthing.
    environment.insert(u"PATH"_s, home.filePath(u"bin"_s));
    UserSyncthing user(environment);
    EXPECT_FALSE(user.installed());
    const QString shared = folder(u"Общая"_s);
    // All three questions go to the same user object, and nothing tells it that the files have
    // changed in between.
    const auto asked = [&] {
        Delivered<SharingState> sharing;
        user.askSharing(shared, sharing.callback());
        const SharingState* state = sharing.wait();
        return state ? *state : SyncthingNotRunning{u"no answer within the test's wait"_s};
    };
    EXPECT_TRUE(std::holds_alternative<SyncthingNotSetUp>(asked()));

    const SyncthingInstance stopped;
    const QString config = home.filePath(u".config/syncthing/config.xml"_s);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(config).path()));
    writeFileBytes(config, fileBytes(stopped.configPath()));
    const SharingState notStarted = asked();
    EXPECT_TRUE(std::holds_alternative<SyncthingNotRunning>(notStarted)) << described(notStarted);

    // The path stays the same and only the content changes, so it is not enough to look for the
    // file anew: its address and key must be read again for each question.
    writeFileBytes(config, fileBytes(instance().configPath()));
    const SharingState running = asked();
    EXPECT_TRUE(std::holds_alternative<FolderNotShared>(running)) << described(running);
}

TEST_F(RealSyncthing, ClientDestroyedDropsItsAnswers)
{
    Delivered<SharingState> dropped;
    {
        // The client ends before the event loop runs again, so its question is still open at that
        // moment.
        SyncthingClient client(instance().configPath());
        client.askSharing(folder(u"Общая"_s), dropped.callback());
    }
    // Asked after it, a second client's answer comes after the first's would.
    EXPECT_TRUE(std::holds_alternative<FolderNotShared>(
        sharingOf(instance().configPath(), folder(u"Общая"_s))));
    // The results outlive the client, so a late answer would be counted here.
    EXPECT_EQ(dropped.count(), 0u);
}

// Starts an instance of its own instead of the shared one, so the check for an installed Syncthing
// has to be repeated here.
TEST(RealSyncthingWithTls, OnlyItsOwnCertificateIsAccepted)
{
    if (!SyncthingInstance::installed())
        GTEST_SKIP() << "syncthing is not installed";
    SyncthingInstance instance(true);
    ASSERT_TRUE(instance.start()) << instance.log().toStdString();
    QTemporaryDir folder;

    SyncthingClient client(instance.configPath());
    Delivered<SharingState> sharing;
    client.askSharing(folder.path(), sharing.callback());
    ASSERT_NE(sharing.wait(), nullptr);
    EXPECT_TRUE(std::holds_alternative<FolderNotShared>(*sharing.wait()))
        << described(*sharing.wait());

    // Beside a copy of its config lies another certificate: its device's.
    QTemporaryDir impostor;
    // Address and key are the same as in the accepted case. Only the https-cert.pem differs, so a
    // refusal can come from nothing else.
    writeFileBytes(impostor.filePath(u"config.xml"_s), fileBytes(instance.configPath()));
    writeFileBytes(impostor.filePath(u"https-cert.pem"_s),
                   fileBytes(QDir(instance.home()).filePath(u"cert.pem"_s)));
    SyncthingClient refusing(impostor.filePath(u"config.xml"_s));
    Delivered<SharingState> refused;
    refusing.askSharing(folder.path(), refused.callback());
    ASSERT_NE(refused.wait(), nullptr);
    ASSERT_TRUE(std::holds_alternative<SyncthingNotRunning>(*refused.wait()));
    // The reason has to name the certificate; otherwise a Syncthing that merely did not answer
    // would pass as well.
    EXPECT_TRUE(std::get<SyncthingNotRunning>(*refused.wait()).reason.contains(u"certificate"));
}

} // namespace
} // namespace cifernok
