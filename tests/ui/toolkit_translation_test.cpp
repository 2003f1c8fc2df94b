// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/desktop/toolkit_translation.h"
#include "ui/frame/answer_box.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMenu>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// On an English desktop, where the locale alone would leave the toolkit's
// texts English.
class EnglishDesktop : public ::testing::Test
{
protected:
    // The default locale is shared by the whole process, and a plain QLocale() reads it, so it has
    // to be in place before a test installs the translation.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override
    {
        // A translator leaves the application as it is deleted.
        qDeleteAll(
            QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
        // Puts the system's locale back, so that tests run later in the same process don't inherit
        // American English.
        QLocale::setDefault(QLocale::system());
    }

    static QStringList contextMenuTexts()
    {
        AnswerBox box(13);
        // createStandardContextMenu() hands the menu to its caller, so the pointer here has to
        // delete it.
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList texts;
        // An action's text may carry its shortcut after a tab, and the part before the tab is
        // kept. Separators have no text and give the empty strings in the expected list.
        for (const QAction* action : menu->actions())
            texts << action->text().section(u'\t', 0, 0);
        return texts;
    }
};

TEST_F(EnglishDesktop, TheAnswerBoxsMenuSpeaksRussian)
{
    ASSERT_TRUE(installToolkitTranslation());
    EXPECT_EQ(contextMenuTexts(),
              QStringList({u"&Отменить действие"_s, u"&Повторить действие"_s, QString(),
                           u"&Вырезать"_s, u"&Копировать"_s, u"В&ставить"_s, u"Удалить"_s,
                           QString(), u"Выделить всё"_s}));
}

TEST_F(EnglishDesktop, NumbersStillFollowTheRegionalSettings)
{
    ASSERT_TRUE(installToolkitTranslation());
    EXPECT_EQ(QLocale().decimalPoint(), u"."_s);
    // A default locale switched to Russian along with the texts would give "12,5" here.
    EXPECT_EQ(QLocale().toString(12.5), u"12.5"_s);
}

} // namespace
} // namespace cifernok
