// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

namespace cifernok {

// A line of status that never widens its window: a text longer than the
// room is shown cut in its middle, where a file's name is least telling, and
// whole in the tooltip. text() is the whole text.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setWholeText(const QString& text);
    // Whether the text is shown cut.
    bool isElided() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace cifernok
