// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QLatin1StringView>

namespace cifernok {
namespace {

// Asked for each class of a widget from its own up; only the program's own
// classes are answered here, so that the toolkit's dialogs and boxes keep
// the interfaces the toolkit gives them.
QAccessibleInterface* windowAccessible(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow() || className != QLatin1StringView(object->metaObject()->className()))
        return nullptr;
    if (!className.startsWith(QLatin1StringView("cifernok::")))
        return nullptr;
    const bool dialog = qobject_cast<QDialog*>(widget) != nullptr;
    return new QAccessibleWidget(widget, dialog ? QAccessible::Dialog : QAccessible::Window);
}

} // namespace

void installWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowAccessible);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace cifernok
