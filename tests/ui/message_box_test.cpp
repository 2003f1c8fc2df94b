// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/desktop/message_box.h"
#include "ui/frame/fonts.h"

#include "support/case_names.h"
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using test::PrintTo;

using namespace Qt::Literals::StringLiterals;

// Drives the desktop message service with real QMessageBoxes and checks their look and the answers
// they bring back. Because tell and ask block in the box's own event loop, a test first queues a
// handler with whenOpen and only then makes the call. The handler copies what it needs from the
// open box into the test's locals and then answers it, which lets the call return. The
// expectations on those copies follow the call. The parameterised suite runs the same question
// through several ways of answering.
QStringList buttonTexts(const QMessageBox* box)
{
    QStringList texts;
    for (const QAbstractButton* button : box->buttons())
        texts << button->text();
    // Sorted, the texts compare the same whatever order the box lists its buttons in.
    texts.sort();
    return texts;
}

QAbstractButton* button(const QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons()) {
        if (b->text() == text)
            return b;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// The real message boxes, answered from inside their own event loop.
class DesktopMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setFont(sansSerif(8.25));
        window.show();
        ASSERT_NE(QFontInfo(window.font()).pixelSize(), QFontInfo(QApplication::font()).pixelSize())
            << "the window's font must differ from the default for the test to tell";
    }

    // Runs `answer` with the open box once its event loop runs.
    static void whenOpen(std::function<void(QMessageBox*)> answer)
    {
        // The zero timer fires only when an event loop runs, so whenOpen has to come before the
        // tell or ask it serves: that call's loop is the one that runs the handler. The box is
        // looked up as the active modal widget, since the service hands out no pointer to it.
        QTimer::singleShot(0, qApp, [answer = std::move(answer)] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            answer(box);
        });
    }

    DesktopMessageService messages;
    QWidget window;
};

TEST_F(DesktopMessages, TellShowsTheTextInTheWindowsFontUnderTheProgramsTitle)
{
    QString text, title;
    QFont labelFont;
    int buttons = 0;
    whenOpen([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        buttons = static_cast<int>(box->buttons().size());
        // The label is found by the object name Qt gives the text label inside its own message
        // box.
        labelFont = box->findChild<QLabel*>(u"qt_msgbox_label"_s)->font();
        // The key comes last in the handler: it ends the box's loop, and without it tell would not
        // return.
        QTest::keyClick(box, Qt::Key_Return);
    });
    messages.tell(&window, u"Введён неверный пароль"_s);
    EXPECT_EQ(text, u"Введён неверный пароль"_s);
    EXPECT_EQ(title, u"Цифернок"_s);
    EXPECT_EQ(buttons, 1);
    // QFontInfo gives the font really used after matching, not the one asked for, so the
    // comparison covers what is drawn. SetUp has made sure that the pixel size differs from the
    // application's, so a box left with the default font fails here.
    EXPECT_EQ(QFontInfo(labelFont).family(), QFontInfo(window.font()).family());
    EXPECT_EQ(QFontInfo(labelFont).pixelSize(), QFontInfo(window.font()).pixelSize());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is gone";
}

// How a question is answered, and what the program learns.
struct Answer
{
    const char* name;
    std::function<void(QMessageBox*)> give;
    // What ask must return after this answer.
    bool yes;
};

class DesktopQuestions : public DesktopMessages, public ::testing::WithParamInterface<Answer>
{
};

TEST_P(DesktopQuestions, AnswerYesOnlyForDa)
{
    QStringList texts;
    QString defaultText;
    whenOpen([&](QMessageBox* box) {
        texts = buttonTexts(box);
        // A box without a default button yields an empty text, which fails the comparison below
        // instead of dereferencing null.
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Given only after the texts are copied, because the answer closes the box.
        GetParam().give(box);
    });
    EXPECT_EQ(messages.ask(&window, u"Очистить отчёт? Восстановить его будет нельзя."_s),
              GetParam().yes);
    EXPECT_EQ(texts, (QStringList{u"Да"_s, u"Нет"_s}));
    EXPECT_EQ(defaultText, u"Нет"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DesktopQuestions,
    ::testing::Values(
        Answer{"ClickDa", [](QMessageBox* box) { button(box, u"Да"_s)->click(); }, true},
        Answer{"ClickNet", [](QMessageBox* box) { button(box, u"Нет"_s)->click(); }, false},
        Answer{"EnterTakesTheDefault",
               [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, false},
        Answer{"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        Answer{"SpaceOnDa",
               [](QMessageBox* box) {
                   // The focus has to be on this button first, as the default is the other one and
                   // EnterTakesTheDefault shows what a key does without this step.
                   button(box, u"Да"_s)->setFocus();
                   QTest::keyClick(button(box, u"Да"_s), Qt::Key_Space);
               },
               true},
        // Enter presses the button that has the focus, not the default.
        Answer{"EnterOnDa",
               [](QMessageBox* box) {
                   button(box, u"Да"_s)->setFocus();
                   QTest::keyClick(button(box, u"Да"_s), Qt::Key_Return);
               },
               true}),
    test::byName);

TEST_F(DesktopMessages, CloseAllOfAWindowClosesItsOwnAndItsOwnedWindowsMessagesOnly)
{
    // Qt::Window makes it a top-level window of its own although it has a parent; that parent link
    // is what makes it owned by window.
    QWidget owned(&window, Qt::Window);
    owned.show();
    QWidget stranger;
    stranger.show();

    bool stillOpen = false;
    whenOpen([&](QMessageBox* box) {
        messages.closeAllOf(&stranger);
        // Lets a close that was only posted take effect before the visibility is read, so that a
        // wrongly closed box cannot pass as open.
        QCoreApplication::processEvents();
        stillOpen = box->isVisible();
        // Closed from inside an event handler, as the main window's unload
        // does: the question returns "Нет" once this handler has ended.
        messages.closeAllOf(&window);
        EXPECT_TRUE(box->isHidden());
    });
    // The question belongs to the owned window but is closed through its owner, and a box closed
    // without an answer counts as a no.
    EXPECT_FALSE(messages.ask(&owned, u"Очистить отчёт? Восстановить его будет нельзя."_s));
    EXPECT_TRUE(stillOpen) << "another window's unload leaves it open";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace cifernok
