// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "oversight/class_mistakes.h"

#include <QWidget>
#include <optional>
#include <vector>

class QListWidget;
class QStandardItemModel;
class QTableView;
class QModelIndex;

namespace cifernok {

class OverviewModel;

// "Ошибки класса": the class's mistakes of the overview's rows
// (oversight/class_mistakes.h), kept as the rows change; a kind activated
// (a double click, Enter) lists its children with their times below.
class ClassMistakesView : public QWidget
{
    Q_OBJECT
public:
    explicit ClassMistakesView(const OverviewModel& rows, QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }
    QListWidget* children() const { return m_children; }
    const std::vector<ClassKind>& kinds() const { return m_kinds; }

private:
    void showKinds();
    void activate(const QModelIndex& index);
    void listChildren();

    const OverviewModel& m_rows;
    std::vector<ClassKind> m_kinds;
    std::optional<ErrorKind> m_listed; // the kind whose children are listed
    QStandardItemModel* m_model = nullptr;
    QTableView* m_table = nullptr;     // Table2
    QListWidget* m_children = nullptr; // List1
};

} // namespace cifernok
