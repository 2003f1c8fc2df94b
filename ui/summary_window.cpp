/*
 * Shows a report's summary as text above a chart of wrong answers, and prints it or saves it as a
 * PDF. The constructor summarizes the report text once; the browser, the chart and both outputs
 * then use that one result. Printing and saving hand it to printSummary together with the full
 * report text, so paper and file get the same content. The window deletes itself on closing, and
 * it closes when its owner is hidden.
 */
#include "summary_window.h"

#include "colours.h"
#include "fonts.h"
#include "message_box.h"
#include "summary_document.h"
#include "wrong_answer_chart.h"

#include <QBoxLayout>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextBrowser>

namespace cifernok {

// m_summary is computed from the member m_reportText, since the parameter has been moved from by
// then. This needs m_reportText to stay declared before m_summary in the class, as members are
// initialized in the order of their declaration.
SummaryWindow::SummaryWindow(QString reportText, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_reportText(std::move(reportText))
    , m_summary(summarizeReport(m_reportText))
{
    setObjectName(QStringLiteral("summary"));
    useDesignPalette(this);
    setWindowTitle(QStringLiteral("Сводка ошибок"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(sansSerif(8.25));
    resize(640, 480);

    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("Text1"));
    text->setAccessibleName(QStringLiteral("Сводка ошибок"));
    // A click on a link in the summary must not make the browser load another page in place of it.
    text->setOpenLinks(false);
    text->setHtml(summaryHtml(m_summary));

    auto* chart = new WrongAnswerChart(m_summary.runs.runs, this);
    chart->setObjectName(QStringLiteral("Picture1"));

    auto* print = new QPushButton(QStringLiteral("Печать…"), this);
    print->setObjectName(QStringLiteral("Command1"));
    connect(print, &QPushButton::clicked, this, &SummaryWindow::print);
    auto* pdf = new QPushButton(QStringLiteral("Сохранить в PDF…"), this);
    pdf->setObjectName(QStringLiteral("Command2"));
    connect(pdf, &QPushButton::clicked, this, &SummaryWindow::choosePdf);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(pdf);
    auto* layout = new QVBoxLayout(this);
    // The text gets three parts of the spare height and the chart one; the buttons keep their own
    // height.
    layout->addWidget(text, 3);
    layout->addWidget(chart, 1);
    layout->addLayout(buttons);

    // The owner closes by hiding; a window of its own would otherwise stay.
    if (owner)
        owner->installEventFilter(this);
}

bool SummaryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // close() only schedules the deletion that WA_DeleteOnClose asks for, so the object is still
    // there for the return below. The event itself is passed on, and the owner hides as usual.
    if (watched == parent() && event->type() == QEvent::Hide)
        close();
    return QWidget::eventFilter(watched, event);
}

bool SummaryWindow::saveAsPdf(const QString& path) const
{
    // Through a save file: an old PDF of the same name stays until the new
    // one is whole, and a full disk is told rather than left as half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The writer lives in a block of its own so that it is gone before commit() and nothing
        // more is written to the file after that.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(windowTitle());
        printSummary(writer, m_summary, m_reportText);
    }
    // False as well when an earlier write failed; the file at path is then left as it was.
    return file.commit();
}

void SummaryWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    // Cancelling the dialog prints nothing and needs no message.
    if (dialog.exec() == QDialog::Accepted)
        printSummary(printer, m_summary, m_reportText);
}

void SummaryWindow::choosePdf()
{
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить сводку в PDF"),
        QDir::home().filePath(QStringLiteral("Сводка ошибок.pdf")), QStringLiteral("PDF (*.pdf)"));
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (!saveAsPdf(path))
        MessageBox::show(this, QStringLiteral("Не удалось сохранить сводку в файл"));
}

} // namespace cifernok
