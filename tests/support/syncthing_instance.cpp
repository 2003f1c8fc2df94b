// SPDX-License-Identifier: GPL-3.0-or-later

#include "syncthing_instance.h"

#include "process_events.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace cifernok {
namespace {

// Looked up in the test program's own PATH at each call; empty when it is not there.
QString program()
{
    return QStandardPaths::findExecutable(QStringLiteral("syncthing"));
}

// Free when asked; another process may take it before Syncthing does, and
// start() then tries again.
quint16 freePort()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

// Gives the first <name> element from `from` on the text.
bool setElement(QString& xml, qsizetype from, const QString& name, const QString& text)
{
    // Matches only an element without attributes that holds plain text. The name goes into the
    // pattern and the text into the XML unescaped, so callers pass neither special characters nor
    // markup.
    const QRegularExpression element(QStringLiteral("<%1>[^<]*</%1>").arg(name));
    const QRegularExpressionMatch match = element.match(xml, from);
    if (!match.hasMatch())
        return false;
    xml.replace(match.capturedStart(), match.capturedLength(),
                QStringLiteral("<%1>%2</%1>").arg(name, text));
    return true;
}

// The file is opened for writing only after change() has agreed, so a refused change leaves it as
// it was.
bool rewrite(const QString& path, const std::function<bool(QString&)>& change)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString xml = QString::fromUtf8(file.readAll());
    file.close();
    if (!change(xml) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(xml.toUtf8()) > 0 && file.flush();
}

} // namespace

bool SyncthingInstance::installed()
{
    return !program().isEmpty();
}

// Prepares a home but runs no server yet: a cleaned environment, a generated configuration, the
// changes to it, then the device ID. Each step needs the one before. A failure returns early and
// leaves m_deviceId empty, by which start() knows that the setup did not succeed.
SyncthingInstance::SyncthingInstance(bool tls)
    : m_tls(tls)
    , m_apiKey("test-key-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16))
{
    if (!m_home.isValid() || !installed())
        return;
    // Nothing of the user's own Syncthing may be read or changed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // keys() is a list of its own, so removing variables inside the loop does not disturb it.
    for (const QString& name : environment.keys()) {
        if (name.startsWith(QStringLiteral("ST")) || name.startsWith(QStringLiteral("XDG_")))
            environment.remove(name);
    }
    environment.insert(QStringLiteral("HOME"), home());
    environment.insert(QStringLiteral("STNODEFAULTFOLDER"), QStringLiteral("1"));
    environment.insert(QStringLiteral("STNOUPGRADE"), QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Appends because start() may launch Syncthing up to three times, and the log of a failed
    // attempt should outlast the next one.
    m_process.setStandardOutputFile(m_home.filePath(QStringLiteral("syncthing.log")),
                                    QIODevice::Append);
    // Syncthing runs as a monitor process and the instance it starts, in a
    // process group of their own. The monitor stops the instance when it is
    // terminated, and is terminated when the test program ends, however
    // that ends; killed outright, it would leave the instance running.
    m_process.setChildProcessModifier([] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });

    QProcess generate;
    generate.setProcessEnvironment(environment);
    generate.start(program(),
                   {QStringLiteral("generate"), QStringLiteral("--home=") + home(),
                    QStringLiteral("--no-default-folder"), QStringLiteral("--skip-port-probing")});
    // The configuration file has to be complete before it is rewritten below.
    if (!generate.waitForFinished(30000) || generate.exitCode() != 0)
        return;
    const bool configured = rewrite(configPath(), [this](QString& xml) {
        // The search for each setting starts here, so an element of the same name earlier in the
        // file is not touched.
        const qsizetype options = xml.indexOf(QStringLiteral("<options>"));
        const std::pair<const char*, const char*> settings[] = {
            {"globalAnnounceEnabled", "false"},
            {"localAnnounceEnabled", "false"},
            {"relaysEnabled", "false"},
            {"natEnabled", "false"},
            {"urAccepted", "-1"},
            {"autoUpgradeIntervalH", "0"},
            {"crashReportingEnabled", "false"},
            {"startBrowser", "false"},
        };
        for (const auto& [name, value] : settings) {
            if (!setElement(xml, options, QString::fromLatin1(name), QString::fromLatin1(value)))
                return false;
        }
        // Looked up after the settings are written, since a replacement of another length moves
        // whatever lies behind it.
        const qsizetype gui = xml.indexOf(QStringLiteral("<gui "));
        // 11 is the length of tls="false", quotes included.
        if (m_tls)
            xml.replace(xml.indexOf(QStringLiteral("tls=\"false\""), gui), 11,
                        QStringLiteral("tls=\"true\""));
        // With either section missing the change is refused, and the constructor stops before
        // asking for the device ID.
        return options >= 0 && gui >= 0 &&
               setElement(xml, gui, QStringLiteral("apikey"), QString::fromLatin1(m_apiKey));
    });
    if (!configured)
        return;
    QProcess deviceId;
    deviceId.setProcessEnvironment(environment);
    deviceId.start(program(), {QStringLiteral("serve"), QStringLiteral("--home=") + home(),
                               QStringLiteral("--device-id")});
    if (deviceId.waitForFinished(30000) && deviceId.exitCode() == 0)
        m_deviceId = QString::fromLatin1(deviceId.readAllStandardOutput()).trimmed();
}

SyncthingInstance::~SyncthingInstance()
{
    stop();
}

// Run before each launch, while Syncthing is down, since it takes its ports from the file when it
// starts. Whatever address an earlier attempt wrote is replaced. The GUI port is also kept for
// rest(); the listening port goes only into the file.
bool SyncthingInstance::setPorts()
{
    m_guiPort = freePort();
    const quint16 listenPort = freePort();
    return m_guiPort != 0 && listenPort != 0 && rewrite(configPath(), [&](QString& xml) {
               // The options are searched for only after the GUI address is in place, as the new
               // address may have shifted them.
               return setElement(xml, xml.indexOf(QStringLiteral("<gui ")),
                                 QStringLiteral("address"),
                                 QStringLiteral("127.0.0.1:%1").arg(m_guiPort)) &&
                      setElement(xml, xml.indexOf(QStringLiteral("<options>")),
                                 QStringLiteral("listenAddress"),
                                 QStringLiteral("tcp://127.0.0.1:%1").arg(listenPort));
           });
}

// True once the REST interface answers. Each of the three attempts takes new ports, so one lost to
// another process does not spoil the next.
bool SyncthingInstance::start()
{
    if (m_deviceId.isEmpty())
        return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!setPorts())
            return false;
        m_process.start(program(), {QStringLiteral("serve"), QStringLiteral("--home=") + home(),
                                    QStringLiteral("--no-browser"), QStringLiteral("--no-restart"),
                                    QStringLiteral("--no-upgrade")});
        // A program that cannot even be launched is not tried again: other ports would not help.
        if (!m_process.waitForStarted(10000))
            return false;
        // Checked only between knocks, and one knock may itself take up to 11 seconds, so an
        // attempt can run past 30.
        const QDeadlineTimer deadline(30000);
        // Knocks until it answers; a Syncthing that could not have its ports
        // ends, and is tried again.
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            if (answers())
                return true;
            // Both the pause between knocks and the way an early exit is noticed: it returns at
            // once when the process ends, and the loop then sees the new state.
            m_process.waitForFinished(100);
        }
        // A Syncthing that runs but never answered must be gone before the same QProcess can be
        // started again.
        stop();
    }
    return false;
}

// Asks politely first, so that the monitor can stop its instance. Does nothing when no process is
// running, so it may be called repeatedly.
void SyncthingInstance::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // After ten seconds the whole group is killed. setsid() made the child's process ID its group
    // ID as well, so the negative number, -4200 for process 4200, reaches the monitor and its
    // instance together.
    if (!m_process.waitForFinished(10000)) {
        ::kill(-pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(5000);
    }
}

// Standard output and errors of every attempt so far; empty also when the log cannot be opened.
QString SyncthingInstance::log() const
{
    QFile file(m_home.filePath(QStringLiteral("syncthing.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool SyncthingInstance::answers() const
{
    return rest("GET", QStringLiteral("/rest/system/status")).has_value();
}

// Waits for the reply by running the event loop, so other events of the test may be handled
// meanwhile. Nothing comes back for a network error, a timeout or a status outside 200 to 299; a
// success without a body is an empty array, not nothing.
std::optional<QByteArray> SyncthingInstance::rest(const QByteArray& verb, const QString& path,
                                                  const QByteArray& body) const
{
    QNetworkAccessManager network;
    // A proxy set for the session must not get requests meant for this machine.
    network.setProxy(QNetworkProxy::NoProxy);
    const QString scheme = m_tls ? QStringLiteral("https") : QStringLiteral("http");
    QNetworkRequest request(
        QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(m_guiPort).arg(path)));
    request.setRawHeader("X-API-Key", m_apiKey);
    // One second shorter than the wait below, so a stalled transfer ends as a finished reply with
    // an error before the wait gives up.
    request.setTransferTimeout(10000);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network.sendCustomRequest(request, verb, body);
    // Its own certificate, which only the program under test checks.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [reply] { reply->ignoreSslErrors(); });
    processEventsUntil([reply] { return reply->isFinished(); }, std::chrono::seconds(11));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<QByteArray> answer;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError && status >= 200 &&
        status < 300)
        answer = reply->readAll();
    // Deleted only after its body has been read, and while the manager that owns it still lives.
    delete reply;
    return answer;
}

} // namespace cifernok
