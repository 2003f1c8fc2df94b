#pragma once

#include "records/report_summary.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPrinter;

namespace cifernok {

// The parent's summary of the report the report window shows: which mistakes
// come back, run by run, with a chart and print-outs. It reads nothing of its
// own and closes with the report window that opened it.
class SummaryWindow : public QWidget
{
    Q_OBJECT
public:
    SummaryWindow(QString reportText, QWidget* owner);

    const ReportSummary& summary() const { return m_summary; }

    ~SummaryWindow() override;

    // The summary and then the whole report, as a PDF file of A4 pages.
    bool saveAsPdf(const QString& path) const;
    // The same for a path the parent chose, telling in the window how it went.
    void savePdfTo(QString path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void print();
    void choosePdf();

    QString m_reportText;
    ReportSummary m_summary;
    QLabel* m_status = nullptr; // Label1
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace cifernok
