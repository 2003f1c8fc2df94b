// SPDX-License-Identifier: GPL-3.0-or-later

#include "message_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace cifernok {
namespace {

QMessageBox* makeBox(QWidget* window, const QString& text)
{
    // On the heap: were its window deleted while it is open, the box would go
    // with it, which a box on the stack cannot survive.
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Цифернок"), text,
                                QMessageBox::NoButton, window);
    // A dialog window takes the desktop's default font, not its owner's; the
    // program's windows use a smaller one of their own.
    if (window)
        box->setFont(window->font());
    return box;
}

} // namespace

void DesktopMessageService::tell(QWidget* window, const QString& text, const QString& reason)
{
    QMessageBox* box = makeBox(window, text);
    if (!reason.isEmpty())
        box->setInformativeText(reason);
    box->setStandardButtons(QMessageBox::Ok);
    run(box, nullptr);
}

bool DesktopMessageService::ask(QWidget* window, const QString& question)
{
    QMessageBox* box = makeBox(window, question);
    QPushButton* yes = box->addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box->addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    return run(box, yes);
}

bool DesktopMessageService::run(QMessageBox* box, const QWidget* yes)
{
    const QPointer<QMessageBox> guard(box);
    m_open.push_back(guard);
    box->exec();
    std::erase_if(m_open, [&guard](const QPointer<QMessageBox>& open) {
        return open.isNull() || open == guard;
    });
    const bool answeredYes = guard && yes && guard->clickedButton() == yes;
    delete guard.data();
    return answeredYes;
}

void DesktopMessageService::closeAllOf(QWidget* window)
{
    for (const QPointer<QMessageBox>& box : m_open) {
        // reject() and not close(): a box without an escape button ignores
        // a close.
        if (box && box->isVisible() && ownsWindow(window, box->parentWidget()))
            box->reject();
    }
}

bool ownsWindow(const QWidget* owner, const QWidget* window)
{
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        if (w == owner)
            return true;
    }
    return false;
}

} // namespace cifernok
