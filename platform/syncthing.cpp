// SPDX-License-Identifier: GPL-3.0-or-later

#include "syncthing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSet>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QXmlStreamReader>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// $XDG_…_HOME/syncthing/config.xml; a relative value counts as unset, as the
// XDG rule says.
QString configIn(const QProcessEnvironment& environment, const QString& variable,
                 const QString& underHome)
{
    QString base = environment.value(variable);
    // A relative value falls through to the default: with HOME=/home/a, both an unset
    // XDG_STATE_HOME and one set to "state" give /home/a/.local/state/syncthing/config.xml.
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        const QString home = environment.value(QStringLiteral("HOME"));
        // Without a home the default would turn into a path at the root of the file system; the
        // empty result makes syncthingConfigPath pass over this candidate.
        if (home.isEmpty())
            return {};
        base = home + underHome;
    }
    return base + QStringLiteral("/syncthing/config.xml");
}

// Go's strconv.ParseBool, which Syncthing reads its attributes with.
bool isTrue(QStringView value)
{
    return value == u"true" || value == u"1" || value == u"t" || value == u"T" ||
           value == u"TRUE" || value == u"True";
}

// What readGuiConfig takes out of the gui element, the address still as written there;
// loopbackBase decides whether it may be asked.
struct GuiConfig
{
    bool enabled = true;
    bool tls = false;
    QString address;
    QByteArray apiKey;
};

// Walks the XML once, front to back, and hands out a config only when the whole file parsed, the
// GUI is on and a key is there. Each other outcome carries its reason for the log.
std::variant<GuiConfig, SyncthingUnreachable> readGuiConfig(const QString& configPath)
{
    QFile file(configPath);
    if (configPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return SyncthingUnreachable{QStringLiteral("no config.xml of Syncthing")};
    QXmlStreamReader xml(&file);
    GuiConfig gui;
    bool found = false;
    if (xml.readNextStartElement() && xml.name() == u"configuration") {
        while (xml.readNextStartElement()) {
            if (xml.name() != u"gui") {
                // Without the skip the next read would go into this element, or meet its end tag
                // and end the loop before gui is reached.
                xml.skipCurrentElement();
                continue;
            }
            found = true;
            // A missing or empty "enabled" counts as on, a missing "tls" as off, since isTrue of
            // an empty value is false.
            gui.enabled = xml.attributes().value(QLatin1String("enabled")).isEmpty() ||
                          isTrue(xml.attributes().value(QLatin1String("enabled")));
            gui.tls = isTrue(xml.attributes().value(QLatin1String("tls")));
            // Runs up to the end tag of gui, so that the outer loop goes on with its next sibling.
            // Each branch must consume its whole element for that to hold.
            while (xml.readNextStartElement()) {
                if (xml.name() == u"address")
                    gui.address = xml.readElementText().trimmed();
                else if (xml.name() == u"apikey")
                    gui.apiKey = xml.readElementText().trimmed().toUtf8();
                else
                    xml.skipCurrentElement();
            }
        }
    }
    // The loops above end the same way on damage as at the end of the file, so only this check
    // tells them apart. It comes first, or a file cut off after its gui element would pass with
    // what was read so far, and one cut off before it would be reported as a GUI switched off.
    if (xml.hasError())
        return SyncthingUnreachable{QStringLiteral("%1 cannot be read: %2 at line %3")
                                        .arg(configPath, xml.errorString())
                                        .arg(xml.lineNumber())};
    if (!found || !gui.enabled)
        return SyncthingUnreachable{QStringLiteral("Syncthing's GUI is switched off")};
    if (gui.apiKey.isEmpty())
        return SyncthingUnreachable{QStringLiteral("Syncthing's GUI has no API key")};
    return gui;
}

// http(s)://ADDRESS:PORT of a GUI on this computer alone.
std::variant<QUrl, SyncthingUnreachable> loopbackBase(const QString& address, bool tls)
{
    if (address.startsWith(u"unix://") || address.startsWith(u'/'))
        return SyncthingUnreachable{QStringLiteral("Syncthing's GUI listens on a unix socket")};
    QUrl url(QStringLiteral("http://") + address, QUrl::StrictMode);
    // port() is -1 when the address names none, so one comparison refuses both a missing port and
    // port 0. A query or user info would stay in the base and go along with each request, because
    // send() replaces the path alone.
    if (!url.isValid() || url.port() <= 0 || !url.path().isEmpty() || url.hasQuery() ||
        !url.userInfo().isEmpty())
        return SyncthingUnreachable{
            QStringLiteral("Syncthing's GUI address \"%1\" is no host and port").arg(address)};
    const QString host = url.host();
    QHostAddress ip;
    // A name is looked up nowhere: only "localhost" is taken as this computer.
    if (host.isEmpty() || host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        ip = QHostAddress(QHostAddress::LocalHost);
    else if (!ip.setAddress(host))
        return SyncthingUnreachable{
            QStringLiteral("Syncthing's GUI is on %1, not asked: it may be another computer")
                .arg(host)};
    // "All interfaces" is an address to listen on, not one to connect to; such a GUI is reached
    // through loopback as well.
    if (ip == QHostAddress::AnyIPv4 || ip == QHostAddress::AnyIPv6)
        ip = QHostAddress(QHostAddress::LocalHost);
    else if (!ip.isLoopback())
        return SyncthingUnreachable{
            QStringLiteral("Syncthing's GUI is on %1, not asked: it is not this computer alone")
                .arg(host)};
    url.setScheme(tls ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(ip.toString());
    return url;
}

// Null when the file cannot be read or holds no PEM certificate; of several the first is taken.
// The caller must check for null before using TLS.
QSslCertificate certificateIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QSslCertificate();
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    return certificates.isEmpty() ? QSslCertificate() : certificates.first();
}

// What both questions need of Syncthing's answers.
struct Listing
{
    QString myId;
    QString tilde; // what "~" means in Syncthing's paths
    QJsonArray folders;
};

// Checks both answers together, so that sharingStateOf and addFolder work from the same rules.
// Text that is no JSON parses to a null document, whose object is empty, and so ends up as a
// missing myID.
std::variant<Listing, QString> listingOf(const QByteArray& status, const QByteArray& folders)
{
    const QJsonDocument statusDocument = QJsonDocument::fromJson(status);
    const QJsonDocument foldersDocument = QJsonDocument::fromJson(folders);
    Listing listing{statusDocument.object().value(u"myID").toString(),
                    statusDocument.object().value(u"tilde").toString(), foldersDocument.array()};
    // The array test matters because array() of anything else is an empty array: it would read as
    // "no folders", and addFolder would then post a folder that Syncthing may already have. A real
    // empty array is a valid answer.
    if (listing.myId.isEmpty() || !foldersDocument.isArray())
        return QStringLiteral("Syncthing's answer is not what Syncthing answers");
    if (listing.tilde.isEmpty())
        listing.tilde = QDir::homePath();
    return listing;
}

// Syncthing's folder at the path, or an empty object.
QJsonObject folderAt(const Listing& listing, const QString& folder)
{
    // Each side is expanded with its own home and then compared. With a tilde of /home/a,
    // Syncthing's "~/Sync/" becomes /home/a/Sync and matches that folder as this user spells it.
    const QString wanted = comparableFolderPath(folder, QDir::homePath());
    if (wanted.isEmpty())
        return {};
    for (const QJsonValue& value : listing.folders) {
        const QString path = value[u"path"].toString();
        if (!path.isEmpty() && comparableFolderPath(path, listing.tilde) == wanted)
            return value.toObject();
    }
    return {};
}

// Like Syncthing's own ids, and not one of those it has: a folder posted
// with an id in use would replace that folder.
QString freshFolderId(const Listing& listing)
{
    QSet<QString> used;
    for (const QJsonValue& value : listing.folders)
        used.insert(value[u"id"].toString());
    // 26 letters and 10 digits: bounded(36) yields 0 to 35, so the terminating zero at index 36 is
    // never picked.
    static constexpr char16_t kLetters[] = u"abcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    // The prefix is set inside the loop, so a second try starts afresh instead of growing the id
    // that was taken.
    do {
        id = QStringLiteral("cifernok-");
        for (int i = 0; i < 10; ++i)
            id += QChar(kLetters[QRandomGenerator::system()->bounded(36)]);
    } while (used.contains(id));
    return id;
}

// The path goes out in the form folderAt compares, so a later question finds the folder again and
// no "~" is left for Syncthing to read its own way. With myId as the one device, sharingStateOf
// goes on reporting the folder as not shared until another device is added.
QByteArray newFolderBody(const QString& id, const QString& folder, const QString& myId)
{
    const QJsonObject body{
        {u"id"_s, id},
        {u"label"_s, u"Цифернок"_s},
        {u"path"_s, comparableFolderPath(folder, QDir::homePath())},
        {u"type"_s, u"sendonly"_s},
        {u"fsWatcherEnabled"_s, true},
        // Syncthing waits 10 s by default to gather changes; a teacher
        // watching a lesson sees each record within about a second.
        {u"fsWatcherDelayS"_s, 1},
        // The report is never to be lost to a conflict: every copy is kept.
        {u"maxConflicts"_s, -1},
        {u"devices"_s, QJsonArray{QJsonObject{{u"deviceID"_s, myId}}}},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// The body of a 2xx answer, or why there is none.
using Answer = std::variant<QByteArray, QString>;

// Sends one request and turns its outcome into one call of done from the reply's finished signal.
// With TLS two handlers compare the certificate before that and leave their verdict in a shared
// flag. The handlers outlive this call, so they capture copies, not the reference to access.
void send(QNetworkAccessManager& network, const SyncthingAccess& access,
          std::chrono::milliseconds answerWait, const QByteArray& verb, const QString& path,
          const QByteArray& body, std::function<void(Answer)> done)
{
    QUrl url = access.base;
    url.setPath(path);
    QNetworkRequest request(url);
    request.setRawHeader("X-API-Key", access.apiKey);
    // A redirect would carry the key to wherever it points.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // The limit is on silence, not on the whole exchange: an answer that keeps trickling in may
    // take longer than answerWait.
    request.setTransferTimeout(int(answerWait.count()));
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
    // A null certificate means plain http here and leaves out every certificate check below, so an
    // https base must never come with one; readSyncthingAccess sees to that.
    const QSslCertificate pinned = access.certificate;
    if (!pinned.isNull()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Replaces the system's authorities, so a certificate signed by one of those is not
        // accepted on that ground.
        tls.setCaCertificates({pinned});
        request.setSslConfiguration(tls);
    }
    QNetworkReply* reply = network.sendCustomRequest(request, verb, body);
    // Shared because the handlers run after this function has returned. Without the flag, finished
    // would see only a cancelled request and report it as a missing answer.
    const auto refused = std::make_shared<bool>(false);
    if (!pinned.isNull()) {
        // Syncthing's GUI certificate is signed by nobody and not made out
        // to 127.0.0.1: what is accepted is that one certificate, no other.
        QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply, pinned, refused] {
            // ignoreSslErrors() works only from within this signal's handler; when it is not
            // called, the handshake fails and finished follows with an error.
            if (reply->sslConfiguration().peerCertificate() == pinned)
                reply->ignoreSslErrors();
            else
                *refused = true;
        });
        // A handshake without errors does not prove it is the right certificate: one issued under
        // the pinned one could pass. Qt emits this signal after the handshake and before any
        // request data goes out, so an abort here keeps the key from being sent.
        QObject::connect(reply, &QNetworkReply::encrypted, reply, [reply, pinned, refused] {
            if (reply->sslConfiguration().peerCertificate() != pinned) {
                *refused = true;
                // abort() itself emits finished, so the flag has to be set before it.
                reply->abort();
            }
        });
    }
    QObject::connect(
        reply, &QNetworkReply::finished, reply,
        [reply, refused, answerWait, verb, path, done = std::move(done)] {
            // The reply is still emitting its signal, so it may only be deleted later, from the
            // event loop.
            reply->deleteLater();
            // Stays 0 when no HTTP answer came at all, which is what separates the status branch
            // from the network errors below. The order of the branches matters: a refused
            // certificate also ends as a cancelled request, and a 2xx answer whose body broke off
            // has an error and counts as failed. Redirects, which are not followed, end in the
            // status branch.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (*refused)
                done(QStringLiteral("Syncthing's GUI showed another certificate "
                                    "than its https-cert.pem"));
            else if (status >= 200 && status < 300 && reply->error() == QNetworkReply::NoError)
                done(reply->readAll());
            else if (status != 0)
                done(QStringLiteral("Syncthing answered %1 to %2 %3")
                         .arg(status)
                         .arg(QString::fromLatin1(verb), path));
            else if (reply->error() == QNetworkReply::OperationCanceledError ||
                     reply->error() == QNetworkReply::TimeoutError)
                done(QStringLiteral("Syncthing did not answer %1 %2 within %3 ms")
                         .arg(QString::fromLatin1(verb), path)
                         .arg(answerWait.count()));
            else
                done(QStringLiteral("Syncthing cannot be asked: %1").arg(reply->errorString()));
        });
}

} // namespace

QString syncthingConfigPath(const QProcessEnvironment& environment)
{
    const QString candidates[] = {
        configIn(environment, QStringLiteral("XDG_STATE_HOME"), QStringLiteral("/.local/state")),
        configIn(environment, QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/.config")),
    };
    for (const QString& path : candidates) {
        // The state directory comes before the config directory, so when both hold a file the
        // first wins. A directory of that name does not count.
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool syncthingInstalled(const QProcessEnvironment& environment)
{
    // A relative entry is the working directory, which says nothing of what
    // is installed; without an absolute one findExecutable would search the
    // program's own PATH instead.
    QStringList directories;
    // A PATH of "/usr/bin::bin" leaves only /usr/bin: the empty entry is dropped by the split,
    // "bin" by the test for an absolute path.
    for (const QString& directory :
         environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(directory))
            directories.append(directory);
    }
    return !directories.isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("syncthing"), directories).isEmpty();
}

// Goes from the file to the address to the certificate and stops at the first that fails, passing
// its reason on. Nothing is sent here; success means only that the config allows asking.
SyncthingAccessRead readSyncthingAccess(const QString& configPath)
{
    const auto gui = readGuiConfig(configPath);
    if (const auto* unreachable = std::get_if<SyncthingUnreachable>(&gui))
        return *unreachable;
    const GuiConfig& config = std::get<GuiConfig>(gui);
    const auto base = loopbackBase(config.address, config.tls);
    if (const auto* unreachable = std::get_if<SyncthingUnreachable>(&base))
        return *unreachable;
    SyncthingAccess access{std::get<QUrl>(base), config.apiKey};
    if (config.tls) {
        const QString pem = QFileInfo(configPath).dir().filePath(QStringLiteral("https-cert.pem"));
        access.certificate = certificateIn(pem);
        // Has to fail here: send() takes a null certificate for plain http and would set up no
        // comparison at all.
        if (access.certificate.isNull())
            return SyncthingUnreachable{
                QStringLiteral("Syncthing's GUI uses TLS, and %1 holds no certificate").arg(pem)};
        if (!QSslSocket::supportsSsl())
            return SyncthingUnreachable{
                QStringLiteral("Syncthing's GUI uses TLS, which this system's Qt lacks")};
    }
    return access;
}

QString comparableFolderPath(const QString& path, const QString& home)
{
    QString expanded = path;
    // Only "~" alone or before a slash is the home; "~anna/x" stays as it is. mid(1) keeps the
    // slash, so "~/Sync" with home /home/a gives /home/a/Sync.
    if (path == u"~" || path.startsWith(u"~/"))
        expanded = home + path.mid(1);
    if (expanded.isEmpty())
        return {};
    const QString cleaned = QDir::cleanPath(expanded);
    // Empty for a path that does not exist; then the cleaned text stands, with its links
    // unresolved. The result for one spelling can therefore change once the folder is created.
    const QString canonical = QFileInfo(cleaned).canonicalFilePath();
    return canonical.isEmpty() ? cleaned : canonical;
}

SharingState sharingStateOf(const QByteArray& status, const QByteArray& folders,
                            const QString& folder)
{
    const auto listing = listingOf(status, folders);
    if (const auto* reason = std::get_if<QString>(&listing))
        return SyncthingNotRunning{*reason};
    const QString myId = std::get<Listing>(listing).myId;
    const QJsonObject found = folderAt(std::get<Listing>(listing), folder);
    // An empty object is folderAt's "not found".
    if (found.isEmpty() || found[u"paused"].toBool())
        return FolderNotShared{};
    QSet<QString> others;
    for (const QJsonValue& device : found[u"devices"].toArray()) {
        const QString id = device[u"deviceID"].toString();
        // This computer is listed among the folder's own devices and must not count. The set makes
        // a repeated device count once: this one, B and B again give 1.
        if (!id.isEmpty() && id != myId)
            others.insert(id);
    }
    if (others.isEmpty())
        return FolderNotShared{};
    return FolderShared{others.size()};
}

SyncthingClient::SyncthingClient(QString configPath, std::chrono::milliseconds answerWait)
    : m_configPath(std::move(configPath))
    , m_answerWait(answerWait)
{
    // Otherwise a proxy set for the application or the system could receive the requests, and the
    // API key with them.
    m_network.setProxy(QNetworkProxy::NoProxy);
}

SyncthingClient::~SyncthingClient()
{
    // An answer still to come would reach a caller that may be gone.
    for (QNetworkReply* reply : m_network.findChildren<QNetworkReply*>()) {
        // Disconnecting comes first, because abort() emits finished and would otherwise run the
        // very callback that must not be reached any more.
        reply->disconnect();
        reply->abort();
    }
}

// Puts an answer known at once on the event loop, so callers meet the same order as with a network
// answer. With m_network as context, a call still waiting is dropped when the client is destroyed.
void SyncthingClient::later(std::function<void()> call)
{
    QTimer::singleShot(0, &m_network, std::move(call));
}

// Reads the config once, then asks for the status and, only when that came, for the folders. Both
// requests use the same copy of the access, so a setConfigPath in between cannot mix two
// Syncthings. done gets either a reason or both answers.
void SyncthingClient::askStatusAndFolders(std::function<void(Snapshot)> done)
{
    const SyncthingAccessRead read = readSyncthingAccess(m_configPath);
    if (const auto* unreachable = std::get_if<SyncthingUnreachable>(&read)) {
        later([done, reason = unreachable->reason] { done(Snapshot{.reason = reason}); });
        return;
    }
    const SyncthingAccess access = std::get<SyncthingAccess>(read);
    // The callback may use this because the destructor cuts off the replies still open before the
    // client is gone.
    send(m_network, access, m_answerWait, "GET", QStringLiteral("/rest/system/status"), {},
         [this, access, done](const Answer& status) {
             if (const auto* reason = std::get_if<QString>(&status)) {
                 done(Snapshot{.reason = *reason});
                 return;
             }
             send(m_network, access, m_answerWait, "GET", QStringLiteral("/rest/config/folders"),
                  {}, [access, done, status = std::get<QByteArray>(status)](const Answer& folders) {
                      if (const auto* reason = std::get_if<QString>(&folders))
                          done(Snapshot{.reason = *reason});
                      else
                          done(Snapshot{.status = status,
                                        .folders = std::get<QByteArray>(folders),
                                        .access = access});
                  });
         });
}

void SyncthingClient::askSharing(const QString& folder, std::function<void(SharingState)> done)
{
    // An empty path is told apart here from a config that cannot be used: the latter comes out as
    // SyncthingNotRunning, with its reason.
    if (m_configPath.isEmpty()) {
        later([done = std::move(done)] { done(SyncthingNotSetUp{}); });
        return;
    }
    askStatusAndFolders([folder, done = std::move(done)](const Snapshot& snapshot) {
        if (!snapshot.reason.isEmpty())
            done(SyncthingNotRunning{snapshot.reason});
        else
            done(sharingStateOf(snapshot.status, snapshot.folders, folder));
    });
}

// Looks before it posts: the folders just listed show whether the path is already there and which
// ids are taken. Each way out calls done once.
void SyncthingClient::addFolder(const QString& folder, std::function<void(FolderAddition)> done)
{
    askStatusAndFolders([this, folder, done = std::move(done)](const Snapshot& snapshot) {
        if (!snapshot.reason.isEmpty()) {
            done(FolderNotAdded{snapshot.reason});
            return;
        }
        const auto read = listingOf(snapshot.status, snapshot.folders);
        if (const auto* reason = std::get_if<QString>(&read)) {
            done(FolderNotAdded{*reason});
            return;
        }
        const Listing& listing = std::get<Listing>(read);
        const QJsonObject existing = folderAt(listing, folder);
        // The match is by path alone, so a folder that is paused or has no other device also
        // counts as added, and its settings stay untouched.
        if (!existing.isEmpty()) {
            done(FolderAdded{existing[u"id"].toString()});
            return;
        }
        const QString id = freshFolderId(listing);
        send(m_network, snapshot.access, m_answerWait, "POST",
             QStringLiteral("/rest/config/folders"), newFolderBody(id, folder, listing.myId),
             [id, done](const Answer& answer) {
                 // The answer's body is not needed: the id was chosen here, and a 2xx status is
                 // enough to report it.
                 if (const auto* reason = std::get_if<QString>(&answer))
                     done(FolderNotAdded{*reason});
                 else
                     done(FolderAdded{id});
             });
    });
}

// The client starts without a config path; askSharing and addFolder each set it before they ask.
UserSyncthing::UserSyncthing(QProcessEnvironment environment, std::chrono::milliseconds answerWait)
    : m_environment(std::move(environment))
    , m_client(QString(), answerWait)
{
}

bool UserSyncthing::installed() const
{
    return syncthingInstalled(m_environment);
}

void UserSyncthing::askSharing(const QString& folder, std::function<void(SharingState)> done)
{
    // Must come before the question, since the client looks at the path within the call. Questions
    // already under way keep the access they copied.
    m_client.setConfigPath(syncthingConfigPath(m_environment));
    m_client.askSharing(folder, std::move(done));
}

void UserSyncthing::addFolder(const QString& folder, std::function<void(FolderAddition)> done)
{
    // When no config is found the path is empty, and the addition ends as FolderNotAdded with
    // readGuiConfig's reason; there is no separate "not set up" answer as in askSharing.
    m_client.setConfigPath(syncthingConfigPath(m_environment));
    m_client.addFolder(folder, std::move(done));
}

} // namespace cifernok
