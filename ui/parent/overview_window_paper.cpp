// SPDX-License-Identifier: GPL-3.0-or-later

// The overview's table on paper: printed, or saved as a PDF.

#include "overview_document.h"
#include "overview_window.h"
#include "print_dialog.h"

#include "file_dialog.h"
#include "oversight/sharing_folder_rule.h"
#include "overview_model.h"
#include "pdf_file.h"
#include "ui/frame/elided_label.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace cifernok {

using namespace Qt::Literals::StringLiterals;

SavePathChooser overviewPdfDialog()
{
    return [](QWidget* window, const std::function<void(const QString&)>& chosen) {
        openFileDialog(window,
                       {u"Сохранить обзор в PDF"_s, QDir::home().filePath(u"Обзор учеников.pdf"_s),
                        u"PDF (*.pdf)"_s, u"pdf"_s},
                       chosen);
    };
}

void OverviewWindow::addPaperButtons(QHBoxLayout& buttons, QWidget* before)
{
    auto* print = new QPushButton(u"Печать…"_s, this);
    print->setObjectName(u"Command3"_s);
    connect(print, &QPushButton::clicked, this, &OverviewWindow::print);
    auto* pdf = new QPushButton(u"Сохранить в PDF…"_s, this);
    pdf->setObjectName(u"Command4"_s);
    connect(pdf, &QPushButton::clicked, this, [this] {
        m_services.choosePdf(this, [this](const QString& path) { savePdfTo(path); });
    });
    buttons.addWidget(print);
    buttons.addWidget(pdf);
    setTabOrder(before, print);
    setTabOrder(print, pdf);
    auto* printKey = new QShortcut(QKeySequence::Print, this);
    connect(printKey, &QShortcut::activated, this, &OverviewWindow::print);
}

std::vector<int> OverviewWindow::shownColumns() const
{
    const QHeaderView* header = m_table->horizontalHeader();
    std::vector<int> columns;
    for (int place = 0; place < header->count(); ++place) {
        if (!header->isSectionHidden(header->logicalIndex(place)))
            columns.push_back(header->logicalIndex(place));
    }
    return columns;
}

QString OverviewWindow::paperHeading() const
{
    QStringList folders;
    for (const QString& folder : m_folders)
        folders << QDir::toNativeSeparators(folder);
    return u"Обзор учеников: "_s + folders.join(u", "_s) + u", "_s + overviewTimeText(now());
}

// The table as it stands: the rows the search leaves, in the view's order.
std::optional<QString> OverviewWindow::pdfFailure(const QString& path, const QPrinter* like) const
{
    if (const std::optional<QString> refused = refusal(path))
        return refused;
    return writePdfFile(path, [&](QPdfWriter& writer) {
        if (like) {
            // What the teacher set in the print dialog, as the printer would
            // have written it.
            writer.setPageLayout(like->pageLayout());
            writer.setResolution(like->resolution());
            writer.setPageRanges(like->pageRanges());
            writer.setPdfVersion(like->pdfVersion());
            writer.setTitle(like->docName());
            writer.setCreator(like->creator());
        } else {
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageOrientation(QPageLayout::Landscape);
            writer.setTitle(windowTitle());
        }
        printOverview(writer, *m_sorted, shownColumns(), paperHeading());
    });
}

void OverviewWindow::savePdfTo(QString path)
{
    if (!path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        path += u".pdf"_s;
    tellPdf(path, pdfFailure(path, nullptr));
}

void OverviewWindow::tellPdf(const QString& path, const std::optional<QString>& failure)
{
    const QString name = QFileInfo(path).fileName();
    if (failure) {
        showStatus(u"Не удалось сохранить обзор в файл "_s + name, *failure);
        return;
    }
    showStatus(u"Обзор сохранён в файл "_s + name);
}

// The dialog is opened, not run: the rows may change while it is open, and
// the paper shows them as they are when the teacher accepts.
void OverviewWindow::print()
{
    openPrintDialog(this, m_printer, windowTitle(), QPageLayout::Landscape,
                    [this](QPrinter& printer) { printOn(printer); });
}

void OverviewWindow::printOn(QPrinter& printer)
{
    // A printer that writes a file would open the name given through a
    // link too; the file is written as a saved PDF is.
    if (const QString path = printer.outputFileName(); !path.isEmpty()) {
        tellPdf(path, pdfFailure(path, &printer));
        return;
    }
    printOverview(printer, *m_sorted, shownColumns(), paperHeading());
    // The printer's state is all Qt says of how the printing went.
    if (printer.printerState() == QPrinter::Error) {
        showStatus(u"Не удалось напечатать обзор"_s,
                   u"принтер "_s + printer.printerName() + u" сообщил об ошибке"_s);
        return;
    }
    showStatus(u"Обзор отправлен на печать"_s);
}

} // namespace cifernok
