// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "child_folder_watch.h"
#include "oversight/class_overview.h"
#include "oversight/class_roster.h"
#include "records/child_overview.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace cifernok {

class OverviewModel;
class TimeSource;

// Where the overview's rows and reports come from: the copies' own readers
// (records/child_overview.h), or a test's.
struct ChildRowSource
{
    std::function<std::vector<ChildRow>(const QString& folder, const QDateTime& now)> readAll;
    std::function<ChildRow(const QString& subfolder, const QDateTime& now)> readOne;
    std::function<ReportItems(const QString& subfolder)> readReport;
};
ChildRowSource copiedReports();

// The copies in the teacher's folders as they arrive, and the model's rows
// made of them, one per child (mergeChildRows). Each folder is watched, and
// so is every computer's folder in one (isComputerFolder); a change reads
// only the copies that changed, and changes only the rows of their
// children, so that a view keeps its selection and order.
class OverviewCopies
{
public:
    // changed: the rows (by their folder) just read again or new; shown:
    // what the window adds to a child's row before it is shown.
    OverviewCopies(ChildRowSource& source, TimeSource& time, OverviewModel& model,
                   std::function<QDateTime()> now,
                   std::function<void(const std::set<QString>& rows)> changed,
                   std::function<ChildRow(ChildRow)> shown);
    ~OverviewCopies();
    OverviewCopies(const OverviewCopies&) = delete;
    OverviewCopies& operator=(const OverviewCopies&) = delete;

    // Reads a folder given, clean and absolute, and watches it from now on;
    // the rows of the copies it holds come into the model.
    void addFolder(const QString& folder);
    // Stops reading and watching a folder given: its copies' rows go, and
    // those of children with copies elsewhere are made anew from those.
    void removeFolder(const QString& folder);
    // The class's list from now on, or none: the model shows the listed
    // children's rows, a row without a copy for each listed child who has
    // none (applyRoster), and apart the rows of the children not on it.
    // Takes effect at the next showAll.
    void setRoster(std::optional<ClassRoster> roster, OverviewModel* apart);
    // Every row anew from the copies read so far.
    void showAll();
    // The watch of a folder read; nothing for one never read.
    ChildFolderWatch* watchOf(const QString& folder) const;
    // The child whose row (listed or apart) has this folder, with all the
    // child's copies; nothing when there is no such row.
    std::optional<ClassRow> childOf(const QString& rowFolder) const;
    std::size_t copyCount() const { return m_copies.size(); }

private:
    void readSharingFolder(const QString& folder, bool given, std::set<QString>& children);
    void read(const QString& folder, bool given, const ChildFolderWatch::Changes& changes);
    void readChanged(const QString& folder, bool given, const QString& name,
                     std::set<QString>& children);
    void forgetUnder(const QString& folder, std::set<QString>& children);
    // The rows of these children (childKey) made again from their copies.
    void merge(const std::set<QString>& children);
    std::vector<ClassCopy> copiesOf(const std::set<QString>& children) const;
    // The rows of these children in a model, in place of those it shows.
    void place(OverviewModel& model, const std::set<QString>& children,
               const std::vector<ClassRow>& rows, std::set<QString>& merged);

    ChildRowSource& m_source;
    TimeSource& m_time;
    OverviewModel& m_model;
    std::function<QDateTime()> m_now;
    std::function<void(const std::set<QString>&)> m_changed;
    std::function<ChildRow(ChildRow)> m_shown;
    std::optional<ClassRoster> m_roster;
    OverviewModel* m_apart = nullptr;
    std::map<QString, ChildRow> m_copies; // by the subfolder's path
    std::map<QString, std::unique_ptr<ChildFolderWatch>> m_watches;
};

} // namespace cifernok
