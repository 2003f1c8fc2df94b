// SPDX-License-Identifier: GPL-3.0-or-later

#include "print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace cifernok {

// Opens the print dialog on a fresh printer, so settings from an earlier printing do not carry
// over. The dialog holds only a bare pointer to the printer, which the caller's unique_ptr must
// keep alive.
void openPrintDialog(QWidget* window, std::unique_ptr<QPrinter>& printer, const QString& name,
                     QPageLayout::Orientation orientation,
                     const std::function<void(QPrinter&)>& print)
{
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(orientation);
    printer->setDocName(name);
    auto* dialog = new QPrintDialog(printer.get(), window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda copies print, as open() returns before the teacher accepts.
    QObject::connect(dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), window,
                     [print](QPrinter* accepted) { print(*accepted); });
    dialog->open();
}

} // namespace cifernok
