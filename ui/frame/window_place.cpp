// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace cifernok {
namespace {

// Watches the window it is a child of: places it at its first showing,
// keeps its place when it hides.
class WindowPlacer final : public QObject
{
public:
    WindowPlacer(QWidget& window, const QWidget* origin, std::optional<PlaceMemory> memory)
        : QObject(&window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("WindowPlacer"));
        window.installEventFilter(this);
        reset(origin, std::move(memory));
    }

    void reset(const QWidget* origin, std::optional<PlaceMemory> memory)
    {
        m_origin = origin;
        m_memory = std::move(memory);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window)
            return false;
        if (event->type() == QEvent::Show && !m_placed) {
            m_placed = true;
            place();
        } else if (event->type() == QEvent::Hide && m_placed && m_memory) {
            // A minimized window keeps the place it will come back to.
            if (!m_window.isMinimized())
                (void)m_memory->settings.setWindowPlace(m_memory->name, m_window.geometry());
        } else if (m_placed && !m_framed && m_window.isVisible()) {
            // The frame comes with no event of its own: it is looked for
            // with each event until it is there.
            keepFrameInside();
        }
        return false;
    }

private:
    QScreen* screen() const
    {
        if (m_origin && m_origin->screen())
            return m_origin->screen();
        return m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    }

    void place();
    // The frame guessed before the window manager drew it may be smaller
    // than the one it drew: a window as high as the screen then has its
    // title bar above it. Once, as the real frame is known, the window is
    // moved, and shrunk, to stand wholly inside.
    void keepFrameInside();

    QWidget& m_window;
    QPointer<const QWidget> m_origin;
    std::optional<PlaceMemory> m_memory;
    bool m_placed = false;
    bool m_framed = false;
};

void WindowPlacer::place()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The window manager frames this window as it framed the one it came
    // from, which is known while this one is not shown yet.
    const bool framedLikeOrigin = m_origin && m_origin->isVisible();
    const QMargins margins = framedLikeOrigin ? frameMargins(*m_origin) : frameMargins(m_window);
    // Only a guessed frame needs looking at again; moving a window the
    // window manager is still placing would race it.
    m_framed = framedLikeOrigin;
    const std::optional<QRect> kept =
        m_memory ? m_memory->settings.windowPlace(m_memory->name) : std::nullopt;
    QSize size = m_window.size();
    if (kept)
        size = kept->size().expandedTo(m_window.minimumSize());
    const QSize frameSize = size.grownBy(margins);
    QRect frame;
    if (m_origin && m_origin->isVisible())
        frame = frameOver(frameSize, m_origin->frameGeometry(), available);
    else if (kept && !m_origin)
        frame = frameInside(
            QRect(kept->topLeft() - QPoint(margins.left(), margins.top()), frameSize), available);
    else
        frame = frameOver(frameSize, QRect(), available);
    const QSize room = available.size().shrunkBy(margins);
    m_window.setMaximumSize(room.boundedTo(m_window.maximumSize()));
    // By its client area: until the window manager has framed the window,
    // the toolkit takes a frame's position for the client area's, and the
    // title bar would go above the place meant for it.
    m_window.setGeometry(frame.marginsRemoved(margins));
}

void WindowPlacer::keepFrameInside()
{
    const QMargins margins = frameMargins(m_window);
    const QScreen* screen = m_window.screen();
    if (margins.isNull() || !screen)
        return;
    m_framed = true;
    const QRect available = screen->availableGeometry();
    const QRect frame = m_window.frameGeometry();
    const QRect inside = frameInside(frame, available);
    m_window.setMaximumSize(available.size().shrunkBy(margins).boundedTo(m_window.maximumSize()));
    if (inside != frame)
        m_window.setGeometry(inside.marginsRemoved(margins));
}

} // namespace

QRect frameOver(QSize frameSize, const QRect& origin, const QRect& available)
{
    QRect frame(QPoint(), frameSize.boundedTo(available.size()));
    frame.moveCenter(origin.isEmpty() ? available.center() : origin.center());
    return frameInside(frame, available);
}

QRect frameInside(QRect frame, const QRect& available)
{
    frame.setSize(frame.size().boundedTo(available.size()));
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    return frame;
}

void placeWindow(QWidget& window, const QWidget* origin, std::optional<PlaceMemory> memory)
{
    const QWidget* from = origin ? origin->window() : nullptr;
    // Only a placer is named so among the window's own children.
    if (QObject* placer =
            window.findChild<QObject*>(QStringLiteral("WindowPlacer"), Qt::FindDirectChildrenOnly))
        static_cast<WindowPlacer*>(placer)->reset(from, std::move(memory));
    else
        new WindowPlacer(window, from, std::move(memory));
}

QMargins frameMargins(const QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    if (window.isVisible())
        return {inner.left() - outer.left(), inner.top() - outer.top(),
                outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    // Before the window manager has framed it: a title bar as the style
    // draws one, and a thin border.
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    constexpr int border = 4;
    return {border, title + border, border, border};
}

} // namespace cifernok
