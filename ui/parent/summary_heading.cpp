// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary_heading.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace cifernok {
namespace {

// Labels whose headings a screen reader can tell from plain text: the constructor sets the look
// and registers this factory with QAccessible, which then asks it by class name. Any other name
// gets nullptr, leaving the object to Qt's other factories.
QAccessibleInterface* headingAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1StringView(SummaryHeading::staticMetaObject.className()))
        return nullptr;
    auto* heading = qobject_cast<SummaryHeading*>(object);
    return heading ? new QAccessibleWidget(heading, QAccessible::Heading) : nullptr;
}

} // namespace

SummaryHeading::SummaryHeading(const QString& text, bool main, QWidget* parent)
    : QLabel(text, parent)
{
    // A function's static is initialised once, so later headings skip the installation.
    static const bool installed = [] {
        QAccessible::installFactory(headingAccessible);
        return true;
    }();
    static_cast<void>(installed);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // The plain widget's interface knows no text of its own.
    setAccessibleName(text);
    QFont bold = font();
    bold.setBold(true);
    // A 10 point font becomes 11.7.
    if (main)
        bold.setPointSizeF(bold.pointSizeF() * 1.17);
    setFont(bold);
}

} // namespace cifernok
