// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/report_runs.h"

#include <QColor>
#include <QWidget>
#include <span>
#include <vector>

class QPainter;

namespace cifernok {

// How many of the newest runs the chart shows; older bars would be thinner
// than a line.
inline constexpr qsizetype kChartRuns = 60;

// One colour for each operation, addition first; told apart also by those who
// do not see red and green apart.
QColor operationColour(std::size_t operation);

// The label under a run's bar: its day and month ("05.12"), "?" for a run
// whose date is unknown.
QString barLabel(const ReportRun& run);
// The line under the label of a run that shares its day with another bar of
// the chart: when it began ("16:05"), "?" when the report does not say.
QString barTime(const ReportRun& run);
// What the chart shows, for those who cannot see it: a line a bar, oldest
// first, with the run's day, its start and its wrong answers per operation.
QString chartDescription(std::span<const ReportRun> runs);
// Which of bars bars, slot apart, carry a label of labelWidth: as many as fit
// without running into each other, spread evenly, the oldest and the newest
// always among them.
std::vector<std::size_t> labelledBars(std::size_t bars, qreal slot, qreal labelWidth);

// Wrong answers per run for the newest kChartRuns runs, oldest left, one
// stacked bar per run and one colour per operation, with its scale and legend,
// drawn into area. The screen and the printed summary draw the same picture.
void drawWrongAnswerChart(QPainter& painter, const QRectF& area, std::span<const ReportRun> runs);

class WrongAnswerChart : public QWidget
{
    Q_OBJECT
public:
    // Keeps only the runs it shows.
    explicit WrongAnswerChart(const std::vector<ReportRun>& runs, QWidget* parent = nullptr);
    void setRuns(const std::vector<ReportRun>& runs);

    QSize sizeHint() const override { return {600, 180}; }
    QSize minimumSizeHint() const override { return {240, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<ReportRun> m_runs;
};

} // namespace cifernok
