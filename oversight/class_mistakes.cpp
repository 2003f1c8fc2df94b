// SPDX-License-Identifier: GPL-3.0-or-later

#include "class_mistakes.h"

#include "platform/counted_noun.h"

#include <algorithm>
#include <map>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// One child over all the child's rows.
struct ChildKinds
{
    // Spelled as in the child's first row, with outer spaces trimmed.
    QString name;
    KindCounts kinds{};
    std::vector<ErrorKind> doneKinds{}; // of the assignments shown done
};

// Merges rows whose names differ only in letter case or outer spaces, adding up their counts. The
// map holds positions in children, not pointers, because the vector may move its elements as it
// grows.
std::vector<ChildKinds> childrenOf(std::span<const ChildRow> rows)
{
    std::vector<ChildKinds> children;
    std::map<QString, std::size_t> byName;
    for (const ChildRow& row : rows) {
        const QString name = row.name.trimmed();
        // children.size() is taken before the push below, so a new name is given exactly the
        // position its entry will have.
        const auto [at, added] = byName.try_emplace(name.toCaseFolded(), children.size());
        if (added)
            children.push_back({name});
        ChildKinds& child = children[at->second];
        for (std::size_t kind = 0; kind < kErrorKindCount; ++kind)
            child.kinds[kind] += row.kindsLastMonth[kind];
        // A kind may be added more than once when several rows have done assignments; classKind
        // only asks whether it is there.
        if (row.assignment && row.assignment->done)
            child.doneKinds.insert(child.doneKinds.end(), row.assignment->kinds.begin(),
                                   row.assignment->kinds.end());
    }
    return children;
}

ClassKind classKind(ErrorKind kind, const std::vector<ChildKinds>& children)
{
    ClassKind result{kind};
    for (const ChildKinds& child : children) {
        const qsizetype times = child.kinds[std::size_t(kind)];
        // Added before the threshold is tested, so the total also covers children with too few
        // mistakes to be listed.
        result.wrongAnswers += times;
        if (times < kClassKindTimes)
            continue;
        // Looked up only for listed children, so assignmentsDone cannot exceed the size of
        // children.
        const bool done = std::ranges::find(child.doneKinds, kind) != child.doneKinds.end();
        result.children.push_back({child.name, times, done});
        result.assignmentsDone += done ? 1 : 0;
    }
    // Most mistakes first; equal counts go by name without regard to case.
    std::ranges::sort(result.children, [](const ClassKindChild& a, const ClassKindChild& b) {
        if (a.times != b.times)
            return a.times > b.times;
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return result;
}

} // namespace

// Merges the rows by child first, so that mistakes spread over several rows count together towards
// the threshold. Kinds with 1, 3, 0 and 3 listed children come out as 3, 3, 1, 0, the two threes
// in their former order.
std::vector<ClassKind> classMistakes(std::span<const ChildRow> rows)
{
    const std::vector<ChildKinds> children = childrenOf(rows);
    std::vector<ClassKind> kinds;
    for (const ErrorKindInfo& info : errorKinds()) {
        ClassKind kind = classKind(info.kind, children);
        // Drops a kind nobody got wrong, but keeps one whose mistakes are too thinly spread to
        // list any child.
        if (kind.wrongAnswers > 0)
            kinds.push_back(std::move(kind));
    }
    // Stable: kinds of as many children stay in the order of the rules.
    std::ranges::stable_sort(kinds, std::ranges::greater{},
                             [](const ClassKind& kind) { return kind.children.size(); });
    return kinds;
}

std::vector<QStringList> classMistakesRows(std::span<const ClassKind> kinds)
{
    std::vector<QStringList> table;
    // The heading row comes first even when kinds is empty; the rows below must keep its five
    // columns in the same order.
    table.push_back({u"Вид ошибки"_s, u"Учеников (%1 раза и больше)"_s.arg(kClassKindTimes),
                     u"Ученики"_s, u"Выполнили задание"_s, u"Ошибок за 30 дней"_s});
    for (const ClassKind& kind : kinds) {
        QStringList names;
        for (const ClassKindChild& child : kind.children)
            names << child.name;
        table.push_back({QString::fromUtf16(errorKindInfo(kind.kind).name),
                         QString::number(kind.children.size()), names.join(u", "_s),
                         QString::number(kind.assignmentsDone),
                         QString::number(kind.wrongAnswers)});
    }
    return table;
}

QString classKindChildText(const ClassKindChild& child)
{
    // Three mistakes and a done assignment read "Аня — 3 раза, задание выполнено".
    QString text = child.name + u" — "_s + QString::number(child.times) + u' ' +
                   countedNoun(child.times, u"раз", u"раза", u"раз");
    if (child.assignmentDone)
        text += u", задание выполнено"_s;
    return text;
}

} // namespace cifernok
