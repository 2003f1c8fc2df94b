// SPDX-License-Identifier: GPL-3.0-or-later

#include "wrong_answer_chart.h"

#include "count_text.h"
#include "run_fields.h"

#include "engine/number_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace cifernok {
namespace {

// The chart's title, and the legend after it on the same line.
void drawHeading(QPainter& painter, const QRectF& area, qreal line)
{
    const QString title = QStringLiteral("Ошибки по запускам");
    QFont bold = painter.font();
    bold.setBold(true);
    painter.save();
    painter.setFont(bold);
    painter.drawText(QPointF(area.left(), area.top() + line * 0.85), title);
    // Measured with the bold metrics, since the title is drawn bold; the legend after it is drawn
    // in the painter's own font, which restore() brings back.
    qreal x = area.left() + QFontMetricsF(bold).horizontalAdvance(title) + line;
    painter.restore();
    // The index is the same one that drawBars stacks by, so a swatch and its segment get the same
    // colour from operationColour.
    for (std::size_t op = 0; op < 4; ++op) {
        const QString name = operationName(static_cast<Operation>(op));
        painter.fillRect(QRectF(x, area.top() + line * 0.2, line * 0.7, line * 0.7),
                         operationColour(op));
        x += line;
        painter.drawText(QPointF(x, area.top() + line * 0.85), name);
        x += painter.fontMetrics().horizontalAdvance(name) + line;
    }
}

// The scale from 0 to top in steps, its numbers left of the plot and its
// lines across it.
void drawScale(QPainter& painter, const QRectF& area, const QRectF& plot, qsizetype top,
               qsizetype step)
{
    // top and step must both be above zero: top divides every height, and a step of zero would
    // never end the loop. drawWrongAnswerChart keeps both at 1 or more.
    const qreal line = painter.fontMetrics().height();
    const qreal scaleWidth = plot.left() - area.left();
    const QPen axis(painter.pen().color());
    QPen grid(QColor(0xC0, 0xC0, 0xC0));
    grid.setStyle(Qt::DotLine);
    for (qsizetype value = 0; value <= top; value += step) {
        // Heights count up from the bottom edge, as y grows downwards: with top 12, the value 3
        // lies a quarter of the plot's height above the bottom.
        const qreal y = plot.bottom() - plot.height() * qreal(value) / qreal(top);
        painter.setPen(value == 0 ? axis : grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        // Back to the text colour, or the numbers beside the dotted lines would come out in the
        // grid's grey.
        painter.setPen(axis);
        painter.drawText(QRectF(area.left(), y - line / 2, scaleWidth - line * 0.25, line),
                         Qt::AlignRight | Qt::AlignVCenter, countText(value));
    }
}

// A bar a run in a slot of its own, its operations stacked from the bottom.
void drawBars(QPainter& painter, const QRectF& plot, std::span<const ReportRun> runs, qsizetype top)
{
    // The division needs at least one run; the caller draws a text instead of bars when there are
    // none.
    const qreal slot = plot.width() / qreal(runs.size());
    // A bar takes 70% of its slot and the rest is split between its sides: a slot of 10 gives a
    // bar of 7 with 1.5 free on each side. Below a width of 1 the bar stops shrinking.
    const qreal barWidth = std::max<qreal>(1.0, slot * 0.7);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ReportRun& run = runs[i];
        qreal y = plot.bottom();
        const qreal x = plot.left() + slot * qreal(i) + (slot - barWidth) / 2;
        for (std::size_t op = 0; op < run.wrongAnswers.size(); ++op) {
            // top is at least the largest total of a run, so the stacked segments together stay
            // within the plot.
            const qreal h = plot.height() * qreal(run.wrongAnswers[op]) / qreal(top);
            if (h <= 0)
                continue;
            painter.fillRect(QRectF(x, y - h, barWidth, h), operationColour(op));
            y -= h;
        }
    }
}

// Whether two of the bars share a day, which their labels then tell apart
// by the time under the date.
bool sharesADay(std::span<const ReportRun> runs)
{
    // Only neighbours are compared, which suffices while the runs stand in order of time. A run of
    // unknown day shares it with none.
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const QDate day = runDay(runs[i]);
        if (day.isValid() && day == runDay(runs[i - 1]))
            return true;
    }
    return false;
}

// The dates under the bars, and with times the time under each date.
void drawBarLabels(QPainter& painter, const QRectF& plot, std::span<const ReportRun> runs,
                   bool times)
{
    const qreal line = painter.fontMetrics().height();
    const qreal slot = plot.width() / qreal(runs.size());
    // The sample text has the shape of a dd.MM label, and half a line's height is added as the gap
    // between two labels.
    const qreal labelWidth =
        painter.fontMetrics().horizontalAdvance(QStringLiteral("00.00")) + line * 0.5;
    for (const std::size_t i : labelledBars(runs.size(), slot, labelWidth)) {
        const qreal centre = plot.left() + slot * (qreal(i) + 0.5);
        QRectF label(centre - labelWidth / 2, plot.bottom() + line * 0.25, labelWidth, line);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, barLabel(runs[i]));
        if (times)
            painter.drawText(label.translated(0, line), Qt::AlignHCenter | Qt::AlignTop,
                             barTime(runs[i]));
    }
}

// A chart to a screen reader, not the plain widget's "filler"; its
// description says what the bars show.
QAccessibleInterface* chartAccessible(const QString& className, QObject* object)
{
    // Qt offers a factory the class names of other objects too; null leaves those to the other
    // factories.
    if (className != QLatin1StringView(WrongAnswerChart::staticMetaObject.className()))
        return nullptr;
    auto* chart = qobject_cast<WrongAnswerChart*>(object);
    return chart ? new QAccessibleWidget(chart, QAccessible::Chart) : nullptr;
}

} // namespace

QString barLabel(const ReportRun& run)
{
    const QDate date = runDay(run);
    return date.isValid() ? date.toString(QStringLiteral("dd.MM")) : QStringLiteral("?");
}

QString barTime(const ReportRun& run)
{
    const QTime time = runStart(run);
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QStringLiteral("?");
}

QString chartDescription(std::span<const ReportRun> runs)
{
    // A text for the empty report as well, so that a screen reader is not left with a blank
    // description.
    if (runs.empty())
        return QStringLiteral("В отчёте нет запусков");
    QStringList lines;
    for (const ReportRun& run : runs) {
        QString line = runDateText(run);
        // An unknown start is left out here, where the label under a bar would show "?".
        if (const QTime start = runStart(run); start.isValid())
            line += QStringLiteral(", ") + start.toString(QStringLiteral("HH:mm"));
        QStringList counts;
        for (std::size_t op = 0; op < run.wrongAnswers.size(); ++op)
            counts << operationName(static_cast<Operation>(op)) + QStringLiteral(" — ") +
                          countText(run.wrongAnswers[op]);
        lines << line + QStringLiteral(": ") + counts.join(QStringLiteral(", "));
    }
    return lines.join(u'\n');
}

std::vector<std::size_t> labelledBars(std::size_t bars, qreal slot, qreal labelWidth)
{
    // Without this, bars - 1 below would wrap round to a huge unsigned number.
    if (bars == 0)
        return {};
    // Labels stand at least this many bars apart, so that none overlaps the next.
    const std::size_t apart =
        slot <= 0
            ? bars
            : std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(labelWidth / slot)));
    // The first and the last however narrow the chart; between them as many
    // as the distance allows, each at its even share of the way.
    const std::size_t gaps = std::max<std::size_t>(1, (bars - 1) / apart);
    // Adding gaps / 2 before dividing rounds to the nearest bar. With 60 bars, a slot of 10 and
    // labels 35 wide, apart is 4 and gaps is 59 / 4 = 14: k = 0, 1, 2 give bars 0, 4, 8, and k =
    // 14 gives (826 + 7) / 14 = 59, the last bar.
    std::vector<std::size_t> labelled;
    for (std::size_t k = 0; k <= gaps; ++k)
        labelled.push_back((k * (bars - 1) + gaps / 2) / gaps);
    // A single bar is the case that needs this: gaps is still 1, so both k = 0 and k = 1 give bar
    // 0.
    labelled.erase(std::unique(labelled.begin(), labelled.end()), labelled.end());
    return labelled;
}

QColor operationColour(std::size_t operation)
{
    // Blue, bluish green, orange and reddish purple of the Okabe–Ito set.
    static const std::array<QColor, 4> colours{QColor(0x00, 0x72, 0xB2), QColor(0x00, 0x9E, 0x73),
                                               QColor(0xE6, 0x9F, 0x00), QColor(0xCC, 0x79, 0xA7)};
    // The remainder keeps an index past the table inside it, at the price of a repeated colour.
    return colours[operation % colours.size()];
}

void drawWrongAnswerChart(QPainter& painter, const QRectF& area, std::span<const ReportRun> allRuns)
{
    painter.save();
    // Every margin below is a multiple of the font's height, so the layout follows the painter's
    // font on the screen and on paper alike.
    const qreal line = painter.fontMetrics().height();
    const std::span<const ReportRun> runs = newestRuns(allRuns, kChartRuns);
    qsizetype highest = 0;
    for (const ReportRun& run : runs)
        highest = std::max(highest, wrongAnswerTotal(run));
    // The step is a quarter of the highest total, rounded up, and top the first multiple of it
    // that reaches that total, so the scale has at most four steps. A highest of 10 gives step 13
    // / 4 = 3 and top 12; a highest of 0 gives 1 and 1.
    const qsizetype step = std::max<qsizetype>(1, (highest + 3) / 4);
    const qsizetype top = std::max<qsizetype>(step, ((highest + step - 1) / step) * step);

    drawHeading(painter, area, line);
    const bool times = sharesADay(runs);
    const qreal scaleWidth = painter.fontMetrics().horizontalAdvance(countText(top)) + line * 0.5;
    // The heading takes 1.5 lines above the plot. Below it 1.5 lines remain for the dates, or 2.5
    // when the times stand under them, as the labels begin a quarter of a line below the axis.
    const QRectF plot(area.left() + scaleWidth, area.top() + line * 1.5,
                      area.width() - scaleWidth - line * 0.5,
                      area.height() - line * (times ? 4 : 3));
    // An area too small for a plot keeps just its heading; this way out has to restore the painter
    // as well.
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    drawScale(painter, area, plot, top, step);
    if (runs.empty()) {
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("В отчёте нет запусков"));
    } else {
        drawBars(painter, plot, runs, top);
        drawBarLabels(painter, plot, runs, times);
    }
    painter.restore();
}

WrongAnswerChart::WrongAnswerChart(const std::vector<ReportRun>& runs, QWidget* parent)
    : QWidget(parent)
{
    // The initializer of a static local runs once, with the first chart made, however many charts
    // follow.
    static const bool installed = [] {
        QAccessible::installFactory(chartAccessible);
        return true;
    }();
    static_cast<void>(installed);
    setRuns(runs);
    setAccessibleName(QStringLiteral("Ошибки по запускам"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void WrongAnswerChart::setRuns(const std::vector<ReportRun>& runs)
{
    // This is only a view into the caller's vector, so the runs are copied into m_runs, which
    // later paint events read.
    const std::span<const ReportRun> shown = newestRuns(runs, kChartRuns);
    m_runs.assign(shown.begin(), shown.end());
    // Built from the same runs that are painted, so that the description and the picture change
    // together.
    setAccessibleDescription(chartDescription(m_runs));
    update();
}

void WrongAnswerChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen set here is the colour of the texts and of the axis, which drawScale takes from the
    // painter.
    painter.setPen(palette().color(QPalette::Text));
    drawWrongAnswerChart(painter, QRectF(rect()).adjusted(6, 4, -6, -4), m_runs);
}

} // namespace cifernok
