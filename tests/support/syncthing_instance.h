// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace cifernok {

// A real Syncthing of the test's own: its own home in a temporary directory,
// its GUI and its listener on free ports of 127.0.0.1, a known API key, and
// discovery, relays, NAT, usage and crash reports and upgrades all off, so it
// reaches no other computer. Its HOME is its home as well: "~" in its paths
// is there. Stopped when it goes out of scope, and with the test program
// should that end first.
class SyncthingInstance
{
public:
    // False where the syncthing program is not installed.
    static bool installed();

    // Generates the home; starts nothing. Empty deviceId() when that failed.
    explicit SyncthingInstance(bool tls = false);
    ~SyncthingInstance();
    SyncthingInstance(const SyncthingInstance&) = delete;
    SyncthingInstance& operator=(const SyncthingInstance&) = delete;

    // Starts it and waits, thirty seconds at most, until its REST API
    // answers; on ports taken in between it tries again on others. False
    // when it never answered; log() then says why.
    [[nodiscard]] bool start();
    void stop();

    QString home() const { return m_home.path(); }
    QString configPath() const { return m_home.filePath(QStringLiteral("config.xml")); }
    QString deviceId() const { return m_deviceId; }
    QByteArray apiKey() const { return m_apiKey; }
    QString log() const;

    // The body of a 2xx answer to a request on its REST API, waited for
    // ten seconds at most; nothing on any other answer.
    std::optional<QByteArray> rest(const QByteArray& verb, const QString& path,
                                   const QByteArray& body = {}) const;

private:
    bool setPorts();
    bool answers() const;

    QTemporaryDir m_home;
    bool m_tls;
    QString m_deviceId;
    QByteArray m_apiKey;
    quint16 m_guiPort = 0;
    QProcess m_process;
};

} // namespace cifernok
