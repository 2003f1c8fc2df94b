// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's classes in the overview: the one shown, a new one, its
// list of children and the rows of children not on it.

#include "overview_window.h"

#include "class_name_dialog.h"
#include "file_dialog.h"
#include "oversight/teacher_classes.h"
#include "overview_model.h"
#include "overview_table.h"
#include "ui/frame/controls.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <algorithm>

namespace cifernok {

using namespace Qt::Literals::StringLiterals;

namespace {

// Lets the teacher switch between classes, each with its own folders and list of children, or see
// the folders without a class. m_class is a place in m_classes or kNoClass, and the folders, the
// list, the title and the picker are all derived from it. showClass sets it and then rebuilds the
// rest; addClass and useRoster change the class data, write it to the settings when there are any,
// and refresh the window. Children not on the list go to a second table, which is sized and shown
// by showApart. A failure to write the settings is told, but the change stays in the window.
const QString kNotKept = u"файл настроек не записать"_s;
// More rows apart scroll.
constexpr std::size_t kApartRowsShown = 5;

} // namespace

SavePathChooser rosterDialog()
{
    // Unlike csvSaveDialog, no suffix is passed: the path goes to useRoster, which reads the file
    // and writes nothing to it.
    return [](QWidget* window, const std::function<void(const QString&)>& chosen) {
        openFileDialog(window,
                       {u"Список класса: файл с именами учеников, по одному в строке"_s,
                        QDir::homePath(), u"Текст (*.txt);;Все файлы (*)"_s},
                       chosen);
    };
}

void OverviewWindow::addClassControls(QHBoxLayout& row)
{
    m_classPicker = new QComboBox(this);
    m_classPicker->setObjectName(u"ClassPicker"_s);
    m_classPicker->setAccessibleName(u"Класс"_s);
    m_classPicker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* label = plainLabel(u"ClassLabel"_s, this);
    label->setText(u"Класс:"_s);
    label->setBuddy(m_classPicker);
    fillClassPicker();
    // activated comes only from the user's own choice, so setting the entry in code does not call
    // showClass again. The entry's data gives the class, because entry 0 is the folders without a
    // class and entry 1 holds class 0.
    connect(m_classPicker, &QComboBox::activated, this,
            [this](int entry) { showClass(m_classPicker->itemData(entry).toInt()); });
    auto* newClass = new QPushButton(u"Новый класс…"_s, this);
    newClass->setObjectName(u"NewClass"_s);
    connect(newClass, &QPushButton::clicked, this, [this] {
        // The text addClass returns goes back to the dialog: why the name was refused, or nothing
        // when the class was created.
        openClassNameDialog(this, [this](const QString& name) { return addClass(name); });
    });
    auto* roster = new QPushButton(u"Список класса…"_s, this);
    roster->setObjectName(u"ClassRoster"_s);
    connect(roster, &QPushButton::clicked, this, [this] {
        m_services.chooseRoster(this, [this](const QString& path) { useRoster(path); });
    });
    row.addWidget(label);
    row.addWidget(m_classPicker);
    row.addWidget(newClass);
    row.addWidget(roster);
    setTabOrder(m_classPicker, newClass);
    setTabOrder(newClass, roster);
}

void OverviewWindow::fillClassPicker()
{
    // Clearing and refilling moves the current entry several times; listeners must not take those
    // steps for choices.
    const QSignalBlocker quiet(m_classPicker);
    m_classPicker->clear();
    m_classPicker->addItem(u"Папки без класса"_s, kNoClass);
    for (std::size_t index = 0; index < m_classes.size(); ++index)
        m_classPicker->addItem(m_classes[index].name, int(index));
    // Found by data, not by position: with class 1 shown, the entry is number 2.
    m_classPicker->setCurrentIndex(m_classPicker->findData(m_class));
}

void OverviewWindow::startOn(const std::optional<TeacherClass>& start)
{
    if (m_services.settings)
        m_classes = m_services.settings->teacherClasses();
    if (start && !start->name.trimmed().isEmpty()) {
        const auto kept = std::ranges::find_if(m_classes, [&](const TeacherClass& each) {
            return childKey(each.name) == childKey(start->name);
        });
        // The place is taken before the push below, which would make the iterator invalid. When no
        // kept class matches, it equals the old size, which is exactly where push_back puts the
        // new one: with three kept classes, place 3.
        m_givenClass = int(kept - m_classes.begin());
        // A class the settings no longer hold is this window's.
        if (kept == m_classes.end())
            m_classes.push_back(*start);
    }
    if (start)
        m_givenRoster = start->roster;
    m_class = m_givenClass;
    m_folders = foldersOf(m_class);
    m_roster = rosterOf(m_class);
    showClassTitle();
}

void OverviewWindow::showClassTitle()
{
    setWindowTitle(m_class == kNoClass
                       ? u"Обзор учеников"_s
                       : u"Обзор учеников — "_s + m_classes[std::size_t(m_class)].name);
}

QStringList OverviewWindow::keptFolders() const
{
    // Leaves out m_given, so that a list built from this and passed to keepFolders does not make
    // the folders given at the start permanent.
    if (m_class != kNoClass)
        return m_classes[std::size_t(m_class)].folders;
    return m_services.settings ? m_services.settings->overviewFolders() : QStringList();
}

QStringList OverviewWindow::foldersOf(int index) const
{
    // The given folders stand first, so folder() names one of them when the class shown is the
    // given one. A folder both given and kept appears once: given /a with kept /b and /a yields
    // /a, /b.
    const QStringList given = index == m_givenClass ? m_given : QStringList();
    if (index != kNoClass)
        return overviewFolders(given + m_classes[std::size_t(index)].folders);
    return overviewFolders(
        given + (m_services.settings ? m_services.settings->overviewFolders() : QStringList()));
}

bool OverviewWindow::keepClasses() const
{
    // Without settings there is nothing to write, which counts as success, so the teacher is not
    // told of a failure. Otherwise the whole list of classes is written, not just the changed one.
    return !m_services.settings || m_services.settings->setTeacherClasses(m_classes);
}

bool OverviewWindow::keepFolders(const QStringList& folders)
{
    if (m_class == kNoClass)
        return !m_services.settings || m_services.settings->setOverviewFolders(folders);
    // Changed in memory first, so the window goes on with the new folders even when writing them
    // fails.
    m_classes[std::size_t(m_class)].folders = folders;
    return keepClasses();
}

// The list given at the start stands for the class's kept one until the
// teacher chooses another.
std::optional<ClassRoster> OverviewWindow::rosterOf(int index)
{
    // The first path that is not empty wins: the given list, then the class's own, then, for the
    // folders without a class, the one in the settings. A list that cannot be read is told and
    // treated as no list; it does not fall back to the next path.
    QString path = index == m_givenClass ? m_givenRoster : QString();
    if (path.isEmpty() && index != kNoClass)
        path = m_classes[std::size_t(index)].roster;
    if (path.isEmpty() && index == kNoClass && m_services.settings)
        path = m_services.settings->overviewRoster().value_or(QString());
    if (path.isEmpty())
        return std::nullopt;
    auto read = readRoster(path);
    if (const auto* failed = std::get_if<RosterFailure>(&read)) {
        showStatus(failed->text);
        return std::nullopt;
    }
    return std::get<ClassRoster>(std::move(read));
}

void OverviewWindow::showClass(int index)
{
    // A place outside the list is ignored, because m_class is used to index m_classes without a
    // further check.
    if (index != kNoClass && (index < 0 || std::size_t(index) >= m_classes.size()))
        return;
    m_class = index;
    {
        const QSignalBlocker quiet(m_classPicker);
        m_classPicker->setCurrentIndex(m_classPicker->findData(m_class));
    }
    // Emptied before the new list is read, so that a text found there at the end belongs to this
    // change of class and keeps tellRoster from overwriting it.
    showStatus({});
    m_folders = foldersOf(index);
    m_roster = rosterOf(index);
    // Takes no arguments, so the new class's folders and list have to be in the members by now.
    readTheFolders();
    showFolderState();
    showApart();
    selectARow();
    showClassTitle();
    if (m_status->text().isEmpty())
        tellRoster();
}

std::optional<QString> OverviewWindow::addClass(const QString& name)
{
    const QString clean = name.trimmed();
    if (clean.isEmpty())
        return u"Введите название класса"_s;
    if (const std::optional<TeacherClass> taken = findClass(m_classes, clean))
        return u"Класс «%1» уже есть: выберите другое название"_s.arg(taken->name);
    m_classes.push_back({clean, {}, {}});
    const bool kept = keepClasses();
    // The picker needs the new entry before showClass looks for it by its data.
    fillClassPicker();
    showClass(int(m_classes.size()) - 1);
    // Told only after showClass, which clears the status line; that is why the outcome of keeping
    // was held in a variable.
    if (!kept)
        showStatus(u"Класс создан, но не запомнен"_s, kNotKept);
    else
        showStatus(u"Класс создан: "_s + clean + u"; добавьте его папки"_s);
    return std::nullopt;
}

void OverviewWindow::useRoster(const QString& chosen)
{
    // Made absolute because the path is kept and read again in a later run, which may start in
    // another directory.
    const QString path = QFileInfo(chosen).absoluteFilePath();
    auto read = readRoster(path);
    if (const auto* failed = std::get_if<RosterFailure>(&read)) {
        showStatus(failed->text);
        return;
    }
    m_roster = std::get<ClassRoster>(std::move(read));
    // Otherwise rosterOf would go on preferring the list given at the start, and the choice would
    // be lost at the next showClass.
    if (m_class == m_givenClass)
        m_givenRoster.clear();
    bool kept = true;
    if (m_class != kNoClass) {
        m_classes[std::size_t(m_class)].roster = path;
        kept = keepClasses();
    } else if (m_services.settings) {
        kept = m_services.settings->setOverviewRoster(path);
    }
    // The new list is handed over before the rows are shown again, and showApart follows because
    // it counts the rows in m_apartModel.
    m_copies->setRoster(m_roster, m_apartModel);
    m_copies->showAll();
    showApart();
    selectARow();
    if (!kept)
        showStatus(u"Список применён, но не запомнен"_s, kNotKept);
    else
        tellRoster();
}

void OverviewWindow::tellRoster()
{
    if (!m_roster)
        return;
    const auto without = std::ranges::count_if(
        m_model->rows(), [](const ChildRow& row) { return isNoCopyFolder(row.folder); });
    showStatus(u"В списке класса учеников: %1, из них без копии: %2"_s.arg(m_roster->names.size())
                   .arg(without));
}

QWidget* OverviewWindow::makeApart()
{
    m_apartModel = new OverviewModel(this);
    m_apartModel->setClock([this] { return now(); });
    auto* sorted = new SortedRows(*m_apartModel, this);
    m_apartSorted = sorted;
    m_apart = new QWidget(this);
    m_apartHeading = plainLabel(u"ApartHeading"_s, m_apart);
    m_apartTable = new QTableView(m_apart);
    m_apartTable->setObjectName(u"ApartTable"_s);
    m_apartTable->setAccessibleName(u"Не в списке класса"_s);
    shapeOverviewTable(*m_apartTable, *sorted);
    m_apartHeading->setBuddy(m_apartTable);
    connect(m_apartTable, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        const QModelIndex source = m_apartSorted->mapToSource(index);
        // No check for a missing copy is needed here, as openSummary makes it, and it finds the
        // folder through rowOf, which also searches this model.
        if (source.isValid())
            openSummary(m_apartModel->rows()[std::size_t(source.row())].folder);
    });
    auto* layout = new QVBoxLayout(m_apart);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_apartHeading);
    layout->addWidget(m_apartTable, 1);
    // Hidden until showApart finds rows to show, so an empty heading takes no room.
    m_apart->hide();
    return m_apart;
}

// As high as a few rows, so that the class's own table keeps the room; its
// columns as wide as the class's, so that they stand under each other.
void OverviewWindow::showApart()
{
    const std::size_t apart = m_apartModel->rows().size();
    m_apartHeading->setText(u"Не в списке класса: "_s + QString::number(apart));
    m_apart->setVisible(apart > 0);
    const QHeaderView* columns = m_table->horizontalHeader();
    // Copies the widths as they are at this call, so it has to follow the sizing of the class's
    // table.
    for (int column = 0; column < columns->count(); ++column)
        m_apartTable->horizontalHeader()->resizeSection(column, columns->sectionSize(column));
    // With rows 24 pixels high, 2 children apart give 48 pixels and 8 give 120, the rest being
    // scrolled to. The horizontal scroll bar's height is added so that it does not cover the last
    // row.
    const int rows = int(std::min<std::size_t>(apart, kApartRowsShown));
    m_apartTable->setFixedHeight(rows * m_apartTable->verticalHeader()->defaultSectionSize() +
                                 m_apartTable->horizontalHeader()->sizeHint().height() +
                                 m_apartTable->horizontalScrollBar()->sizeHint().height() +
                                 2 * m_apartTable->frameWidth());
}

const ChildRow* OverviewWindow::rowOf(const QString& folder) const
{
    // The class's own rows come first, then those apart; null when neither holds the folder.
    const ChildRow* row = m_model->rowOf(folder);
    return row ? row : m_apartModel->rowOf(folder);
}

} // namespace cifernok
