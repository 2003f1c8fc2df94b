// SPDX-License-Identifier: GPL-3.0-or-later

#include "assignment_window.h"

#include "engine/aimed_examples.h"
#include "file_dialog.h"
#include "records/assignment_file.h"
#include "records/worksheet.h"
#include "ui/frame/colours.h"
#include "ui/frame/controls.h"
#include "ui/frame/window_frame.h"
#include "ui/frame/window_place.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

constexpr int kWidth = 560; // pixels: a folder's path of the usual length on a line
// The status's lines in sight before it scrolls: room for the rest of the
// window on the smallest screen.
constexpr int kStatusLines = 10;

// The object name matters beyond the tests: the constructor finds the buttons again by it to
// connect their clicks.
QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    return made;
}

// The status scrolls where a class's lines would make the window taller
// than the screen; the keyboard gets to it only while there is something to
// scroll.
QScrollArea* scrolling(QLabel* status, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(u"Scroll1"_s);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(status);
    // The bar's maximum rises above 0 as soon as the label is taller than the viewport, so the
    // focus policy follows both new text and a resized window.
    QObject::connect(
        area->verticalScrollBar(), &QScrollBar::rangeChanged, area,
        [area](int, int most) { area->setFocusPolicy(most > 0 ? Qt::StrongFocus : Qt::NoFocus); });
    return area;
}

} // namespace

FolderChooser assignmentsFolderDialog()
{
    return [](QWidget* window, const QString& start,
              const std::function<void(const QString&)>& chosen) {
        openFileDialog(window, {u"Папка заданий"_s, start}, chosen);
    };
}

// The order of the steps counts: makeKinds() fills m_kinds before makeLayout() walks it for the
// tab order, and makeLayout() creates the buttons and the status that the connections and tell()
// use. With an owner the window still stands on its own, as its flags include Qt::Window.
AssignmentWindow::AssignmentWindow(std::vector<ChildChoice> children, AssignmentServices services,
                                   QWidget* owner)
    : QWidget(owner, designWindowFlags(TitleButtons::Close))
    , m_choices(std::move(children))
    , m_services(std::move(services))
{
    shapeWindow(*this, {u"assignment"_s, u"Задание учителя"_s, QSize()});
    // Closing deletes the window, so a pointer kept to it elsewhere has to be a guarded one, such
    // as the QPointer reopen() takes.
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_services.settings)
        m_folder = m_services.settings->teacherAssignmentsFolder().value_or(QString());

    auto* childCaption = plainLabel(u"Label1"_s, this);
    childCaption->setText(u"Ученик"_s);
    m_children = new QComboBox(this);
    m_children->setObjectName(u"Combo1"_s);
    // Added in the order of m_choices, as showChild() takes the box's index for an index into that
    // vector.
    for (const ChildChoice& choice : m_choices)
        m_children->addItem(choice.child);
    childCaption->setBuddy(m_children);
    QWidget* kinds = makeKinds();

    auto* countCaption = plainLabel(u"Label4"_s, this);
    countCaption->setText(u"Примеров"_s);
    m_count = new QComboBox(this);
    m_count->setObjectName(u"Combo2"_s);
    // The number travels as the item's data, which write() reads; the visible text can change
    // without touching the count.
    m_count->addItem(u"10 (один лист)"_s, 10);
    m_count->addItem(u"20 (два листа)"_s, 20);
    countCaption->setBuddy(m_count);

    makeLayout(childCaption, kinds, countCaption);

    // Connected after the box is filled: the first item added becomes the current one and would
    // already call showChild(). The call further down shows the first child instead.
    connect(m_children, &QComboBox::currentIndexChanged, this, &AssignmentWindow::showChild);
    connect(findChild<QPushButton*>(u"Command1"_s), &QPushButton::clicked, this, [this] {
        m_services.chooseFolder(this, m_folder.isEmpty() ? QDir::homePath() : m_folder,
                                [this](const QString& folder) { setFolder(folder); });
    });
    connect(findChild<QPushButton*>(u"Command2"_s), &QPushButton::clicked, this,
            &AssignmentWindow::write);
    connect(findChild<QPushButton*>(u"Command3"_s), &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    showChild(0);
    showFolder();
    // Told before the window is sized, so that the height asked of the layout has room for these
    // lines.
    tellUnpreset();
    resize(kWidth, layout()->totalHeightForWidth(kWidth));
    // Comes after resize(): at the first showing the placer starts from the window's current size,
    // unless the settings keep an earlier one. Without settings nothing is remembered.
    placeWindow(*this, owner,
                m_services.settings
                    ? std::optional<PlaceMemory>(PlaceMemory{*m_services.settings, u"assignment"_s})
                    : std::nullopt);
}

// The folder, the status and the buttons under the child, the kinds and the
// count, all in one grid.
void AssignmentWindow::makeLayout(QLabel* childCaption, QWidget* kinds, QLabel* countCaption)
{
    m_folderText = plainLabel(u"Label2"_s, this);
    auto* choose = button(u"Command1"_s, u"Папка заданий…"_s, this);
    m_status = plainLabel(u"Label3"_s, this);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* writeButton = button(u"Command2"_s, u"Записать"_s, this);
    auto* close = button(u"Command3"_s, u"Закрыть"_s, this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(childCaption, 0, 0);
    layout->addWidget(m_children, 0, 1, 1, 2);
    layout->addWidget(kinds, 1, 0, 1, 3);
    layout->addWidget(countCaption, 2, 0);
    layout->addWidget(m_count, 2, 1, 1, 2);
    layout->addWidget(m_folderText, 3, 0, 1, 2);
    layout->addWidget(choose, 3, 2);
    m_statusArea = scrolling(m_status, this);
    QWidget* statusArea = m_statusArea;
    layout->addWidget(statusArea, 4, 0, 1, 3);
    // Height the user adds goes to the status, while the other rows keep theirs.
    layout->setRowStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(writeButton);
    buttons->addWidget(close);
    layout->addLayout(buttons, 5, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    // Makes the layout's minimum the window's own, so when tell() raises the status area's minimum
    // height, a window too small for it grows.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    // Top to bottom, as the window is read.
    QWidget* previous = m_children;
    for (const auto& [kind, box] : m_kinds) {
        setTabOrder(previous, box);
        previous = box;
    }
    for (QWidget* next : {static_cast<QWidget*>(m_count), static_cast<QWidget*>(choose),
                          static_cast<QWidget*>(statusArea), static_cast<QWidget*>(writeButton),
                          static_cast<QWidget*>(close)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    // Put in its place while it takes the focus, as the order keeps only
    // such; left out until it has lines to scroll.
    m_statusArea->setFocusPolicy(Qt::NoFocus);
}

// A box for every aimable kind, in the order of the rules.
QWidget* AssignmentWindow::makeKinds()
{
    auto* group = new QGroupBox(u"Виды ошибок, на которые подобрать примеры"_s, this);
    group->setObjectName(u"Frame1"_s);
    auto* boxes = new QVBoxLayout(group);
    for (const ErrorKindInfo& info : errorKinds()) {
        if (!isAimable(info.kind))
            continue;
        auto* box = new QCheckBox(QString::fromUtf16(info.name), group);
        // Numbered by the boxes made so far, not by the position among all kinds: a kind skipped
        // above leaves no gap, and the first box is Check1.
        box->setObjectName(u"Check%1"_s.arg(m_kinds.size() + 1));
        boxes->addWidget(box);
        // A copy of its own for the handler, which outlives this loop and its reference.
        const ErrorKind kind = info.kind;
        connect(box, &QCheckBox::toggled, this,
                [this, kind](bool ticked) { toggleKind(kind, ticked); });
        m_kinds.emplace_back(kind, box);
    }
    return group;
}

void AssignmentWindow::showChild(int child)
{
    // A combo box without a current item reports -1, and the constructor passes 0 even when there
    // are no children; both stop here.
    if (child < 0 || std::size_t(child) >= m_choices.size())
        return;
    m_child = child;
    const std::vector<ErrorKind>& kinds = m_choices[std::size_t(child)].kinds;
    for (const auto& [kind, box] : m_kinds) {
        // Without the blocker, setting a box would run toggleKind() and reorder the kinds just
        // being shown: with A and B preset, ticking A's box would erase A and append it, leaving
        // B, A.
        const QSignalBlocker quiet(box);
        box->setChecked(std::find(kinds.begin(), kinds.end(), kind) != kinds.end());
    }
}

// The child's kinds keep the order they had; a kind ticked comes last.
void AssignmentWindow::toggleKind(ErrorKind kind, bool ticked)
{
    // m_child stays 0 when there are no children, so this check keeps a tick from indexing an
    // empty vector.
    if (std::size_t(m_child) >= m_choices.size())
        return;
    std::vector<ErrorKind>& kinds = m_choices[std::size_t(m_child)].kinds;
    // Erased first in either case, so a kind never stands twice. From A, B, C, unticking A leaves
    // B, C, and ticking it again gives B, C, A.
    std::erase(kinds, kind);
    if (ticked)
        kinds.push_back(kind);
}

// A child with nothing ticked is no oversight of the window's.
void AssignmentWindow::tellUnpreset()
{
    QStringList lines;
    for (const ChildChoice& choice : m_choices) {
        if (choice.kinds.empty())
            lines << u"Для «"_s + choice.child + u"» виды ошибок не отмечены: "_s +
                         nothingToPractiseText();
    }
    // When every child has a kind, the joined text is empty and the status stays blank.
    tell(lines.join(u'\n'), false);
}

void AssignmentWindow::setFolder(const QString& folder)
{
    // Taken over before it is saved: if the settings can't be written, the window still uses the
    // folder until it closes, and the status tells that it won't be remembered.
    m_folder = QDir::cleanPath(folder);
    if (m_services.settings && !m_services.settings->setTeacherAssignmentsFolder(m_folder))
        tell(u"Папка заданий не сохранена: файл настроек %1 не записан"_s.arg(
                 m_services.settings->path()),
             true);
    showFolder();
}

void AssignmentWindow::showFolder()
{
    m_folderText->setText(m_folder.isEmpty() ? u"Папка заданий не выбрана"_s
                                             : u"Папка заданий: "_s + m_folder);
}

void AssignmentWindow::write()
{
    // Checked before anything is asked of the writer, so without a folder no file is attempted and
    // written() is not emitted.
    if (m_folder.isEmpty()) {
        tell(u"Задания не записаны: выберите папку заданий, которую Syncthing передаёт "
             u"компьютерам учеников"_s,
             true);
        return;
    }
    const QString teacher =
        m_services.settings ? assignmentTeacherName(*m_services.settings) : accountChildName();
    AssignmentRequest request{m_folder, {}, std::nullopt, m_count->currentData().toInt(), {}};
    if (!m_services.sharingFolder.isEmpty())
        request.overviewFolders << m_services.sharingFolder;
    // m_choices carries the teacher's ticks for all the children, not just the one shown, since
    // toggleKind() edits it directly.
    const AssignmentsWritten result =
        writeChosenAssignments(request, m_choices, teacher, m_services.clock);
    // The writer's lines are kept on failure too, with the reason added below them, so a run that
    // stopped partway still tells what it reported.
    QStringList lines = result.lines;
    const bool failed = result.result.status != CommandStatus::Done;
    // The writer's reasons are the command's: a sentence of its own, or
    // what follows the command's name.
    const QString& reason = result.result.message;
    // A capital first letter marks a sentence that stands alone; any other reason, an empty one
    // included, follows the prefix. The test for empty comes first because front() needs a
    // character.
    if (failed)
        lines << (!reason.isEmpty() && reason.front().isUpper()
                      ? reason
                      : u"Задания не записаны: "_s + reason);
    tell(lines.join(u'\n'), failed);
    // Depends on the lines and not on the status, so listeners also hear of a run that reported
    // lines and then failed.
    if (!result.lines.isEmpty())
        emit written();
}

// Replaces whatever the status said before. It needs m_status and m_statusArea, so it can be
// called only once makeLayout() has run.
void AssignmentWindow::tell(const QString& text, bool failed)
{
    setForeground(m_status, failed ? Colour::Errors : Colour::Black);
    m_status->setText(text);
    // The window grows with the lines as far as they are few, and never
    // past the screen with a class's.
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    // Until the window is laid out the viewport doesn't have its real width, so the width planned
    // for it is the least assumed: with margins of 10 on both sides, 560 - 20 = 540 pixels.
    const int width =
        std::max(m_statusArea->viewport()->width(), kWidth - margins.left() - margins.right());
    // Qt answers -1 where a height doesn't depend on the width, which becomes 0 here. With a line
    // spacing of 15 pixels, three lines ask for 45, while 25 lines would need 375 and are held to
    // 150; the rest scrolls.
    m_statusArea->setMinimumHeight(std::min(std::max(m_status->heightForWidth(width), 0),
                                            kStatusLines * m_status->fontMetrics().lineSpacing()));
}

} // namespace cifernok
