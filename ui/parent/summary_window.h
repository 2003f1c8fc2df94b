// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "oversight/report_snapshot.h"
#include "summary_document.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPrinter;
class QVBoxLayout;

namespace cifernok {

class Clock;
class ElidedLabel;
class OverviewWindow;
class ReportShare;
class SharingWindow;
class SummaryView;
class WrongAnswerChart;

// The parent's summary of the report the report window shows: which mistakes
// come back, run by run, with a chart and print-outs. It reads nothing of its
// own: all of it comes from the report window's snapshot, and it shows a new
// one when the report window's changes (the report cleared). It closes with
// the report window that opened it, opens centred on it, closes on Esc and
// prints on Ctrl+P.
class SummaryWindow : public QWidget
{
    Q_OBJECT
public:
    // With a share, the summary of this computer's own report: it also lets
    // the parent send the report to another computer, tells when its copy
    // failed, makes the worksheet of this computer's child, and holds the
    // switch of the practice that starts the drill here. Without, a report
    // read elsewhere (a child's copy). With a clock, the summary also counts
    // the errors of the weeks up to the reader's today.
    SummaryWindow(std::shared_ptr<const ReportSnapshot> snapshot, QWidget* owner,
                  ReportShare* share = nullptr, const Clock* clock = nullptr);

    const ReportSummary& summary() const { return m_snapshot->summary(); }
    // The report as the report window shows it now; the lists opened on the
    // old one are folded again.
    void showSnapshot(std::shared_ptr<const ReportSnapshot> snapshot);

    ~SummaryWindow() override;

    // The summary and then the whole report, as a PDF file of A4 pages.
    bool saveAsPdf(const QString& path) const;
    // The same for a path the parent chose, telling in the window how it went
    // and, when it failed, why.
    void savePdfTo(QString path);
    // The summary on the printer the parent chose in the print dialog, told
    // in the window. A printer that writes a file (the dialog's print to
    // file) writes it as savePdfTo does, told as savePdfTo tells.
    void printOn(QPrinter& printer);
    // The wrong answers as a table for a spreadsheet, told as savePdfTo tells.
    void saveMistakesTo(QString path);
    // "Обзор учеников" of the copies in folder, over this window; only where
    // the summary has this computer's share.
    OverviewWindow* openOverview(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSummary();
    // Invalid without a clock.
    QDate today() const;
    // The window's controls after the page's, row by row as they stand.
    void orderTabs();
    void print();
    void choosePdf();
    void chooseMistakesFile();
    // Nothing when the PDF was saved; otherwise the reason for the parent.
    // With a printer, on its pages and with its settings.
    std::optional<QString> pdfFailure(const QString& path, const QPrinter* like = nullptr) const;
    void tellPdf(const QString& path, const std::optional<QString>& failure);
    void showStatus(const QString& text, const QString& reason = {});
    void chooseWorksheetFile();
    void addSharing(QVBoxLayout& layout);
    void addPracticeSwitch(QVBoxLayout& layout);
    void setPracticeEnabled(bool enabled);
    void showShareState();
    void openSharing();
    void chooseOverviewFolder();

    std::shared_ptr<const ReportSnapshot> m_snapshot;
    SummaryView* m_view = nullptr;       // Text1
    WrongAnswerChart* m_chart = nullptr; // Picture1
    ElidedLabel* m_status = nullptr;     // Label1
    ElidedLabel* m_reason = nullptr;     // Label2, why the last print or PDF failed
    std::unique_ptr<QPrinter> m_printer;
    ReportShare* m_share = nullptr;
    const Clock* m_clock = nullptr;
    QLabel* m_shareFailure = nullptr; // Label3
    QCheckBox* m_practice = nullptr; // Check1, "Начинать занятия с работы над ошибками"
    std::vector<QWidget*> m_controls; // below the page, in reading order
    QPointer<SharingWindow> m_sharingWindow;
    QPointer<OverviewWindow> m_overviewWindow;
};

} // namespace cifernok
