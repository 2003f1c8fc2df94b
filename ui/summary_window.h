#pragma once

#include "records/report_summary.h"

#include <QWidget>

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

    // The summary and then the whole report, as a PDF file of A4 pages.
    bool saveAsPdf(const QString& path) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void print();
    void choosePdf();

    QString m_reportText;
    ReportSummary m_summary;
};

} // namespace cifernok
