// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_frame.h"

#include "window_accessible.h"

#include "colours.h"
#include "fonts.h"
#include "twips.h"

namespace cifernok {

Qt::WindowFlags designWindowFlags(TitleButtons buttons, Qt::WindowType type)
{
    // Qt::CustomizeWindowHint turns off the default title bar hints, so the flags named here
    // decide which buttons appear.
    Qt::WindowFlags flags = type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons == TitleButtons::MinimizeAndClose)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

void shapeWindow(QWidget& window, const WindowShape& shape)
{
    // Repeating the call for a later window does nothing, as a function-local static guards the
    // installation.
    installWindowAccessibility();
    window.setObjectName(shape.objectName);
    useDesignPalette(&window);
    window.setWindowTitle(shape.title);
    // QSize() is -1 by -1 and so counts as empty; 6000 by 3000 twips fix the window at 400 by 200
    // pixels.
    if (!shape.twips.isEmpty())
        window.setFixedSize(px(shape.twips.width()), px(shape.twips.height()));
    window.setFont(sansSerif(8.25));
}

} // namespace cifernok
