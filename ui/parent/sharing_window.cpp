// SPDX-License-Identifier: GPL-3.0-or-later

#include "sharing_window.h"

#include "drill/report_share.h"
#include "file_dialog.h"
#include "platform/counted_noun.h"
#include "ui/frame/controls.h"
#include "ui/frame/window_frame.h"
#include "ui/frame/window_place.h"

#include <QDir>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {

namespace {

// Room for a folder's path of the usual length on a line.
constexpr int kWidth = 620; // pixels

// Two children with one name on one computer are two subfolders, and the
// parent should know why this one's has a number.
const QString kNameTakenText =
    u"У другой учётной записи этого компьютера то же имя ученика: копии этой записи идут в отдельную папку"_s;

// Empty while no folder is set: there is nothing to share.
QString sharingText(const SharingStatus& status)
{
    // NoFolder falls out of the switch to the empty text at the end. There is no default, so a
    // compiler that warns of unhandled enumerators can point here when a result is added.
    switch (status.result) {
    case SharingResult::NoFolder:
        break;
    case SharingResult::NotInstalled:
        return u"Syncthing не установлен: отчёт останется на этом компьютере"_s;
    case SharingResult::NotRunning:
        return u"Syncthing не запущен: отчёт останется на этом компьютере"_s;
    case SharingResult::NotShared:
        return u"Папка не передаётся Syncthing: отчёт останется на этом компьютере"_s;
    case SharingResult::Shared:
        // Russian needs three forms of the noun: 1 устройство, 2 устройства, 5 устройств.
        return u"Папка передаётся Syncthing на %1 %2"_s.arg(
            QString::number(status.devices),
            countedNoun(status.devices, u"устройство", u"устройства", u"устройств"));
    }
    return {};
}

} // namespace

// Builds the labels and buttons first and fills them last: showState(), showAssignmentsFolder()
// and askSyncthing() write to widgets that must exist by then.
SharingWindow::SharingWindow(ReportShare& share, QWidget* owner)
    : QWidget(owner, designWindowFlags(TitleButtons::Close))
    , m_share(share)
    , m_check(share.settings(), share.syncthing())
{
    shapeWindow(*this, {u"sharing"_s, u"Отчёт на другом компьютере"_s, QSize()});
    // Closing deletes the window, so closeEvent() is where the name still in the box gets stored.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* nameCaption = plainLabel(u"Label1"_s, this);
    nameCaption->setText(u"Имя ученика"_s);
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"Text1"_s);
    m_name->setMaxLength(100);
    // With no name kept, the box shows the account's name; setChildName() compares with the same
    // fallback.
    m_name->setText(share.settings().childName().value_or(accountChildName()));
    nameCaption->setBuddy(m_name);
    // Sent on Enter and when the box loses the focus.
    connect(m_name, &QLineEdit::editingFinished, this, [this] { setChildName(m_name->text()); });

    m_folder = plainLabel(u"Label2"_s, this);
    auto* choose = new QPushButton(u"Папка для отчётов…"_s, this);
    choose->setObjectName(u"Command1"_s);
    connect(choose, &QPushButton::clicked, this, &SharingWindow::chooseFolder);

    m_syncthing = plainLabel(u"Label3"_s, this);
    auto* refresh = new QPushButton(u"Обновить"_s, this);
    refresh->setObjectName(u"Command3"_s);
    connect(refresh, &QPushButton::clicked, this, &SharingWindow::askSyncthing);
    m_add = new QPushButton(u"Передавать через Syncthing"_s, this);
    m_add->setObjectName(u"Command2"_s);
    // Hidden until showSharing() learns that the folder is not shared.
    m_add->hide();
    connect(m_add, &QPushButton::clicked, this, &SharingWindow::addToSyncthing);

    m_assignments = plainLabel(u"Label6"_s, this);
    auto* chooseAssignments = new QPushButton(u"Папка заданий учителя…"_s, this);
    chooseAssignments->setObjectName(u"Command5"_s);
    connect(chooseAssignments, &QPushButton::clicked, this,
            &SharingWindow::chooseAssignmentsFolder);

    m_copy = plainLabel(u"Label4"_s, this);
    m_settingsProblem = plainLabel(u"Label5"_s, this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(nameCaption, 0, 0);
    layout->addWidget(m_name, 0, 1, 1, 2);
    layout->addWidget(m_folder, 1, 0, 1, 2);
    layout->addWidget(choose, 1, 2);
    // Spans rows 2 and 3, so that both Syncthing buttons stand beside the one text.
    layout->addWidget(m_syncthing, 2, 0, 2, 2, Qt::AlignTop);
    layout->addWidget(refresh, 2, 2);
    layout->addWidget(m_add, 3, 2);
    layout->addWidget(m_assignments, 4, 0, 1, 2);
    layout->addWidget(chooseAssignments, 4, 2);
    layout->addWidget(m_copy, 5, 0, 1, 3);
    layout->addWidget(m_settingsProblem, 6, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    // As tall as its lines need, and taller as they grow: no empty rows.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // The height is asked of the layout once all its widgets are in, for the very width the window
    // gets.
    resize(kWidth, layout->totalHeightForWidth(kWidth));
    placeWindow(*this, owner, PlaceMemory{share.settings(), u"sharing"_s});

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    showState();
    showAssignmentsFolder();
    askSyncthing();
}

// The name box loses the focus while QWidget's destructor closes the window,
// when nothing of this window is left to take its text.
SharingWindow::~SharingWindow()
{
    // The null arguments stand for whichever signal and slot, so every connection from the box to
    // this window goes.
    disconnect(m_name, nullptr, this, nullptr);
}

// A name typed and left without Enter is kept as well.
void SharingWindow::closeEvent(QCloseEvent* event)
{
    // Comes before the base class handles the event. If the box has already stored this name,
    // setChildName() returns at once.
    setChildName(m_name->text());
    QWidget::closeEvent(event);
}

// Stores the trimmed name and tells the share of it only if the settings were written.
void SharingWindow::setChildName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // Opening and closing the window without typing writes nothing: the account's name shown as
    // the fallback equals itself here and is not stored as if chosen.
    if (trimmed == m_share.settings().childName().value_or(accountChildName()))
        return;
    const bool stored = m_share.settings().setChildName(trimmed);
    // A successful save sets an empty text, which clears the problem an earlier one left.
    m_settingsProblem->setText(
        stored ? QString()
               : u"Имя не сохранено: файл настроек %1 не записан"_s.arg(m_share.settings().path()));
    if (stored)
        m_share.settingsChanged();
    showState();
}

// Keeps the folder in its clean form, so "/home/a/../b/" is stored as "/home/b". The state is
// shown again even after a failed save, and then names the folder the settings give.
void SharingWindow::setSharingFolder(const QString& folder)
{
    const bool stored = m_share.settings().setSharingFolder(QDir::cleanPath(folder));
    m_settingsProblem->setText(stored ? QString()
                                      : u"Папка не сохранена: файл настроек %1 не записан"_s.arg(
                                            m_share.settings().path()));
    if (stored)
        m_share.settingsChanged();
    showState();
    // The answer on screen was about the folder before this one, so Syncthing is asked anew.
    askSyncthing();
}

// Unlike the sharing folder, this one neither notifies the share nor asks Syncthing; only its own
// label is refreshed.
void SharingWindow::setAssignmentsFolder(const QString& folder)
{
    const bool stored = m_share.settings().setAssignmentsFolder(QDir::cleanPath(folder));
    m_settingsProblem->setText(
        stored ? QString()
               : u"Папка заданий не сохранена: файл настроек %1 не записан"_s.arg(
                     m_share.settings().path()));
    // Read back from the settings rather than taken from the argument, so the label follows what
    // they hold after a failure too.
    showAssignmentsFolder();
}

void SharingWindow::showAssignmentsFolder()
{
    const std::optional<QString> folder = m_share.settings().assignmentsFolder();
    m_assignments->setText(
        folder
            ? u"Папка заданий учителя: "_s + *folder
            : u"Папка заданий учителя не выбрана: задания учителя на этот компьютер не приходят"_s);
}

// Clears the old answer and hides the button before asking, so that neither stands for a state
// that may have passed while the reply is awaited.
void SharingWindow::askSyncthing()
{
    m_add->hide();
    m_syncthing->clear();
    m_check.ask([this](const SharingStatus& status) { showSharing(status); });
}

void SharingWindow::showSharing(const SharingStatus& status)
{
    m_syncthing->setText(sharingText(status));
    // Only a running Syncthing can take the folder on.
    m_add->setVisible(status.result == SharingResult::NotShared);
}

// The button is disabled until the reply, so a second press cannot send a second request. A
// failure leaves it visible and enabled for another try, with the reason in the label; success
// hides it.
void SharingWindow::addToSyncthing()
{
    m_add->setEnabled(false);
    m_check.addFolder([this](const FolderAddition& addition) {
        m_add->setEnabled(true);
        if (const auto* failed = std::get_if<FolderNotAdded>(&addition)) {
            m_syncthing->setText(u"Syncthing не добавил папку: %1"_s.arg(failed->reason));
            return;
        }
        m_add->hide();
        m_syncthing->setText(
            u"Папка добавлена в Syncthing. Отметьте в Syncthing компьютер, который будет получать отчёт."_s);
    });
}

// Shows the folder from the settings and the last copy from the share's state. Callers notify the
// share first, so that this reads the state after the change.
void SharingWindow::showState()
{
    const std::optional<QString> folder = m_share.settings().sharingFolder();
    m_folder->setText(
        folder ? u"Папка для отчётов: "_s + *folder
               : u"Папка для отчётов не выбрана: отчёт есть только на этом компьютере"_s);
    const ShareState& state = m_share.state();
    // Set each time, so that the colour of a failure does not stay on the text of a later good
    // copy.
    setForeground(m_copy, state.failure.isEmpty() ? Colour::Black : Colour::Errors);
    // A failure goes before the last copy, even when there is a valid time to show. With neither,
    // the line is empty. A copy made on 4 December 2003 at four in the afternoon reads "04.12.2003
    // 16:00:00".
    if (!state.failure.isEmpty())
        m_copy->setText(shareFailureText(state));
    else if (state.lastCopy.isValid())
        m_copy->setText(u"Последняя копия: %1, в папке %2"_s.arg(
                            state.lastCopy.toString(u"dd.MM.yyyy hh:mm:ss"_s), state.subfolder) +
                        (state.nameTaken ? u"\n"_s + kNameTakenText : QString()));
    else
        m_copy->clear();
}

// Opened, not run, as the summary's own dialogs are.
void SharingWindow::chooseFolder()
{
    // Starts in the folder already set, or at home when there is none; nothing is stored until a
    // folder is chosen.
    openFileDialog(
        this,
        {u"Папка для отчётов"_s, m_share.settings().sharingFolder().value_or(QDir::homePath())},
        [this](const QString& folder) { setSharingFolder(folder); });
}

// The same path for the teacher's folder, which ends in setAssignmentsFolder() and leaves the
// sharing folder as it is.
void SharingWindow::chooseAssignmentsFolder()
{
    openFileDialog(this,
                   {u"Папка заданий учителя"_s,
                    m_share.settings().assignmentsFolder().value_or(QDir::homePath())},
                   [this](const QString& folder) { setAssignmentsFolder(folder); });
}

} // namespace cifernok
