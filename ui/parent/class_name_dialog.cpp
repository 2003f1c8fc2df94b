// SPDX-License-Identifier: GPL-3.0-or-later

#include "class_name_dialog.h"

#include "ui/frame/controls.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cifernok {

using namespace Qt::Literals::StringLiterals;

// Shows a small form with one text box and lets a callback decide whether it may close. The
// accepting button leads to create(), which hands the typed text to m_take: no value back closes
// the dialog, a string back goes into a label that was hidden until then. That label is the only
// record of a refusal, so problem() reads it from there.
ClassNameDialog::ClassNameDialog(Taker take, QWidget* parent)
    : QDialog(parent)
    , m_take(std::move(take))
{
    setWindowTitle(u"Новый класс"_s);
    auto* label = plainLabel(u"ClassNameLabel"_s, this);
    label->setText(u"Название класса, например 5А:"_s);
    label->setWordWrap(false);
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"ClassName"_s);
    m_name->setAccessibleName(u"Название класса"_s);
    label->setBuddy(m_name);
    m_problem = plainLabel(u"ClassNameProblem"_s, this);
    m_problem->setWordWrap(true);
    m_problem->hide();
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* create = buttons->addButton(u"Создать"_s, QDialogButtonBox::AcceptRole);
    create->setDefault(true);
    buttons->addButton(u"Отмена"_s, QDialogButtonBox::RejectRole);
    // Goes to create() and not to QDialog::accept, or the dialog would close before m_take has
    // judged the name.
    connect(buttons, &QDialogButtonBox::accepted, this, &ClassNameDialog::create);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_name);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    // Room for a refusal on one line.
    setMinimumWidth(
        fontMetrics().horizontalAdvance(u"Класс «5А» уже есть: выберите другое название"_s) +
        layout->contentsMargins().left() + layout->contentsMargins().right());
}

QString ClassNameDialog::problem() const
{
    // isHidden() tells of the label's own hide() alone; isVisible() would also be false while the
    // dialog itself is not on screen.
    return m_problem->isHidden() ? QString() : m_problem->text();
}

void ClassNameDialog::create()
{
    const std::optional<QString> refused = m_take(m_name->text());
    if (!refused) {
        accept();
        return;
    }
    m_problem->setText(*refused);
    m_problem->show();
    // After show(), because the layout leaves no room for a hidden label.
    adjustSize();
    // Read out with the box the teacher is sent back to.
    m_name->setAccessibleDescription(*refused);
    m_name->setFocus();
    // Selected whole, so that typing replaces the refused name.
    m_name->selectAll();
}

ClassNameDialog* openClassNameDialog(QWidget* window, ClassNameDialog::Taker take)
{
    auto* dialog = new ClassNameDialog(std::move(take), window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    return dialog;
}

} // namespace cifernok
