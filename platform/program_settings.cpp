// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_settings.h"

#include "direction_controls.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace cifernok {

ProgramSettings::ProgramSettings(QString path)
    : m_path(std::move(path))
{
}

ProgramSettings ProgramSettings::standard()
{
    return ProgramSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/cifernok/cifernok.conf"));
}

// The file may have been edited by hand, or written before names were
// cleaned on the way in.
std::optional<QString> ProgramSettings::nameText(QLatin1StringView key) const
{
    const std::optional<QString> stored = text(key);
    if (!stored)
        return std::nullopt;
    QString name = withoutDirectionControls(*stored).trimmed();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> ProgramSettings::childName() const
{
    return nameText(QLatin1StringView("child/name"));
}

std::optional<QString> ProgramSettings::childId() const
{
    return text(QLatin1StringView("child/id"));
}

std::optional<QString> ProgramSettings::madeChildId() const
{
    if (std::optional<QString> kept = childId())
        return kept;
    // 128 random bits: two accounts never draw the same.
    QString id;
    for (int i = 0; i < 4; ++i)
        id += QStringLiteral("%1").arg(uint(QRandomGenerator::system()->generate()), 8, 16,
                                       QChar(u'0'));
    if (!setText(QLatin1StringView("child/id"), id) || childId() != id)
        return std::nullopt;
    return id;
}

std::optional<QString> ProgramSettings::sharingFolder() const
{
    return text(QLatin1StringView("sharing/folder"));
}

std::optional<QString> ProgramSettings::assignmentsFolder() const
{
    return text(QLatin1StringView("sharing/assignments"));
}

std::optional<QString> ProgramSettings::teacherName() const
{
    return nameText(QLatin1StringView("teacher/name"));
}

bool ProgramSettings::practiceEnabled() const
{
    return text(QLatin1StringView("practice/enabled")) == QStringLiteral("true");
}

bool ProgramSettings::setPracticeEnabled(bool enabled) const
{
    return setText(QLatin1StringView("practice/enabled"),
                   enabled ? QStringLiteral("true") : QString());
}

bool ProgramSettings::setAssignmentsFolder(const QString& folder) const
{
    return setText(QLatin1StringView("sharing/assignments"), folder);
}

std::optional<QString> ProgramSettings::teacherAssignmentsFolder() const
{
    return text(QLatin1StringView("teacher/assignments"));
}

bool ProgramSettings::setTeacherAssignmentsFolder(const QString& folder) const
{
    return setText(QLatin1StringView("teacher/assignments"), folder);
}

bool ProgramSettings::setChildName(const QString& name) const
{
    return setText(QLatin1StringView("child/name"), withoutDirectionControls(name).trimmed());
}

namespace {

// One folder reads back as a text, several as a list.
QStringList foldersOf(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QStringList)
        return {};
    QStringList folders;
    for (const QString& folder : value.toStringList()) {
        if (!folder.trimmed().isEmpty())
            folders << folder.trimmed();
    }
    return folders;
}

QString textOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString().trimmed() : QString();
}

} // namespace

QStringList ProgramSettings::overviewFolders() const
{
    if (!QFileInfo(m_path).isFile())
        return {};
    const QSettings settings(m_path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return {};
    return foldersOf(settings.value(QLatin1StringView("overview/folders")));
}

std::optional<QString> ProgramSettings::overviewRoster() const
{
    return text(QLatin1StringView("overview/roster"));
}

bool ProgramSettings::setOverviewRoster(const QString& path) const
{
    return setText(QLatin1StringView("overview/roster"), path);
}

std::vector<TeacherClass> ProgramSettings::teacherClasses() const
{
    if (!QFileInfo(m_path).isFile())
        return {};
    QSettings settings(m_path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return {};
    std::vector<TeacherClass> classes;
    const int size = settings.beginReadArray(QLatin1StringView("classes"));
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        TeacherClass kept{withoutDirectionControls(textOf(settings.value("name"))).trimmed(),
                          foldersOf(settings.value("folders")), textOf(settings.value("roster"))};
        const bool met = std::any_of(classes.begin(), classes.end(), [&](const TeacherClass& c) {
            return c.name.compare(kept.name, Qt::CaseInsensitive) == 0;
        });
        if (!kept.name.isEmpty() && !met)
            classes.push_back(std::move(kept));
    }
    settings.endArray();
    return classes;
}

bool ProgramSettings::setTeacherClasses(const std::vector<TeacherClass>& classes) const
{
    QSettings settings(m_path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    settings.remove(QLatin1StringView("classes"));
    if (!classes.empty()) {
        settings.beginWriteArray(QLatin1StringView("classes"), int(classes.size()));
        for (int i = 0; i < int(classes.size()); ++i) {
            const TeacherClass& kept = classes[std::size_t(i)];
            settings.setArrayIndex(i);
            settings.setValue("name", kept.name);
            if (!kept.folders.isEmpty())
                settings.setValue("folders", kept.folders);
            if (!kept.roster.isEmpty())
                settings.setValue("roster", kept.roster);
        }
        settings.endArray();
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool ProgramSettings::setOverviewFolders(const QStringList& folders) const
{
    return setValue(QLatin1StringView("overview/folders"),
                    folders.isEmpty() ? QVariant() : QVariant(folders));
}

bool ProgramSettings::setSharingFolder(const QString& folder) const
{
    return setText(QLatin1StringView("sharing/folder"), folder);
}

// Four whole numbers, "x y width height": a hand-edited file reads plainly.
std::optional<QRect> ProgramSettings::windowPlace(const QString& window) const
{
    const QByteArray key = QStringLiteral("windows/%1").arg(window).toLatin1();
    const std::optional<QString> stored = text(QLatin1StringView(key));
    if (!stored)
        return std::nullopt;
    const QStringList parts = stored->split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect place(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (place.width() <= 0 || place.height() <= 0)
        return std::nullopt;
    return place;
}

bool ProgramSettings::setWindowPlace(const QString& window, const QRect& place) const
{
    const QByteArray key = QStringLiteral("windows/%1").arg(window).toLatin1();
    return setText(QLatin1StringView(key), QStringLiteral("%1 %2 %3 %4")
                                               .arg(place.x())
                                               .arg(place.y())
                                               .arg(place.width())
                                               .arg(place.height()));
}

std::optional<QString> ProgramSettings::text(QLatin1StringView key) const
{
    // Only a regular file is read: a FIFO in its place would hang the start.
    if (!QFileInfo(m_path).isFile())
        return std::nullopt;
    const QSettings settings(m_path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    QString read = value.toString().trimmed();
    if (read.isEmpty())
        return std::nullopt;
    return read;
}

bool ProgramSettings::setText(QLatin1StringView key, const QString& value) const
{
    return setValue(key, value.isEmpty() ? QVariant() : QVariant(value));
}

// An invalid value removes the key.
bool ProgramSettings::setValue(QLatin1StringView key, const QVariant& value) const
{
    QSettings settings(m_path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    if (value.isValid())
        settings.setValue(key, value);
    else
        settings.remove(key);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString accountChildName()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr)
        return withoutDirectionControls(qEnvironmentVariable("USER"));
    const QString fullName =
        withoutDirectionControls(QString::fromLocal8Bit(entry.pw_gecos).section(u',', 0, 0))
            .trimmed();
    return fullName.isEmpty() ? withoutDirectionControls(QString::fromLocal8Bit(entry.pw_name))
                              : fullName;
}

} // namespace cifernok
