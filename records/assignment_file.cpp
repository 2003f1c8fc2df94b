// SPDX-License-Identifier: GPL-3.0-or-later

#include "assignment_file.h"

#include "child_copy.h"
#include "control_characters.h"

#include "engine/aimed_examples.h"
#include "platform/direction_controls.h"
#include "platform/regular_file.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace cifernok {
namespace {

// Turns an Assignment into key=value text and judges such text back into one. readAssignmentFile
// fetches the bytes and passes them to readAssignment, which decodes them, lets readFields collect
// the raw values and then checks these one after another; the first check that fails decides which
// AssignmentProblem comes back. Collecting is kept apart from judging, so different keys may stand
// in any order. Both directions share singleLine, the group header and the kind separator, so a
// change to one of these changes writing and reading together.
constexpr QStringView kGroup = u"[assignment]";

QString singleLine(const QString& value)
{
    // A line break turns into a blank, so a from of "Ann", a break and "id=7" is written as the
    // one line "from=Ann id=7".
    return withoutDirectionControls(withControlsAs(value, u' '));
}

QString childNameOf(QStringView name)
{
    // Both sides of the name comparison in readAssignment go through here, so blanks around a name
    // or direction controls in it make no difference, while upper and lower case do.
    return withoutDirectionControls(name.toString()).trimmed();
}

// What the lines of the group said, before they are judged.
struct Fields
{
    bool group = false;
    // An optional tells a key that is absent from one with an empty value: a missing name is
    // accepted, but an empty one is compared with the child's.
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> kinds;
    std::optional<QString> count;
    std::optional<QString> given;
    std::optional<QString> from;
};

// The pointer leads into the caller's fields and lives no longer than they do; null means a key
// that is skipped.
std::optional<QString>* fieldOf(Fields& fields, QStringView key)
{
    if (key == u"id")
        return &fields.id;
    if (key == u"name")
        return &fields.name;
    if (key == u"kinds")
        return &fields.kinds;
    if (key == u"count")
        return &fields.count;
    if (key == u"given")
        return &fields.given;
    if (key == u"from")
        return &fields.from;
    return nullptr;
}

Fields readFields(QStringView text)
{
    Fields fields;
    bool inGroup = false;
    for (QStringView line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            // Any other header closes the group, and a second [assignment] opens it again, its
            // values replacing earlier ones of the same key.
            inGroup = line == kGroup;
            fields.group = fields.group || inGroup;
            continue;
        }
        // Only the first equals sign splits the line, so "from=a=b" gives the value "a=b".
        const qsizetype equals = line.indexOf(u'=');
        if (!inGroup || equals < 0)
            continue;
        if (std::optional<QString>* field = fieldOf(fields, line.left(equals).trimmed()))
            *field = line.mid(equals + 1).trimmed().toString();
    }
    return fields;
}

// The kinds of a kinds= value, or why it names none the drill can aim at.
std::variant<std::vector<ErrorKind>, AssignmentProblem> readKinds(QStringView value)
{
    std::vector<ErrorKind> kinds;
    for (const QStringView token : value.tokenize(kAssignmentKindSeparator)) {
        const QStringView name = token.trimmed();
        if (name.isEmpty())
            continue;
        // One unknown name refuses the whole value, even when the names before it were good.
        const std::optional<ErrorKind> kind = assignableKindNamed(name);
        if (!kind)
            return AssignmentProblem::UnknownKind;
        // A repeated kind keeps its first place: "a;b;a" gives a, then b.
        if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end())
            kinds.push_back(*kind);
    }
    // Reached with an empty list by a missing or empty value and by separators alone, such as
    // ";;".
    if (kinds.empty())
        return AssignmentProblem::NoKinds;
    return kinds;
}

std::optional<int> readCount(const std::optional<QString>& value)
{
    for (const int count : {10, 20}) {
        // Compared as text, not parsed, so "010" and "+10" are refused, and an absent value equals
        // neither number. The two numbers are those isAssignmentCount allows while
        // kAssignmentSheetExamples is 10.
        if (value == QString::number(count))
            return count;
    }
    return std::nullopt;
}

} // namespace

bool isAssignmentCount(int count)
{
    return count == kAssignmentSheetExamples || count == 2 * kAssignmentSheetExamples;
}

std::optional<ErrorKind> assignableKindNamed(QStringView name)
{
    for (const ErrorKindInfo& info : errorKinds()) {
        // The name of a kind that exists but is not aimable gives nothing too, so readKinds
        // reports it as UnknownKind.
        if (isAimable(info.kind) && name == QStringView(info.name))
            return info.kind;
    }
    return std::nullopt;
}

QString kindNames(std::span<const ErrorKind> kinds, QStringView separator)
{
    QStringList names;
    for (const ErrorKind kind : kinds)
        names << QString::fromUtf16(errorKindInfo(kind).name);
    return names.join(separator);
}

QString assignmentFileName(QStringView childName)
{
    return childFileName(childName, u".ini");
}

QByteArray assignmentBytes(const Assignment& assignment)
{
    const QStringList lines{
        kGroup.toString(),
        u"id="_s + singleLine(assignment.id),
        u"name="_s + singleLine(assignment.childName),
        u"kinds="_s + kindNames(assignment.kinds, kAssignmentKindSeparator),
        u"count="_s + QString::number(assignment.count),
        u"given="_s + assignment.given.toString(Qt::ISODate),
        u"from="_s + singleLine(assignment.from),
    };
    return (lines.join(u'\n') + u'\n').toUtf8();
}

QString assignmentProblemText(AssignmentProblem problem)
{
    // Without a default label, a compiler that checks switches over enums can point out a new
    // problem that has no words yet.
    switch (problem) {
    case AssignmentProblem::Missing:
        return u"missing"_s;
    case AssignmentProblem::NotRegular:
        return notRegularText();
    case AssignmentProblem::Unreadable:
        return u"unreadable"_s;
    case AssignmentProblem::TooLong:
        return u"longer than 64 KiB"_s;
    case AssignmentProblem::NotUtf8:
        return u"not UTF-8"_s;
    case AssignmentProblem::NoGroup:
        return u"no [assignment] group"_s;
    case AssignmentProblem::MissingId:
        return u"no id"_s;
    case AssignmentProblem::UnknownKind:
        return u"a kind that cannot be aimed at"_s;
    case AssignmentProblem::NoKinds:
        return u"no kinds"_s;
    case AssignmentProblem::BadCount:
        return u"a count other than 10 or 20"_s;
    case AssignmentProblem::OtherChild:
        return u"another child's name"_s;
    }
    return {};
}

AssignmentRead readAssignment(QByteArrayView bytes, QStringView childName)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode converts only when its result becomes a QString; with auto here, hasError below would
    // be asked before any byte was looked at.
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return AssignmentProblem::NotUtf8;
    const Fields fields = readFields(text);
    if (!fields.group)
        return AssignmentProblem::NoGroup;
    // As a writer would write it, so that what is read writes back the same.
    const QString id = singleLine(fields.id.value_or(QString())).trimmed();
    if (id.isEmpty())
        return AssignmentProblem::MissingId;
    // Not const, because the vector is moved out of the variant into the Assignment at the end.
    auto kinds = readKinds(fields.kinds.value_or(QString()));
    if (const auto* problem = std::get_if<AssignmentProblem>(&kinds))
        return *problem;
    const std::optional<int> count = readCount(fields.count);
    if (!count)
        return AssignmentProblem::BadCount;
    const QString child = childNameOf(childName);
    if (fields.name && childNameOf(*fields.name) != child)
        return AssignmentProblem::OtherChild;
    // childName comes from the caller's name, not from the file's. A missing or malformed given
    // yields an invalid date and does not refuse the assignment.
    return Assignment{
        .id = id,
        .childName = child,
        .kinds = std::move(std::get<std::vector<ErrorKind>>(kinds)),
        .count = *count,
        .given = QDateTime::fromString(fields.given.value_or(QString()), Qt::ISODate),
        .from = singleLine(fields.from.value_or(QString())).trimmed(),
    };
}

AssignmentRead readAssignmentFile(const QString& folder, QStringView childName)
{
    const QString path = folder + u'/' + assignmentFileName(childName);
    const BytesRead read = readRegularFile(path, kLongestAssignmentFile, KeptPart::First);
    if (const auto* failure = std::get_if<OpenFailure>(&read.result)) {
        switch (failure->kind) {
        case OpenFailure::Kind::Missing:
            return AssignmentProblem::Missing;
        case OpenFailure::Kind::NotRegular:
            return AssignmentProblem::NotRegular;
        case OpenFailure::Kind::Failed:
            break;
        }
        return AssignmentProblem::Unreadable;
    }
    // Checked before parsing, since a cut text can still look whole: "kinds=a;b" cut after the a
    // would pass as a request for one kind.
    if (read.cut)
        return AssignmentProblem::TooLong;
    return readAssignment(std::get<QByteArray>(read.result), childName);
}

} // namespace cifernok
