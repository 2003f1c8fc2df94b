// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace cifernok {

// "Новый класс": asks the teacher for a class's name. take gets the name
// on "Создать" and returns why it refuses it (empty, taken), which the
// dialog then shows under the name, staying open; nothing closes it.
class ClassNameDialog final : public QDialog
{
    Q_OBJECT
public:
    using Taker = std::function<std::optional<QString>(const QString& name)>;
    ClassNameDialog(Taker take, QWidget* parent);

    QLineEdit* name() const { return m_name; }
    // Why the name was refused; empty while it was not.
    QString problem() const;
    // As the press of "Создать".
    void create();

private:
    Taker m_take;
    QLineEdit* m_name = nullptr;
    QLabel* m_problem = nullptr;
};

// Opened over the window, without an event loop of its own; deleted when
// closed.
ClassNameDialog* openClassNameDialog(QWidget* window, ClassNameDialog::Taker take);

} // namespace cifernok
