// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace cifernok {

// The desktop's print dialog for a document named name on A4, opened, not
// run: a nested event loop would let the main window's unload delete the
// window under the dialog's feet. printer is made anew and kept by the
// caller for the dialog's life; print is called with it once accepted.
void openPrintDialog(QWidget* window, std::unique_ptr<QPrinter>& printer, const QString& name,
                     QPageLayout::Orientation orientation,
                     const std::function<void(QPrinter&)>& print);

} // namespace cifernok
