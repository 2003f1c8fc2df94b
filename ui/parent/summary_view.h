// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/report_summary.h"
#include "summary_document.h"

#include <QDate>
#include <QScrollArea>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace cifernok {

class SummaryTableModel;

// The summary on screen: its warnings, its tables of kinds, the practice and
// the runs, as headings, paragraphs and table views in one scrolled page.
// A screen reader reads each table cell by cell with its headers; each
// folded list of examples has its link, "ещё N примеров", and an open one
// "свернуть".
class SummaryView : public QScrollArea
{
    Q_OBJECT
public:
    explicit SummaryView(QWidget* parent = nullptr);

    // Shows summary, every list folded; summary lasts until the next call.
    // With a valid today, also the errors of the weeks up to it.
    void showSummary(const ReportSummary& summary, QDate today = {});
    // What the page says, from top to bottom: headings, paragraphs, each
    // table's headings and rows (cells apart by tabs), the links.
    QString shownText() const;
    // The controls of the page that take the keyboard, in reading order.
    std::vector<QWidget*> focusChain() const;

signals:
    // The page was made anew; its controls stand last in the window's order.
    void rebuilt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ListLink
    {
        ExampleList list;
        SummaryTableModel* model = nullptr;
        int row = 0;
        QPushButton* button = nullptr;
    };

    void addHeading(const QString& text, bool main = true);
    void addParagraph(const QString& text);
    void addTable(SummaryTableModel* model, const QString& name);
    void addKinds(const QString& heading, const std::vector<ErrorKindRow>& rows,
                  ExampleList::Table table);
    void addKindsTable(const QString& name, const std::vector<ErrorKindRow>& rows,
                       ExampleList::Table table, std::size_t assignment = 0);
    void addWarnings(const ReportSummary& summary);
    void addWeeks(const std::vector<ReportRun>& runs, QDate today);
    void addPractice(const PracticeSummary& practice);
    void addRuns(const std::vector<ReportRun>& runs);
    void addAssignments(const ReportSummary& summary);
    void addAssignmentKinds(const ReportSummary& summary);
    void toggle(std::size_t link);
    void watchFocus(QWidget* widget);

    const ReportSummary* m_summary = nullptr;
    ExampleFolds m_folds;
    QWidget* m_page = nullptr;
    QVBoxLayout* m_layout = nullptr;
    std::vector<ListLink> m_links;
};

} // namespace cifernok
