// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QProcessEnvironment>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <variant>

namespace cifernok {

// The user's own Syncthing moves the sharing folder to the parent's computer;
// the program only asks it, through its REST API on this computer, whether
// the folder is one of its folders and with how many devices, and, when the
// parent asks, has it take the folder on. The API key goes nowhere else: not
// to another host, not through a proxy, not into a log.

// The config.xml of the user's Syncthing: the first that exists of
// $XDG_STATE_HOME/syncthing and $XDG_CONFIG_HOME/syncthing (by default under
// $HOME/.local/state and $HOME/.config). Empty when neither does.
[[nodiscard]] QString syncthingConfigPath(const QProcessEnvironment& environment);

// Whether a syncthing program lies in one of the absolute directories of the
// environment's PATH, as a shell finds one.
[[nodiscard]] bool syncthingInstalled(const QProcessEnvironment& environment);

// Where the REST API answers and what it wants to be asked with.
struct SyncthingAccess
{
    QUrl base;         // http or https, on a loopback address
    QByteArray apiKey; // never logged, never shown
    // With TLS the GUI's https-cert.pem, the one certificate accepted;
    // null without TLS.
    QSslCertificate certificate{};
};
// Why Syncthing will not be asked, for the log.
struct SyncthingUnreachable
{
    QString reason;
};
using SyncthingAccessRead = std::variant<SyncthingAccess, SyncthingUnreachable>;

// Only a GUI on this computer is asked: one on a loopback address or
// "localhost", and one on all interfaces (0.0.0.0, [::], no host), through
// 127.0.0.1. A GUI on any other host, on a unix socket or switched off, a
// config without an API key, a damaged one, and TLS without a readable
// https-cert.pem beside config.xml are unreachable.
[[nodiscard]] SyncthingAccessRead readSyncthingAccess(const QString& configPath);

// What the sharing folder is to Syncthing.
struct SyncthingNotRunning
{
    QString reason; // for the log
};
// No config.xml was found: Syncthing never ran as this user.
struct SyncthingNotSetUp
{
};
struct FolderNotShared
{
};
struct FolderShared
{
    qsizetype devices = 0; // other than this computer
};
using SharingState =
    std::variant<SyncthingNotRunning, SyncthingNotSetUp, FolderNotShared, FolderShared>;

// A path as two spellings of one folder compare equal: a leading "~" is
// `home`, "." and ".." and doubled or trailing slashes are gone, and a path
// that exists is its canonical one, without symbolic links.
[[nodiscard]] QString comparableFolderPath(const QString& path, const QString& home);

// The state from Syncthing's answers to GET /rest/system/status and GET
// /rest/config/folders. A folder paused in Syncthing is not shared; an
// answer that is not Syncthing's is Syncthing not running. `folder` is
// spelled as this user's, Syncthing's paths as Syncthing's ("tilde").
[[nodiscard]] SharingState sharingStateOf(const QByteArray& status, const QByteArray& folders,
                                          const QString& folder);

struct FolderAdded
{
    QString id; // the folder's id in Syncthing
};
struct FolderNotAdded
{
    QString reason; // for the log
};
using FolderAddition = std::variant<FolderAdded, FolderNotAdded>;

// Asks the Syncthing whose config.xml is given, empty when there is none;
// the file is read anew at each question, so a Syncthing started in between
// is found. Every answer comes through its callback, once, later on the event
// loop, never within the call; each request gives up after `answerWait`
// without a byte. Destroying the client drops the answers still to come.
class SyncthingClient
{
public:
    static constexpr std::chrono::milliseconds kAnswerWait{3000};

    explicit SyncthingClient(QString configPath,
                             std::chrono::milliseconds answerWait = kAnswerWait);
    ~SyncthingClient();
    SyncthingClient(const SyncthingClient&) = delete;
    SyncthingClient& operator=(const SyncthingClient&) = delete;

    // Questions from now on go to the Syncthing of this config.xml; those
    // asked already are answered by the one they went to.
    void setConfigPath(QString configPath) { m_configPath = std::move(configPath); }

    // SyncthingNotSetUp without a config.xml's path.
    void askSharing(const QString& folder, std::function<void(SharingState)> done);

    // Adds the folder as Syncthing's folder "Цифернок", send-only, watched
    // with a delay of one second, every conflict copy kept, with this
    // computer as its one device: which computer receives it the parent
    // chooses in Syncthing itself. Nothing else of Syncthing's config
    // changes; a folder Syncthing already has at this path is left as it is
    // and answered as added.
    void addFolder(const QString& folder, std::function<void(FolderAddition)> done);

private:
    // Syncthing's answers to both questions, or why there are none.
    struct Snapshot
    {
        QString reason{}; // empty when answered
        QByteArray status{};
        QByteArray folders{};
        SyncthingAccess access{};
    };
    void askStatusAndFolders(std::function<void(Snapshot)> done);
    void later(std::function<void()> call);

    QString m_configPath;
    std::chrono::milliseconds m_answerWait;
    QNetworkAccessManager m_network;
};

// The user's Syncthing as the program asks it; a test plays it with a fake.
class SyncthingService
{
public:
    virtual ~SyncthingService() = default;

    // Looked for anew at each call.
    [[nodiscard]] virtual bool installed() const = 0;
    // As SyncthingClient's.
    virtual void askSharing(const QString& folder, std::function<void(SharingState)> done) = 0;
    virtual void addFolder(const QString& folder, std::function<void(FolderAddition)> done) = 0;
};

// The Syncthing of the user whose environment is given: at each question its
// config.xml is the one syncthingConfigPath finds then, so a Syncthing set up
// while the program runs is asked, and its program is the one on the
// environment's PATH.
class UserSyncthing final : public SyncthingService
{
public:
    explicit UserSyncthing(QProcessEnvironment environment,
                           std::chrono::milliseconds answerWait = SyncthingClient::kAnswerWait);

    bool installed() const override;
    void askSharing(const QString& folder, std::function<void(SharingState)> done) override;
    void addFolder(const QString& folder, std::function<void(FolderAddition)> done) override;

private:
    QProcessEnvironment m_environment;
    SyncthingClient m_client;
};

} // namespace cifernok
