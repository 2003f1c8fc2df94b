// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

namespace cifernok {

// A heading of the summary's page, bold, and a heading to a screen reader
// too, which lets its user jump from section to section.
class SummaryHeading : public QLabel
{
    Q_OBJECT
public:
    // A main heading is larger than the one of a part of a section.
    SummaryHeading(const QString& text, bool main, QWidget* parent);
};

} // namespace cifernok
