/*
 * Opens a modal message and waits until it is dismissed, unless an answer was set beforehand: that
 * answer is used up and the call returns at once.
 */
#include "message_box.h"

#include <QMessageBox>

namespace cifernok {

bool MessageBox::s_answerNext = false;
QString MessageBox::s_lastText;

void MessageBox::show(QWidget* parent, const QString& text)
{
    s_lastText = text;
    if (s_answerNext) {
        s_answerNext = false;
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Цифернок"), text, QMessageBox::Ok, parent);
    box.exec();
}

void MessageBox::setNextAnswerForTests()
{
    s_answerNext = true;
}

QString MessageBox::lastTextForTests()
{
    return s_lastText;
}

} // namespace cifernok
