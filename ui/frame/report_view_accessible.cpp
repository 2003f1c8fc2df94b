// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_view_accessible.h"

#include "report_view.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <climits>

namespace cifernok {
namespace {

// How much text around a position the characters, words, sentences and lines
// about it are looked for in.
constexpr qint64 kReach = 4096;

// A stretch of the report as a text of its own, so that the toolkit's rules
// for characters, words, sentences and lines apply to it as they do to any
// text box, without the whole report being read.
class Stretch final : public QAccessibleTextInterface
{
public:
    explicit Stretch(QString text)
        : m_text(std::move(text))
    {
    }

    // A stretch has no cursor, selection or place on the screen of its own, so those methods
    // answer with nothing. The toolkit's rules work from text() and characterCount().
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // The end is exclusive: 2 and 5 give three characters.
    QString text(int start, int end) const override { return m_text.mid(start, end - start); }
    // Fits an int easily, since around() cuts a stretch to at most kReach on either side of the
    // offset, 8192 characters in all.
    int characterCount() const override { return static_cast<int>(m_text.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    QString m_text;
};

// Keeps no copy of the text, cursor or selection: each call asks the view and turns its points
// into flat offsets, or the offsets back into points.
class ReportViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ReportViewAccessible(ReportView* view)
        : QAccessibleWidget(view, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The result travels as a bare void pointer, so it must already point to the text
        // interface's part of this object. With two base classes that part has an address of its
        // own.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // The role is that of an editable text, so this state is what tells a screen reader that
        // nothing can be typed.
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        state.focusable = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        // There is at most one selection, number 0. Any other number, or no selection, reports an
        // empty range at 0.
        if (index != 0 || !view()->hasSelection())
            return;
        *start = offset(std::min(view()->anchor(), view()->cursor()));
        *end = offset(std::max(view()->anchor(), view()->cursor()));
    }
    int selectionCount() const override { return view()->hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        // Moving the cursor to where it already stands, without keeping the anchor, brings the
        // anchor to it. The selection goes and the cursor stays.
        if (index == 0)
            view()->moveCursor(view()->cursor());
    }
    void setSelection(int index, int start, int end) override
    {
        // The end offset becomes the cursor, so a start greater than the end selects backwards.
        // The view holds both points to the text.
        if (index == 0)
            view()->select(view()->point(start), view()->point(end));
    }

    int cursorPosition() const override { return offset(view()->cursor()); }
    void setCursorPosition(int position) override { view()->moveCursor(view()->point(position)); }

    QString text(int start, int end) const override
    {
        // A negative end means up to the end of the text.
        if (end < 0)
            end = characterCount();
        return view()->lines().text(start, end);
    }
    int characterCount() const override
    {
        // Capped as the offsets are, so a longer report is offered only up to INT_MAX characters.
        return static_cast<int>(std::min<qint64>(view()->lines().characterCount(), INT_MAX));
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override
    {
        // The lambda carries the kind of boundary, and around() picks the stretch and shifts the
        // offsets. The two methods below differ only in the rule they call.
        return around(offset, start, end, [&](Stretch& s, int at, int* from, int* to) {
            return s.textBeforeOffset(at, boundary, from, to);
        });
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override
    {
        return around(offset, start, end, [&](Stretch& s, int at, int* from, int* to) {
            return s.textAfterOffset(at, boundary, from, to);
        });
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override
    {
        return around(offset, start, end, [&](Stretch& s, int at, int* from, int* to) {
            return s.textAtOffset(at, boundary, from, to);
        });
    }

    QRect characterRect(int offset) const override
    {
        // The view answers in viewport coordinates, while accessibility works in those of the
        // screen.
        const QRect rect = view()->characterRect(view()->point(offset));
        return {view()->viewport()->mapToGlobal(rect.topLeft()), rect.size()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint at = view()->viewport()->mapFromGlobal(point);
        // Asked before pointAt, which would otherwise give the nearest text for a point outside
        // the box.
        if (!view()->viewport()->rect().contains(at))
            return -1;
        return offset(view()->pointAt(at));
    }
    void scrollToSubstring(int start, int end) override
    {
        // The end is shown first and the start last, so when both do not fit it is the start that
        // stays in view.
        view()->scrollTo(view()->point(end));
        view()->scrollTo(view()->point(start));
    }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    ReportView* view() const { return static_cast<ReportView*>(widget()); }
    int offset(ReportView::Point point) const
    {
        return static_cast<int>(std::min<qint64>(view()->position(point), INT_MAX));
    }

    // The toolkit's rule applied to the line before the offset's, its own
    // and the one after, as far as they reach within kReach of it.
    template <typename Rule>
    QString around(int offset, int* start, int* end, const Rule& rule) const
    {
        const ReportLines& lines = view()->lines();
        // A negative offset stands for the end of the text.
        const qint64 at = offset < 0 ? lines.characterCount() : offset;
        const qsizetype line = lines.lineAt(at);
        // Say the offset is 10000, its line starts at 9990, the one before at 9950 and the second
        // after at 10060. The stretch is then 9950 to 10060 and the offset is 50 in it. A line
        // found there at 40 to 70 is reported as 9990 to 10020. In very long lines kReach sets the
        // limits instead.
        const qint64 from =
            std::max(lines.lineStart(std::max<qsizetype>(0, line - 1)), at - kReach);
        const qint64 to = std::min(lines.lineStart(line + 2), at + kReach);
        Stretch stretch(lines.text(from, to));
        const QString found = rule(stretch, static_cast<int>(at - from), start, end);
        for (int* bound : {start, end}) {
            // A negative bound is the rule's sign for nothing found and must not be shifted into a
            // real offset.
            if (*bound >= 0)
                *bound += static_cast<int>(from);
        }
        return found;
    }
};

QAccessibleInterface* reportViewAccessible(const QString& className, QObject* object)
{
    // The toolkit asks its factories by class name, going up through the base classes, so a class
    // derived from the view is served too. A null answer leaves the object to the other factories.
    // The toolkit owns the interface returned.
    if (className != QLatin1String(ReportView::staticMetaObject.className()))
        return nullptr;
    auto* view = qobject_cast<ReportView*>(object);
    return view ? new ReportViewAccessible(view) : nullptr;
}

} // namespace

void installReportViewAccessibility()
{
    // The initializer of a local static runs on the first call only, so all boxes share one
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(reportViewAccessible);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace cifernok
