// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout.h"

#include "answer_box.h"
#include "click_label.h"
#include "controls.h"
#include "fonts.h"
#include "link_button.h"
#include "report_view.h"
#include "reveal_toggle.h"
#include "twips.h"

#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace cifernok {
namespace {

// The access password shows as asterisks, as it did where the window was
// made. Given by a style of its own rather than a style sheet, which would
// put the desktop's palette back on the box.
class AsteriskMask final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        // Only the mask character is answered here; all other hints go on to the underlying style,
        // so the box otherwise looks as usual.
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

bool has(const LayoutRow& row, LayoutRow::Flag flag)
{
    return (row.settings.flags & flag) != 0;
}

QLabel* makeLabel(const LayoutRow& row, QWidget* container)
{
    const bool clickable = row.kind == LayoutRow::ClickArea || row.kind == LayoutRow::Link;
    QLabel* label =
        clickable ? new ClickLabel(row.text, container) : new QLabel(row.text, container);
    // A label would otherwise take a text that looks like markup for markup,
    // and some show what a file holds.
    label->setTextFormat(Qt::PlainText);
    // No alignment in the row means top left, where QLabel on its own would centre the text
    // vertically.
    label->setAlignment(row.settings.alignment ? row.settings.alignment
                                               : Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(has(row, LayoutRow::WordWrap));
    // Opaque in the window's colour unless it lies over other controls' places.
    label->setAutoFillBackground(!has(row, LayoutRow::Transparent));
    // A link is see-through whatever its flags say, so this must follow the general background
    // setting above. Without focus it also stays out of the tab order that buildControls sets up.
    if (row.kind == LayoutRow::Link) {
        label->setAutoFillBackground(false);
        label->setCursor(Qt::PointingHandCursor);
        label->setFocusPolicy(Qt::NoFocus);
    }
    return label;
}

QLineEdit* makeTextBox(const LayoutRow& row, QWidget* container)
{
    // An Answer row has to name its maxLength: AnswerBox takes the number as its limit even when
    // it is 0, and would then keep no character.
    QLineEdit* box = row.kind == LayoutRow::Answer
                         ? new AnswerBox(row.settings.maxLength, container)
                         : new QLineEdit(container);
    // Answer is left out because QLineEdit's own limit would cut a pasted text before AnswerBox
    // has removed its control characters. For a TextBox, 0 leaves the toolkit's limit in place.
    if (row.kind == LayoutRow::TextBox && row.settings.maxLength > 0)
        box->setMaxLength(row.settings.maxLength);
    if (row.settings.alignment)
        box->setAlignment(row.settings.alignment);
    box->setReadOnly(has(row, LayoutRow::ReadOnly));
    box->setFrame(!has(row, LayoutRow::Borderless));
    box->setAutoFillBackground(has(row, LayoutRow::Opaque));
    if (has(row, LayoutRow::Masked)) {
        box->setEchoMode(QLineEdit::Password);
        auto* mask = new AsteriskMask;
        // setStyle does not take ownership of the style; as a child of the box it is deleted along
        // with it.
        mask->setParent(box);
        box->setStyle(mask);
    }
    return box;
}

QPushButton* makeButton(const LayoutRow& row, QWidget* container)
{
    if (row.kind == LayoutRow::LinkButton)
        return new LinkButton(row.text, container);
    auto* button = new QPushButton(row.text, container);
    // Outside a dialog Qt lets only Space press a focused button; Enter does
    // it too on the desktop the windows were made for.
    button->setAutoDefault(true);
    return button;
}

QWidget* make(const LayoutRow& row, QWidget* container)
{
    // The row's text reaches labels, pictures and buttons only; a text box, an answer, a report
    // box or a frame starts without it.
    switch (row.kind) {
    case LayoutRow::Label:
    case LayoutRow::ClickArea:
    case LayoutRow::Link:
        return makeLabel(row, container);
    case LayoutRow::TextBox:
    case LayoutRow::Answer:
        return makeTextBox(row, container);
    case LayoutRow::ReportBox:
        return new ReportView(container);
    case LayoutRow::Button:
    case LayoutRow::LinkButton:
        return makeButton(row, container);
    case LayoutRow::Frame:
        return new QGroupBox(container);
    case LayoutRow::Picture: {
        QLabel* picture = makeLabel(row, container);
        // A plain label takes no focus. This lets a picture be reached by Tab and by a click, and
        // so puts it among buildControls' tab stops.
        picture->setFocusPolicy(Qt::StrongFocus);
        return picture;
    }
    }
    // No kind listed above gets here. buildControls uses the result without a check, so a new Kind
    // needs its own case.
    return nullptr;
}

QFont fontOf(const LayoutRow::Font& font)
{
    // Bold and Italic have no effect on a Courier row; only its size is used.
    if (font.family == LayoutRow::Courier)
        return courier(font.points);
    return sansSerif(font.points, (font.style & LayoutRow::Bold) != 0,
                     (font.style & LayoutRow::Italic) != 0);
}

void setBackground(QWidget* widget, Colour colour)
{
    QPalette palette = widget->palette();
    // A text box fills its inside with the base colour, every other control
    // with the window colour.
    const QPalette::ColorRole role =
        qobject_cast<QLineEdit*>(widget) ? QPalette::Base : QPalette::Window;
    palette.setColor(role, toQColor(colour, palette));
    widget->setPalette(palette);
}

} // namespace

void buildControls(QWidget* window, std::span<const LayoutRow> table)
{
    // Only frames are entered here, by name, so a row can name as its container nothing but a
    // frame further up the table.
    QHash<QString, QWidget*> containers;
    std::vector<std::pair<int, QWidget*>> tabStops;
    for (const LayoutRow& row : table) {
        QWidget* container =
            row.container ? containers.value(QString::fromUtf16(row.container)) : window;
        Q_ASSERT_X(container, "buildControls", "a container comes before its controls");
        QWidget* widget = make(row, container);
        const QString name = QString::fromUtf16(row.name);
        widget->setObjectName(name);
        widget->setGeometry(
            twipsRect(row.place.left, row.place.top, row.place.width, row.place.height));
        if (row.settings.font.family != LayoutRow::WindowFont)
            widget->setFont(fontOf(row.settings.font));
        // A link is always blue; a fore colour in its row is ignored.
        if (row.kind == LayoutRow::Link)
            setForeground(widget, Colour::Link);
        else if (row.settings.fore != Colour::Inherited)
            setForeground(widget, row.settings.fore);
        // Inherited must be skipped, not passed on, because it would be turned into black.
        if (row.settings.back != Colour::Inherited)
            setBackground(widget, row.settings.back);
        if (!row.settings.toolTip.isEmpty())
            widget->setToolTip(row.settings.toolTip);
        // Sunken has an effect only on controls that are labels, which includes links, click areas
        // and pictures.
        if (auto* label = qobject_cast<QLabel*>(widget); label && has(row, LayoutRow::Sunken))
            label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        if (auto* box = qobject_cast<QLineEdit*>(widget); box && has(row, LayoutRow::Revealable))
            addRevealToggle(box);
        // Hidden explicitly, the control stays hidden when its window is shown; otherwise it would
        // appear together with it.
        if (has(row, LayoutRow::Hidden))
            widget->hide();
        if (row.kind == LayoutRow::Frame)
            containers.insert(name, widget);
        // Controls that Tab cannot reach, such as frames and ordinary labels, are left out and
        // their tabIndex is not used. A hidden control still gets its place, ready for when it is
        // shown.
        if (widget->focusPolicy() & Qt::TabFocus)
            tabStops.emplace_back(row.tabIndex, widget);
    }

    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each call puts the second control right after the first, so the pairs must be linked in
    // ascending order. Stops A, B and C with indices 0, 1 and 2 give A to B, then B to C. Starting
    // at 1 means that an empty list or a single stop needs no special case.
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);
}

} // namespace cifernok
