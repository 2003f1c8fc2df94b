// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTableView>

namespace cifernok {

class SummaryTableModel;

// One table of the summary, read only, standing whole in the summary's page:
// as tall as its rows, which wrap their long texts to the width, so that the
// page alone scrolls. The keyboard moves from row to row with the arrows and
// leaves with Tab; the current row is selected from the start.
class SummaryTableView : public QTableView
{
    Q_OBJECT
public:
    SummaryTableView(SummaryTableModel* model, const QString& name, QWidget* parent = nullptr);

    // Every row at the height of its text at the present column widths, and
    // the view as tall as all of them.
    void fitHeight();

signals:
    // The current cell moved, to this rectangle of the view.
    void cellShown(const QRect& rect);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

} // namespace cifernok
