#pragma once

#include <QString>

class QWidget;

namespace cifernok {

// The program's modal messages: one text, an OK button and the program's
// title. Tests answer the next message in advance instead of a person: it is
// then not shown, only recorded.
class MessageBox
{
public:
    static void show(QWidget* parent, const QString& text);

    static void setNextAnswerForTests();
    static QString lastTextForTests();

private:
    static bool s_answerNext;
    static QString s_lastText;
};

} // namespace cifernok
