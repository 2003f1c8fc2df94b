// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cifernok::test {

// Where the overview's paper may not go, and the end of what the window
// says of it. A child's folder named "Аня (pc)" stands in the sharing folder.
struct PaperRefusal
{
    const char* name;
    QString (*path)(const QString& folder, const QString& elsewhere);
    const char16_t* reason; // empty: any
};

inline const PaperRefusal kPaperRefusals[] = {
    {"no_such_folder",
     [](const QString&, const QString& elsewhere) {
         return elsewhere + QStringLiteral("/нет/итог.pdf");
     },
     u""},
    {"in_the_sharing_folder",
     [](const QString& folder, const QString&) { return folder + QStringLiteral("/итог.pdf"); },
     u"в папке обмена хранятся только копии отчётов, выберите другую папку"},
    {"in_a_childs_folder",
     [](const QString& folder, const QString&) {
         return folder + QStringLiteral("/Аня (pc)/итог.pdf");
     },
     u"в папке обмена хранятся только копии отчётов, выберите другую папку"},
};

} // namespace cifernok::test
