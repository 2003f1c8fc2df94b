// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

namespace cifernok {

// A line of plain text that never widens its window: too long for its room,
// it is shown with its middle left out (a file's name keeps its beginning
// and its ending), and whole in its tooltip. A screen reader reads it whole.
class ElidedLabel final : public QLabel
{
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // What the label shows in its room now.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace cifernok
