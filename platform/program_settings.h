// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace cifernok {

// One of the teacher's classes: its name, the folders its children's copies
// come to and the file of its list of children (empty for none). The
// overview shows one class at a time, so a child's copies are one row only
// within a class.
struct TeacherClass
{
    QString name;
    QStringList folders;
    QString roster;

    bool operator==(const TeacherClass&) const = default;
};

// What the program keeps beside the drill's two records, which stay as they
// are: the child's name and id, the sharing folder and the practice switch, in an
// ini file of the user's configuration. Nothing here can stop a start: a
// file that is missing, damaged or unreadable reads as nothing set.
class ProgramSettings
{
public:
    explicit ProgramSettings(QString path);
    // GenericConfigLocation + "/cifernok/cifernok.conf"
    // ($XDG_CONFIG_HOME/cifernok/cifernok.conf on Linux).
    static ProgramSettings standard();

    const QString& path() const { return m_path; }

    // Nothing when not set, empty or unreadable. The child's name comes
    // without direction controls (direction_controls.h), both ways.
    std::optional<QString> childName() const;
    std::optional<QString> sharingFolder() const;
    // Where the teacher's assignments come to this child's computer
    // (sharing/assignments); the program only reads there.
    std::optional<QString> assignmentsFolder() const;
    // The teacher's name an assignment is signed with (teacher/name),
    // without direction controls.
    std::optional<QString> teacherName() const;
    // Where the teacher's computer last wrote assignments to
    // (teacher/assignments): the teacher's side of sharing/assignments.
    std::optional<QString> teacherAssignmentsFolder() const;
    // This account's own id, which its copies carry so that another account
    // with the same child's name never writes over them; nothing while none
    // is kept.
    std::optional<QString> childId() const;
    // The id kept, or a new random one, kept from now on; nothing when it
    // could not be kept, as a new one each time would be no id at all.
    [[nodiscard]] std::optional<QString> madeChildId() const;
    // Whether a start opens with the practice of the child's own mistakes;
    // off unless set to true.
    bool practiceEnabled() const;
    // Where the window named last stood, its frame excluded; nothing when it
    // never closed here or the value is no rectangle of a size.
    std::optional<QRect> windowPlace(const QString& window) const;
    // The teacher's folders the overview reads besides those on its command
    // line (overview/folders), in the order they were added; none when not
    // set or unreadable.
    QStringList overviewFolders() const;
    // The list of the children of those folders (overview/roster).
    std::optional<QString> overviewRoster() const;
    // The teacher's named classes (classes/1/name, classes/1/folders,
    // classes/1/roster, …), in the order kept; an entry without a name, or
    // with a name already met (compared without case and the blanks around
    // it), is left out. None when not set or unreadable.
    std::vector<TeacherClass> teacherClasses() const;

    // An empty value removes the setting. False when the file could not be
    // written; the old value then stays.
    [[nodiscard]] bool setChildName(const QString& name) const;
    [[nodiscard]] bool setSharingFolder(const QString& folder) const;
    [[nodiscard]] bool setPracticeEnabled(bool enabled) const;
    [[nodiscard]] bool setAssignmentsFolder(const QString& folder) const;
    [[nodiscard]] bool setTeacherAssignmentsFolder(const QString& folder) const;
    [[nodiscard]] bool setWindowPlace(const QString& window, const QRect& place) const;
    [[nodiscard]] bool setOverviewFolders(const QStringList& folders) const;
    [[nodiscard]] bool setOverviewRoster(const QString& path) const;
    // All the classes at once, in place of those kept: an empty list removes
    // them.
    [[nodiscard]] bool setTeacherClasses(const std::vector<TeacherClass>& classes) const;

private:
    std::optional<QString> text(QLatin1StringView key) const;
    // A name's text without direction controls and blanks around; nothing
    // when none is left.
    std::optional<QString> nameText(QLatin1StringView key) const;
    bool setText(QLatin1StringView key, const QString& value) const;
    bool setValue(QLatin1StringView key, const QVariant& value) const;

    QString m_path;
};

// The child's name where the parent set none: the account's full name (its
// GECOS field up to the first comma), else the login name; without direction
// controls.
QString accountChildName();

} // namespace cifernok
