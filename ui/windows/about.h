// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/desktop/link_opener.h"

#include <QWidget>

namespace cifernok {

// The window about the program's author: a picture, why the program was
// written, and the author's two links. It belongs to no other window, so
// neither the report window's nor the main window's closing closes it, and
// while it is open the program keeps running.
class About : public QWidget
{
    Q_OBJECT
public:
    // Shows the one about window, made now when none is open. Its links use
    // an opener of its own, made from links at the first click.
    static About* open(LinkOpenerFactory links, MessageService& messages);

private:
    About(LinkOpenerFactory links, MessageService& messages);

    WindowLinks m_links;
};

} // namespace cifernok
