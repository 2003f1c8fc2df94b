// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace cifernok {

bool installToolkitTranslation()
{
    // Named outright rather than found through the locale, which would pick
    // English on an English desktop.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace cifernok
