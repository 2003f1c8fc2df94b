// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/worksheet.h"

#include <QString>
#include <optional>
#include <span>

class QPagedPaintDevice;

namespace cifernok {

// The side of a square of the grid, as in a school exercise book.
inline constexpr double kGridMillimetres = 5.0;

// The worksheet on A4 pages, whatever the device's own page was. The first
// ones, for the child, are squared like an exercise book: the name, the
// date and the examples in two columns, each digit in a square of its own
// and the comma in its corner as children write them, with the squares after
// each example and the rows below it that its working in columns takes
// (workingRows) left free, on as many pages as that needs. The last, for
// the parent, names what the examples practise and gives every example again
// with its result.
void printWorksheet(QPagedPaintDevice& device, const Worksheet& sheet);

// The worksheet as a PDF file at path, replaced whole or not at all as
// writePdfFile replaces it (pdf_file.h). Nothing when it was written;
// otherwise the reason for the parent.
[[nodiscard]] std::optional<QString> saveWorksheetPdf(const Worksheet& sheet, const QString& path);

// The worksheets of several children, as a class's go to the printer: every
// child's pages in turn, as printWorksheet draws them, then the key of each
// in the same order, each headed by its child's name, so that the parent's
// pages come off the printer apart from the children's.
void printWorksheets(QPagedPaintDevice& device, std::span<const Worksheet> sheets);

// The worksheets as one PDF file at path, written as saveWorksheetPdf writes.
[[nodiscard]] std::optional<QString> saveWorksheetsPdf(std::span<const Worksheet> sheets,
                                                       const QString& path);

} // namespace cifernok
