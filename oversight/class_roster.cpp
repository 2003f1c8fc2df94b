// SPDX-License-Identifier: GPL-3.0-or-later

#include "class_roster.h"

#include "platform/direction_controls.h"
#include "platform/regular_file.h"

#include <QStringDecoder>
#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace cifernok {
namespace {

// Reads the teacher's list of names and sets the overview's rows against it. readRoster turns a
// file into a ClassRoster or a failure worded for the teacher; applyRoster then splits the merged
// rows into listed and unlisted children and fills in a row for each listed child who has none.
// Both sides are matched by childKey, the key mergeChildRows groups by, so a child cannot be one
// person in the overview and another on the list.
RosterFailure failure(const QString& path, const QString& reason)
{
    return {u"Не удалось прочитать список класса "_s + path + u": "_s + reason};
}

QString openReason(const OpenFailure& failed)
{
    switch (failed.kind) {
    case OpenFailure::Kind::Missing:
        return u"файл не найден"_s;
    case OpenFailure::Kind::NotRegular:
        return u"это не обычный файл"_s;
    case OpenFailure::Kind::Failed:
        break;
    }
    return systemErrorText(failed.error);
}

// A NUL is no part of any text a teacher types, and a decoder would keep it.
std::optional<QString> utf8Text(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return std::nullopt;
    // The decoder drops a byte order mark at the start by default, so the first name does not
    // begin with one.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// copies stays empty, so rowComesBefore falls back on the folder set here to tell the row apart.
ClassRow noCopyRow(const QString& name)
{
    ClassRow child;
    child.row.folder = noCopyFolder(name);
    child.row.name = name;
    child.row.stale = true;
    child.row.problem = noCopyText();
    return child;
}

} // namespace

std::variant<ClassRoster, RosterFailure> readRoster(const QString& path)
{
    const BytesRead read = readRegularFile(path, kLongestRoster, KeptPart::First);
    if (const auto* failed = std::get_if<OpenFailure>(&read.result))
        return failure(path, openReason(*failed));
    // Checked before decoding: a cut can fall inside a character, and the file would then be
    // blamed for its encoding and not its size. The limit shifted right by 20 is 1, shown as "1
    // МБ".
    if (read.cut)
        return failure(path, u"файл больше "_s + QString::number(kLongestRoster >> 20) + u" МБ"_s);
    const std::optional<QString> text = utf8Text(std::get<QByteArray>(read.result));
    if (!text)
        return failure(path, u"это не текст в UTF-8"_s);
    ClassRoster roster;
    std::set<QString> met;
    // CR LF, LF and a lone CR alike end a line, as editors write them.
    for (const QString& line : QString(*text).replace(u'\r', u'\n').split(u'\n')) {
        // Direction controls go first, so that blanks behind them are trimmed too. CR LF leaves an
        // empty line between two names, which the next check skips; of "Аня" and "аня" the first
        // is kept.
        const QString name = withoutDirectionControls(line).trimmed();
        if (!name.isEmpty() && met.insert(childKey(name)).second)
            roster.names << name;
    }
    return roster;
}

bool isOnRoster(const ClassRoster& roster, const QString& name)
{
    const QString key = childKey(name);
    return std::any_of(roster.names.begin(), roster.names.end(),
                       [&](const QString& listed) { return childKey(listed) == key; });
}

QString noCopyText()
{
    return u"нет копии"_s;
}

RosterRows applyRoster(std::vector<ClassRow> rows, const ClassRoster& roster)
{
    std::set<QString> listed;
    for (const QString& name : roster.names)
        listed.insert(childKey(name));
    RosterRows shown;
    std::set<QString> withCopies;
    for (ClassRow& row : rows) {
        // Taken before the row is moved into either part.
        const QString key = childKey(row.row.name);
        if (listed.count(key) == 0) {
            shown.apart.push_back(std::move(row));
            continue;
        }
        withCopies.insert(key);
        shown.listed.push_back(std::move(row));
    }
    for (const QString& name : roster.names) {
        // withCopies does not grow here, so one row per child relies on the names being distinct,
        // as readRoster leaves them.
        if (withCopies.count(childKey(name)) == 0)
            shown.listed.push_back(noCopyRow(name));
    }
    // The rows without copies were appended at the end and have to be sorted in among the others.
    std::sort(shown.listed.begin(), shown.listed.end(), rowComesBefore);
    std::sort(shown.apart.begin(), shown.apart.end(), rowComesBefore);
    return shown;
}

QString noCopyFolder(const QString& name)
{
    return u"/"_s + name;
}

bool isNoCopyFolder(const QString& folder)
{
    return folder.contains(u'/');
}

} // namespace cifernok
