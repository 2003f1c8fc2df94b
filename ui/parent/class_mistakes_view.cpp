// SPDX-License-Identifier: GPL-3.0-or-later

#include "class_mistakes_view.h"

#include "overview_model.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>

namespace cifernok {

using namespace Qt::Literals::StringLiterals;

ClassMistakesView::ClassMistakesView(const OverviewModel& rows, QWidget* parent)
    : QWidget(parent)
    , m_rows(rows)
{
    m_model = new QStandardItemModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(u"Table2"_s);
    m_table->setAccessibleName(u"Ошибки класса"_s);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the list; the arrows move from cell to cell.
    m_table->setTabKeyNavigation(false);
    // A kind of the whole class names many children: their names wrap.
    m_table->setWordWrap(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Activated by a double click and by Enter alike.
    connect(m_table, &QAbstractItemView::activated, this, &ClassMistakesView::activate);

    auto* heading =
        new QLabel(u"Ученики, которые делают эту ошибку (Enter или двойной щелчок):"_s, this);
    heading->setTextFormat(Qt::PlainText);
    m_children = new QListWidget(this);
    m_children->setObjectName(u"List1"_s);
    m_children->setAccessibleName(u"Ученики, которые делают эту ошибку"_s);
    heading->setBuddy(m_children);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table, 3);
    layout->addWidget(heading);
    layout->addWidget(m_children, 1);

    connect(&m_rows, &QAbstractItemModel::modelReset, this, &ClassMistakesView::showKinds);
    connect(&m_rows, &QAbstractItemModel::layoutChanged, this, &ClassMistakesView::showKinds);
    connect(&m_rows, &QAbstractItemModel::dataChanged, this, &ClassMistakesView::showKinds);
    connect(&m_rows, &QAbstractItemModel::rowsInserted, this, &ClassMistakesView::showKinds);
    connect(&m_rows, &QAbstractItemModel::rowsRemoved, this, &ClassMistakesView::showKinds);
    showKinds();
}

void ClassMistakesView::showKinds()
{
    m_kinds = classMistakes(m_rows.rows());
    const std::vector<QStringList> table = classMistakesRows(m_kinds);
    m_model->clear();
    m_model->setHorizontalHeaderLabels(table.front());
    for (std::size_t i = 1; i < table.size(); ++i) {
        QList<QStandardItem*> cells;
        for (const QString& text : table[i])
            cells << new QStandardItem(text);
        m_model->appendRow(cells);
    }
    // Names of a whole class in one line would push the counts out of
    // sight: the names take the room the other columns leave, and wrap.
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (const qsizetype names = table.front().indexOf(u"Ученики"_s); names >= 0)
        header->setSectionResizeMode(int(names), QHeaderView::Stretch);
    listChildren();
}

void ClassMistakesView::activate(const QModelIndex& index)
{
    if (!index.isValid() || std::size_t(index.row()) >= m_kinds.size())
        return;
    m_listed = m_kinds[std::size_t(index.row())].kind;
    listChildren();
}

// The kind listed stays listed as the rows change, while the class makes it.
void ClassMistakesView::listChildren()
{
    m_children->clear();
    if (!m_listed)
        return;
    const auto kind = std::ranges::find(m_kinds, *m_listed, &ClassKind::kind);
    if (kind == m_kinds.end())
        return;
    for (const ClassKindChild& child : kind->children)
        m_children->addItem(classKindChildText(child));
    // Where the arrows begin, and what a screen reader reads on the way in.
    m_children->setCurrentRow(0);
}

} // namespace cifernok
