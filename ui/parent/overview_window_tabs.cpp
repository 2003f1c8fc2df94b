// SPDX-License-Identifier: GPL-3.0-or-later

#include "class_mistakes_view.h"
#include "overview_model.h"
#include "overview_window.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <utility>

namespace cifernok {

using namespace Qt::Literals::StringLiterals;

QTabWidget* OverviewWindow::makeTabs()
{
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(m_table, u"Ученики"_s);
    m_classMistakes = new ClassMistakesView(*m_model, m_tabs);
    m_tabs->addTab(m_classMistakes, u"Ошибки класса"_s);
    // Tab goes from the search to the table and on to the buttons, as
    // before there were tabs; the keys below switch them.
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Set as shortcuts, the keys switch wherever the focus is in the window:
    // the table and the search box keep them from the tabs otherwise.
    const auto step = [this](int by) {
        m_tabs->setCurrentIndex((m_tabs->currentIndex() + by + m_tabs->count()) % m_tabs->count());
    };
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& key : keys) {
        const int by = key.second;
        auto* shortcut = new QShortcut(key.first, this);
        connect(shortcut, &QShortcut::activated, this, [step, by] { step(by); });
    }
    return m_tabs;
}

} // namespace cifernok
