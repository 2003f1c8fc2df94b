// SPDX-License-Identifier: GPL-3.0-or-later

#include "assignment_writer.h"

#include "class_overview.h"

#include "overview_folder.h"
#include "sharing_folder_rule.h"

#include "engine/aimed_examples.h"
#include "platform/clock.h"
#include "platform/program_settings.h"
#include "platform/text_file.h"
#include "records/assignment_file.h"
#include "records/child_overview.h"
#include "records/worksheet.h"

#include <QRandomGenerator>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace cifernok {
namespace {

// Decides and writes one assignment file per child, from a typed request or from kinds chosen
// child by child, and works out which error kinds a child's copied reports call for. Both writing
// paths check place and count, build the whole list of assignments in memory and only then pass it
// to writeDecided, so a refusal while deciding leaves the disk untouched. Inside, a refusal
// travels as a QString with the reason, in an optional or a variant, and becomes a CommandResult
// near the end.
CommandResult failed(const QString& reason)
{
    return {CommandStatus::Failed, reason};
}

QString folderProblemWords(FolderProblem problem)
{
    switch (problem) {
    case FolderProblem::Missing:
        return u"такой папки нет"_s;
    case FolderProblem::NotAFolder:
        return u"это не папка, а файл"_s;
    case FolderProblem::Unreadable:
        // Leaves the switch so that the return below serves this case and also a value outside the
        // enumerators.
        break;
    }
    return u"нет прав на чтение"_s;
}

QString aimableKindsText()
{
    QStringList names;
    for (const ErrorKindInfo& info : errorKinds()) {
        if (isAimable(info.kind))
            names << QString::fromUtf16(info.name);
    }
    return names.join(u"; "_s);
}

// The kinds typed after --kinds, or why they are none.
std::variant<std::vector<ErrorKind>, QString> typedKinds(const QString& typed)
{
    // Keeps the order of first mention: with kinds A and B, "A; B;;A" gives A, B. Spaces are
    // trimmed, empty pieces skipped and repeats dropped, but a single unknown name refuses the
    // whole text.
    std::vector<ErrorKind> kinds;
    for (const QStringView token : QStringView(typed).tokenize(kAssignmentKindSeparator)) {
        const QStringView name = token.trimmed();
        if (name.isEmpty())
            continue;
        const std::optional<ErrorKind> kind = assignableKindNamed(name);
        if (!kind)
            return u"неизвестный вид ошибки «"_s + name.toString() +
                   u"»; примеры подбираются на виды: "_s + aimableKindsText();
        if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end())
            kinds.push_back(*kind);
    }
    // Reached when the text was empty or held only separators and spaces; an unknown name has
    // already returned above.
    if (kinds.empty())
        return u"после «--kinds» не назван ни один вид ошибки; примеры подбираются на виды: "_s +
               aimableKindsText();
    return kinds;
}

QString newId()
{
    QString id;
    // Four 32-bit draws, each padded to 8 hex digits, make 32 characters every time: 0x2a becomes
    // 0000002a. Without the padding the length would vary with the draw.
    for (int i = 0; i < 4; ++i)
        id += QStringLiteral("%1").arg(quint64(QRandomGenerator::system()->generate()), 8, 16,
                                       QChar(u'0'));
    return id;
}

QDateTime nowWithOffset(const Clock& clock)
{
    const QDateTime local(clock.today(), clock.timeOfDay());
    // Pins the offset in force at that moment: 10:00 local in a zone three hours ahead stays
    // 10:00, now carrying +03:00, so the time keeps its meaning on a computer set to another zone.
    return local.toOffsetFromUtc(local.offsetFromUtc());
}

QString writtenLine(const Assignment& assignment, const QString& path)
{
    return u"Задание для «"_s + assignment.childName + u"» записано в "_s + path + u": "_s +
           kindNames(assignment.kinds, u"; ") + u" ("_s + QString::number(assignment.count) +
           u" примеров)"_s;
}

// Used both by the sharing folder check and by the writing, so the path that was checked is the
// path that gets written.
QString pathOf(const AssignmentRequest& request, const QString& child)
{
    return request.folder + u'/' + assignmentFileName(child);
}

// A sharing folder's subfolders are the children's copies: an assignment
// there would travel with them, or replace one.
std::optional<QString> refusalInSharingFolders(const AssignmentRequest& request)
{
    // Tries each child's path against each sharing folder and stops at the first refusal; with no
    // sharing folders given there is nothing to refuse.
    for (const QString& child : request.children) {
        const QString path = pathOf(request, child);
        for (const QString& sharing : request.overviewFolders) {
            if (const std::optional<QString> refused = sharingFolderRefusal(path, sharing))
                return u"Не удалось записать файл "_s + path + u": "_s + *refused;
        }
    }
    return std::nullopt;
}

// Why the request's files cannot go where it says, or the count is none.
std::optional<QString> placeOrCountProblem(const AssignmentRequest& request)
{
    if (const std::optional<FolderProblem> problem = overviewFolderProblem(request.folder))
        return u"Не удалось записать задания в папку "_s + request.folder + u": "_s +
               folderProblemWords(*problem) + u"; ничего не записано"_s;
    if (const std::optional<QString> refused = refusalInSharingFolders(request))
        return *refused;
    if (!isAssignmentCount(request.count))
        return u"в задании может быть 10 или 20 примеров, а не "_s + QString::number(request.count);
    return std::nullopt;
}

// Each child's assignment, or why none can be written.
std::variant<std::vector<Assignment>, QString> decide(const AssignmentRequest& request,
                                                      const QString& teacher, const Clock& clock)
{
    if (const std::optional<QString> problem = placeOrCountProblem(request))
        return *problem;
    std::vector<ErrorKind> typed;
    // Typed kinds apply to every child alike. Without them typed stays empty and the loop below
    // looks up each child's own, which needs at least one overview folder.
    if (request.kinds) {
        auto kinds = typedKinds(*request.kinds);
        if (const auto* reason = std::get_if<QString>(&kinds))
            return *reason;
        typed = std::get<std::vector<ErrorKind>>(kinds);
    } else if (request.overviewFolders.isEmpty()) {
        return u"без «--kinds» виды ошибок берутся из копий отчётов учеников: укажите "
               u"папку обмена «--overview ПАПКА»"_s;
    }
    std::vector<Assignment> assignments;
    // Taken once before the loop, so all files of one request carry the same time.
    const QDateTime given = nowWithOffset(clock);
    for (const QString& child : request.children) {
        // A copy for each child, because it is moved into that child's assignment below while
        // typed must last for the next one.
        std::vector<ErrorKind> kinds = typed;
        if (!request.kinds) {
            ChildKinds own = childKinds(child, request.overviewFolders, clock);
            // One child without kinds refuses the whole request; the assignments already decided
            // for earlier children are dropped with the vector.
            if (own.kinds.empty())
                return own.problem;
            kinds = std::move(own.kinds);
        }
        assignments.push_back({newId(), child, std::move(kinds), request.count, given, teacher});
    }
    return assignments;
}

AssignmentsWritten writeDecided(const AssignmentRequest& request,
                                const std::vector<Assignment>& assignments)
{
    AssignmentsWritten written;
    for (const Assignment& assignment : assignments) {
        const QString path = pathOf(request, assignment.childName);
        const WriteResult result = rewriteBytes(path, assignmentBytes(assignment));
        // The lines go back together with the failure: if the second of three files fails, lines
        // names the first and the third is not tried.
        if (!result)
            return {failed(u"Не удалось записать файл "_s + path + u": "_s + reasonToTell(result)),
                    written.lines};
        written.lines << writtenLine(assignment, path);
    }
    return written;
}

// The child's copies among rows, one report after another into reports;
// false when the child has none there.
bool gatherReports(const QString& child, const QString& folder, std::span<const ChildRow> rows,
                   QString& reports)
{
    bool found = false;
    for (const ChildRow& row : rows) {
        // Only the row's name is trimmed, and the comparison is exact, so child has to come in
        // already trimmed and in the same letter case.
        if (row.name.trimmed() != child)
            continue;
        found = true;
        // The newline keeps the last line of one report from running into the first line of the
        // next, since the kinds are judged over the joined text.
        reports += readCopiedReport(folder + u'/' + row.folder).text + u'\n';
    }
    return found;
}

ChildKinds kindsOfReports(const QString& child, bool found, const QString& reports,
                          const Clock& clock)
{
    // found is passed apart from the text so that a child without a copy and a child whose reports
    // give nothing to practise get different explanations.
    if (!found)
        return {{},
                u"в папке обмена нет копии отчёта ученика «"_s + child +
                    u"»; задайте виды ошибок: «--kinds»"_s};
    std::vector<ErrorKind> kinds = worksheetKinds(reports, clock);
    if (kinds.empty())
        return {{},
                u"для ученика «"_s + child + u"»: "_s + nothingToPractiseText() +
                    u"; задайте виды ошибок: «--kinds»"_s};
    return {std::move(kinds)};
}

} // namespace

// folder must be the one the rows were read from, because each row's subfolder name is appended to
// it to find the report.
ChildKinds childKindsIn(const QString& child, const QString& folder, std::span<const ChildRow> rows,
                        const Clock& clock)
{
    QString reports;
    const bool found = gatherReports(child, folder, rows, reports);
    return kindsOfReports(child, found, reports, clock);
}

ChildKinds childKinds(const QString& child, const QStringList& overviewFolders, const Clock& clock)
{
    const QDateTime now(clock.today(), clock.timeOfDay());
    QString reports;
    bool found = false;
    // The copies of every computer, a computer's folder one level deeper,
    // and the child's name as the overview's rows compare it.
    const ClassFolders read = readClassFolders(overviewFolders, now);
    // A problem with any of the folders ends the search with the first one told, even if the
    // others hold copies of this child; kinds taken from part of the reports could be different
    // ones.
    if (!read.problems.isEmpty())
        return {{}, read.problems.front()};
    for (const ClassCopy& copy : read.copies) {
        // Both names go through childKey, so this match can accept spellings that the exact
        // comparison in gatherReports would not.
        if (childKey(copy.row.name) != childKey(child))
            continue;
        found = true;
        reports += readCopiedReport(copy.subfolder).text + u'\n';
    }
    return kindsOfReports(child, found, reports, clock);
}

AssignmentsWritten writeAssignments(const AssignmentRequest& request, const QString& teacher,
                                    const Clock& clock)
{
    auto decided = decide(request, teacher, clock);
    if (const auto* reason = std::get_if<QString>(&decided))
        return {failed(*reason), {}};
    return writeDecided(request, std::get<std::vector<Assignment>>(decided));
}

AssignmentsWritten writeChosenAssignments(const AssignmentRequest& request,
                                          std::span<const ChildChoice> choices,
                                          const QString& teacher, const Clock& clock)
{
    // The place check and the writing both work from a request, so the copy takes its children
    // from the choices. The kinds in request are not looked at on this path.
    AssignmentRequest all = request;
    all.children.clear();
    for (const ChildChoice& choice : choices)
        all.children << choice.child;
    if (const std::optional<QString> problem = placeOrCountProblem(all))
        return {failed(*problem), {}};
    std::vector<Assignment> assignments;
    const QDateTime given = nowWithOffset(clock);
    for (const ChildChoice& choice : choices) {
        const bool aimable = std::all_of(choice.kinds.begin(), choice.kinds.end(), isAimable);
        // all_of is true for an empty list, so a child with nothing chosen has to be caught by the
        // separate test.
        if (choice.kinds.empty() || !aimable)
            return {failed(u"для ученика «"_s + choice.child +
                           u"» не выбран ни один вид ошибки; ничего не записано"_s),
                    {}};
        assignments.push_back({newId(), choice.child, choice.kinds, all.count, given, teacher});
    }
    return writeDecided(all, assignments);
}

QString assignmentTeacherName(const ProgramSettings& settings)
{
    // value_or evaluates its argument first, so the account's name is looked up even when the
    // setting is there.
    return settings.teacherName().value_or(accountChildName());
}

} // namespace cifernok
