// SPDX-License-Identifier: GPL-3.0-or-later

// The overview's tab in front on paper, the table or the class's mistakes:
// printed, or saved as a PDF.

#include "overview_document.h"
#include "overview_window.h"
#include "print_dialog.h"

#include "class_mistakes_view.h"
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
#include <QTabWidget>
#include <QTableView>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// What the window says of the paper of each tab.
struct PaperWords
{
    QString title; // what the paper is of
    QString saved;
    QString notSaved;
    QString printed;
    QString notPrinted;
};

PaperWords wordsOf(bool classMistakes)
{
    if (classMistakes)
        return {u"Ошибки класса"_s, u"Ошибки класса сохранены в файл "_s,
                u"Не удалось сохранить ошибки класса в файл "_s,
                u"Ошибки класса отправлены на печать"_s, u"Не удалось напечатать ошибки класса"_s};
    return {u"Обзор учеников"_s, u"Обзор сохранён в файл "_s,
            u"Не удалось сохранить обзор в файл "_s, u"Обзор отправлен на печать"_s,
            u"Не удалось напечатать обзор"_s};
}

bool classMistakesInFront(const OverviewWindow& window)
{
    return window.tabs()->currentWidget() == window.classMistakes();
}

// A table's columns in the order its header shows them.
std::vector<int> shownColumnsOf(const QTableView& table)
{
    const QHeaderView* header = table.horizontalHeader();
    std::vector<int> columns;
    for (int place = 0; place < header->count(); ++place) {
        if (!header->isSectionHidden(header->logicalIndex(place)))
            columns.push_back(header->logicalIndex(place));
    }
    return columns;
}

} // namespace

SavePathChooser overviewPdfDialog()
{
    return [](QWidget* window, const std::function<void(const QString&)>& chosen) {
        openFileDialog(window,
                       {u"Сохранить обзор в PDF"_s, QDir::home().filePath(u"Обзор учеников.pdf"_s),
                        u"PDF (*.pdf)"_s, u"pdf"_s},
                       chosen);
    };
}

SavePathChooser classMistakesPdfDialog()
{
    return [](QWidget* window, const std::function<void(const QString&)>& chosen) {
        openFileDialog(window,
                       {u"Сохранить ошибки класса в PDF"_s,
                        QDir::home().filePath(u"Ошибки класса.pdf"_s), u"PDF (*.pdf)"_s, u"pdf"_s},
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
        const SavePathChooser& choose =
            classMistakesInFront(*this) ? m_services.chooseClassMistakesPdf : m_services.choosePdf;
        choose(this, [this](const QString& path) { savePdfTo(path); });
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
    return shownColumnsOf(*m_table);
}

QString OverviewWindow::paperHeading() const
{
    QStringList folders;
    for (const QString& folder : m_folders)
        folders << QDir::toNativeSeparators(folder);
    return wordsOf(classMistakesInFront(*this)).title + u": "_s + folders.join(u", "_s) + u", "_s +
           overviewTimeText(now());
}

// The tab in front as it stands: the table's rows the search leaves, in the
// view's order; the class's kinds in the order of their tab.
void OverviewWindow::printPaper(QPagedPaintDevice& device) const
{
    if (classMistakesInFront(*this)) {
        const QTableView& kinds = *m_classMistakes->table();
        printTable(device, paperHeading(), paperTableHtml(*kinds.model(), shownColumnsOf(kinds)));
        return;
    }
    // The reasons are the longest words of a row: they get their room first.
    printTable(device, paperHeading(),
               paperTableHtml(*m_sorted, shownColumns(), OverviewModel::Attention));
}

std::optional<QString> OverviewWindow::pdfFailure(const QString& path, const QPrinter* like) const
{
    if (const std::optional<QString> refused = refusal(path))
        return refused;
    return writePdfFile(path, [&](QPdfWriter& writer) {
        if (like) {
            takePrinterSettings(writer, *like);
        } else {
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageOrientation(QPageLayout::Landscape);
            writer.setTitle(wordsOf(classMistakesInFront(*this)).title);
        }
        printPaper(writer);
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
    const PaperWords words = wordsOf(classMistakesInFront(*this));
    const QString name = QFileInfo(path).fileName();
    if (failure) {
        showStatus(words.notSaved + name, *failure);
        return;
    }
    showStatus(words.saved + name);
}

// The dialog is opened, not run: the rows may change while it is open, and
// the paper shows them as they are when the teacher accepts.
void OverviewWindow::print()
{
    openPrintDialog(this, m_printer, wordsOf(classMistakesInFront(*this)).title,
                    QPageLayout::Landscape, [this](QPrinter& printer) { printOn(printer); });
}

void OverviewWindow::printOn(QPrinter& printer)
{
    // A printer that writes a file would open the name given through a
    // link too; the file is written as a saved PDF is.
    if (const QString path = printer.outputFileName(); !path.isEmpty()) {
        tellPdf(path, pdfFailure(path, &printer));
        return;
    }
    printPaper(printer);
    const PaperWords words = wordsOf(classMistakesInFront(*this));
    // The printer's state is all Qt says of how the printing went.
    if (printer.printerState() == QPrinter::Error) {
        showStatus(words.notPrinted,
                   u"принтер "_s + printer.printerName() + u" сообщил об ошибке"_s);
        return;
    }
    showStatus(words.printed);
}

} // namespace cifernok
