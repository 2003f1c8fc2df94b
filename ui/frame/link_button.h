// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

namespace cifernok {

// A flat button drawn as a link: blue and underlined, with the pointing
// hand, pressed by Space and Enter as the program's other buttons are.
class LinkButton final : public QPushButton
{
public:
    LinkButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace cifernok
