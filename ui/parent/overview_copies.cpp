// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_copies.h"

#include "oversight/overview_folder.h"
#include "overview_model.h"

namespace cifernok {

// Keeps in m_copies the last row read from each subfolder, and remakes from it the model rows of
// the children a change touches. Adding a folder, removing one and a watch's report run alike:
// they edit m_copies, gather the childKey of each child concerned, and pass the set to merge().
// From there mergeChildRows joins a child's copies, the roster splits the rows, and place() puts
// them into each model. A key has to be gathered before its copy is erased or overwritten, or the
// child's old row would stay on show.
ChildRowSource copiedReports()
{
    return {readChildRows, readChildRow, readCopiedReport};
}

OverviewCopies::OverviewCopies(ChildRowSource& source, TimeSource& time, OverviewModel& model,
                               std::function<QDateTime()> now,
                               std::function<void(const std::set<QString>&)> changed,
                               std::function<ChildRow(ChildRow)> shown)
    : m_source(source)
    , m_time(time)
    , m_model(model)
    , m_now(std::move(now))
    , m_changed(std::move(changed))
    , m_shown(std::move(shown))
{
}

OverviewCopies::~OverviewCopies() = default;

void OverviewCopies::addFolder(const QString& folder)
{
    std::set<QString> children;
    readSharingFolder(folder, true, children);
    merge(children);
}

void OverviewCopies::removeFolder(const QString& folder)
{
    std::set<QString> children;
    forgetUnder(folder, children);
    // The computers' folders in it have watches of their own.
    const QString inside = folder + u'/';
    for (auto watch = m_watches.lower_bound(inside);
         watch != m_watches.end() && watch->first.startsWith(inside);)
        watch = m_watches.erase(watch);
    merge(children);
}

void OverviewCopies::setRoster(std::optional<ClassRoster> roster, OverviewModel* apart)
{
    m_roster = std::move(roster);
    m_apart = apart;
}

namespace {

std::vector<ChildRow> shownAs(const std::vector<ClassRow>& rows,
                              const std::function<ChildRow(ChildRow)>& shown)
{
    std::vector<ChildRow> out;
    out.reserve(rows.size());
    for (const ClassRow& child : rows)
        out.push_back(shown(child.row));
    return out;
}

// The part of the list these children are on, in its order.
ClassRoster within(const ClassRoster& roster, const std::set<QString>& children)
{
    ClassRoster part;
    for (const QString& name : roster.names) {
        if (children.count(childKey(name)))
            part.names << name;
    }
    return part;
}

} // namespace

void OverviewCopies::showAll()
{
    std::vector<ClassCopy> copies;
    copies.reserve(m_copies.size());
    for (const auto& [path, row] : m_copies)
        copies.push_back({path, row});
    std::vector<ClassRow> rows = mergeChildRows(std::move(copies));
    if (!m_roster) {
        m_model.setRows(shownAs(rows, m_shown));
        // Without a list nobody is apart, so rows left there from an earlier list are cleared.
        if (m_apart)
            m_apart->setRows({});
        return;
    }
    RosterRows parts = applyRoster(std::move(rows), *m_roster);
    m_model.setRows(shownAs(parts.listed, m_shown));
    if (m_apart)
        m_apart->setRows(shownAs(parts.apart, m_shown));
}

// The watch first, so that a copy arriving during the first reading is
// read at the next moment instead of missed.
void OverviewCopies::readSharingFolder(const QString& folder, bool given,
                                       std::set<QString>& children)
{
    // A folder already watched is not read a second time.
    if (m_watches.count(folder))
        return;
    m_watches[folder] = std::make_unique<ChildFolderWatch>(
        folder, m_time, [this, folder, given](const ChildFolderWatch::Changes& changes) {
            read(folder, given, changes);
        });
    if (overviewFolderProblem(folder))
        return;
    QStringList names;
    for (ChildRow& row : m_source.readAll(folder, m_now())) {
        // Before the test for a computer's folder, so that this folder's watch covers those too
        // and can tell when one is gone.
        names << row.folder;
        const QString path = folder + u'/' + row.folder;
        // Only a folder given is searched for computers' folders; the call below passes false, so
        // the descent ends one level down.
        if (given && isComputerFolder(path)) {
            readSharingFolder(path, false, children);
            continue;
        }
        // The name is read before the row is moved away on the next line.
        children.insert(childKey(row.name));
        m_copies[path] = std::move(row);
    }
    m_watches[folder]->watchSubfolders(names);
}

void OverviewCopies::read(const QString& folder, bool given,
                          const ChildFolderWatch::Changes& changes)
{
    // One set for the whole report, so that a child with several changed copies is remade once.
    std::set<QString> children;
    for (const QString& name : changes.gone)
        forgetUnder(folder + u'/' + name, children);
    for (const QString& name : changes.changed)
        readChanged(folder, given, name, children);
    merge(children);
}

void OverviewCopies::readChanged(const QString& folder, bool given, const QString& name,
                                 std::set<QString>& children)
{
    const QString path = folder + u'/' + name;
    // A computer's folder has a watch of its own, which tells its copies.
    if (m_watches.count(path))
        return;
    if (given && isComputerFolder(path)) {
        // The path may have been read as a child's copy before it became a computer's folder; that
        // copy goes first.
        forgetUnder(path, children);
        readSharingFolder(path, false, children);
        return;
    }
    // The copy may now carry another name. If it was A's and is read again as B's, both keys are
    // gathered: A's row is remade without it and B's with it.
    if (const auto known = m_copies.find(path); known != m_copies.end())
        children.insert(childKey(known->second.name));
    ChildRow row = m_source.readOne(path, m_now());
    children.insert(childKey(row.name));
    m_copies[path] = std::move(row);
}

// A copy gone, or a computer's folder with every copy in it.
void OverviewCopies::forgetUnder(const QString& folder, std::set<QString>& children)
{
    if (const auto copy = m_copies.find(folder); copy != m_copies.end()) {
        children.insert(childKey(copy->second.name));
        m_copies.erase(copy);
    }
    const QString inside = folder + u'/';
    for (auto copy = m_copies.lower_bound(inside);
         copy != m_copies.end() && copy->first.startsWith(inside);) {
        children.insert(childKey(copy->second.name));
        copy = m_copies.erase(copy);
    }
    // Never the watch that tells this: that one is the folder's parent's.
    m_watches.erase(folder);
}

std::vector<ClassCopy> OverviewCopies::copiesOf(const std::set<QString>& children) const
{
    std::vector<ClassCopy> copies;
    // Copies are kept by path, and one child's may lie in several folders, so all of them are
    // looked through.
    for (const auto& [path, row] : m_copies) {
        if (children.count(childKey(row.name)))
            copies.push_back({path, row});
    }
    return copies;
}

// A listed child's row without a copy gives way to the first copy's, and
// comes back when the last one goes; a child not on the list stays apart.
void OverviewCopies::merge(const std::set<QString>& children)
{
    if (children.empty())
        return;
    std::vector<ClassRow> rows = mergeChildRows(copiesOf(children));
    // Only the part of the list for these children is applied. With A, B and C listed and B
    // changed, the whole list would make A and C look like children without a copy, as theirs are
    // not among these rows.
    RosterRows parts = m_roster ? applyRoster(std::move(rows), within(*m_roster, children))
                                : RosterRows{std::move(rows), {}};
    std::set<QString> merged;
    place(m_model, children, parts.listed, merged);
    if (m_apart)
        place(*m_apart, children, parts.apart, merged);
    // Told once, after both models have their new rows, so the callback finds them in place.
    m_changed(merged);
}

void OverviewCopies::place(OverviewModel& model, const std::set<QString>& children,
                           const std::vector<ClassRow>& rows, std::set<QString>& merged)
{
    // A row is known by its folder, and a child's may change when another copy comes to stand for
    // the child: shown under "a/1", now placed under "b/1", the row "a/1" is removed. The folders
    // are gathered first, since removing a row changes the rows being walked.
    std::set<QString> shown;
    for (const ChildRow& row : model.rows()) {
        if (children.count(childKey(row.name)))
            shown.insert(row.folder);
    }
    std::set<QString> placed;
    for (const ClassRow& child : rows)
        placed.insert(child.row.folder);
    for (const QString& folder : shown) {
        if (!placed.count(folder))
            model.removeFolder(folder);
    }
    for (const ClassRow& child : rows)
        model.updateRow(m_shown(child.row));
    merged.insert(placed.begin(), placed.end());
}

// The watch stays owned by m_watches, so the pointer is good only until the folder is removed.
ChildFolderWatch* OverviewCopies::watchOf(const QString& folder) const
{
    const auto watch = m_watches.find(folder);
    return watch != m_watches.end() ? watch->second.get() : nullptr;
}

std::optional<ClassRow> OverviewCopies::childOf(const QString& rowFolder) const
{
    const ChildRow* row = m_model.rowOf(rowFolder);
    if (!row && m_apart)
        row = m_apart->rowOf(rowFolder);
    if (!row)
        return std::nullopt;
    std::vector<ClassRow> rows = mergeChildRows(copiesOf({childKey(row->name)}));
    // A listed child without a copy has a row but nothing to merge, and so gives nothing here.
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

} // namespace cifernok
