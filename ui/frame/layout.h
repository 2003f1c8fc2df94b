// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "colours.h"

#include <QString>
#include <QWidget>
#include <span>

namespace cifernok {

// One row of a window's layout table: one of its controls as it is laid out,
// placed in twips within its container.
struct LayoutRow
{
    enum Kind
    {
        Label,
        ClickArea, // a label that reports clicks
        Link,      // a label that reports clicks, in blue with the pointing hand
        TextBox,
        Answer,    // a text box that reports Enter and takes no control character
        ReportBox, // a read-only text box of many lines (ReportView)
        Button,
        LinkButton, // a flat button drawn as a link: blue, underlined, with the pointing hand
        Frame,
        Picture,
    };

    enum Family
    {
        WindowFont, // the window's own, nothing set
        SansSerif,
        Courier,
    };

    enum Style
    {
        Regular = 0,
        Bold = 1 << 0,
        Italic = 1 << 1,
    };

    struct Font
    {
        Family family = WindowFont;
        double points = 0;
        int style = Regular; // Style values
    };

    enum Flag
    {
        Transparent = 1 << 0, // a label that shows what lies behind it
        WordWrap = 1 << 1,
        Hidden = 1 << 2,
        ReadOnly = 1 << 3,
        Borderless = 1 << 4,
        Masked = 1 << 5,     // every typed character shows as an asterisk
        Revealable = 1 << 6, // masked, with an eye that shows the text
        Sunken = 1 << 7,
        Opaque = 1 << 8, // a text box that fills its background itself
    };

    struct Twips
    {
        int left, top, width, height;
    };

    // The settings column of a layout table; each has a default, so a row
    // names only those it sets.
    struct Settings
    {
        Font font = {};
        Qt::Alignment alignment = {}; // none: a label's text at the top left, a box's as Qt has it
        int flags = 0;                // Flag values
        Colour fore = Colour::Inherited;
        Colour back = Colour::Inherited;
        QString toolTip = {};
        int maxLength = 0; // none: as many as the toolkit allows
    };

    const char16_t* name;
    Kind kind;
    const char16_t* container; // none: the window
    Twips place;
    QString text;
    Settings settings;
    int tabIndex;
};

// Makes the controls of a table on the window, in the table's order, which
// is also their stacking order: a later control lies in front of an earlier
// one of the same container. The tab order follows the tab indices; of two
// equal indices the one made first comes first.
void buildControls(QWidget* window, std::span<const LayoutRow> table);

// A control the table made, by its name.
template <typename T> T* control(const QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    Q_ASSERT_X(found, "control", qPrintable(name));
    return found;
}

} // namespace cifernok
