// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf_file.h"

#include "platform/replacement_file.h"

#include <QPdfWriter>
#include <QPrinter>

namespace cifernok {

// Paints a PDF into a replacement file, and copies a printer's settings to a writer for printing
// that ends in a file. The file is opened, painted and committed in that order, and a failure to
// open returns before paint is called.
std::optional<QString> writePdfFile(const QString& path,
                                    const std::function<void(QPdfWriter&)>& paint)
{
    ReplacementFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return reasonToTell(file.result());
    {
        // The writer's last bytes go out when it is destroyed.
        QPdfWriter writer(&file);
        paint(writer);
    }
    // Commit stays outside the block above: earlier, the file would lack the writer's last bytes.
    if (const WriteResult written = file.commit(); !written)
        return reasonToTell(written);
    return std::nullopt;
}

void takePrinterSettings(QPdfWriter& writer, const QPrinter& printer)
{
    writer.setPageLayout(printer.pageLayout());
    writer.setResolution(printer.resolution());
    writer.setPageRanges(printer.pageRanges());
    writer.setPdfVersion(printer.pdfVersion());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
}

} // namespace cifernok
