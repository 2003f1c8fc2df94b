// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window_fixture.h"
#include "ui/frame/colours.h"
#include "ui/windows/form3.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Puts a dark palette on the whole application, opens the program's windows under it and checks
// that they keep their own light colours. Most checks ask a widget's palette for the role its text
// or background uses; a few look at pixels of the drawn form. The application palette is shared by
// the whole process, so the fixture sets it before the base fixture's set-up and puts the old one
// back at the end. The last test needs no window and checks the design palette by itself.
const QColor kFace(0xF0, 0xF0, 0xF0);
const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);

// A desktop in a dark scheme, as qt6ct's "darker" gives Fusion: light text on
// dark grey, which the windows' own black texts would vanish in.
QPalette darkDesktop()
{
    QPalette dark;
    // A palette keeps its colours per group, so each group has to be darkened for inactive and
    // disabled widgets to be covered too.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // One grey for all backgrounds and another for all texts, neither of them a colour the
        // tests expect, so a role let through from the desktop shows up. The same goes for the
        // link blue below, which is not the 0000FF of the windows' own links.
        for (const QPalette::ColorRole role :
             {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase,
              QPalette::ToolTipBase, QPalette::Light, QPalette::Midlight, QPalette::Mid,
              QPalette::Dark, QPalette::Shadow})
            dark.setColor(group, role, QColor(0x35, 0x35, 0x35));
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
              QPalette::BrightText, QPalette::PlaceholderText, QPalette::HighlightedText})
            dark.setColor(group, role, QColor(0xE0, 0xE0, 0xE0));
        dark.setColor(group, QPalette::Link, QColor(0x2A, 0x82, 0xDA));
        dark.setColor(group, QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    }
    return dark;
}

class DarkDesktop : public MainWindowTest
{
protected:
    void SetUp() override
    {
        m_desktop = QApplication::palette();
        // Comes before the base set-up, so that what it creates starts out under the dark scheme,
        // as on a real dark desktop.
        QApplication::setPalette(darkDesktop());
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        // The about window is a top-level one, so it is looked for by name among all the
        // application's windows.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"about"_s)
                window->close();
        }
        // Deletions posted with deleteLater wait for an event loop, and none runs here. Sending
        // them now lets a closed window go before the palette changes back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setPalette(m_desktop);
    }

    static QColor text(const QWidget* widget) { return widget->palette().color(QPalette::Text); }
    // Labels draw their text in WindowText, while the edit boxes asked through text() use Text.
    static QColor shown(const QWidget* label)
    {
        return label->palette().color(QPalette::WindowText);
    }
    static QColor background(const QWidget* widget)
    {
        // Asks the widget which role it fills its background with instead of assuming one: the
        // examples' labels give the grey face, the answer boxes white.
        return widget->palette().color(widget->backgroundRole());
    }

    // As the window is drawn, not as its palette says.
    QColor pixel(const QWidget* widget, QPoint at) const
    {
        // The point is in the widget's own coordinates and is mapped into a picture of the whole
        // form, so whatever shows through a transparent child is seen as well.
        return form->grab().toImage().pixelColor(widget->mapTo(form.get(), at));
    }

private:
    QPalette m_desktop;
};

TEST_F(DarkDesktop, TheMainWindowIsDrawnInItsOwnLightColours)
{
    const QWidget* box = find(u"Text1_0"_s);
    EXPECT_EQ(pixel(form.get(), QPoint(2, 2)), kFace) << "the window's background";
    // Six pixels in from the right edge, at half height, to land inside the box and clear of its
    // border.
    EXPECT_EQ(pixel(box, QPoint(box->width() - 6, box->height() / 2)), kWhite)
        << "inside an answer box";
    EXPECT_EQ(pixel(find(u"Frame3"_s), QPoint(20, 40)), kFace) << "inside a frame";
}

TEST_F(DarkDesktop, EveryTextOfTheMainWindowKeepsItsColour)
{
    EXPECT_EQ(shown(find(u"Label1_0"_s)), kBlack) << "the examples";
    EXPECT_EQ(background(find(u"Label1_0"_s)), kFace);
    EXPECT_EQ(shown(find(u"Label3_0"_s)), kBlack);
    EXPECT_EQ(text(find(u"Text1_0"_s)), kBlack) << "the child's own answers";
    EXPECT_EQ(background(find(u"Text1_0"_s)), kWhite);
    EXPECT_EQ(shown(find(u"Label12"_s)), kBlack);
    EXPECT_EQ(text(find(u"Text11"_s)), QColor(0xC0, 0, 0)) << "the elapsed time";
    // Unlike an answer box, this one has the face colour for its Base and so blends into the
    // window.
    EXPECT_EQ(find(u"Text11"_s)->palette().color(QPalette::Base), kFace);
    EXPECT_EQ(shown(find(u"Label14"_s)), QColor(0x80, 0, 0)) << "the clock";
    EXPECT_EQ(shown(find(u"Label10"_s)), QColor(0x80, 0, 0));
    EXPECT_EQ(shown(find(u"Label19"_s)), QColor(0, 0, 0xFF)) << "the links";
    EXPECT_EQ(shown(find(u"Label18"_s)), QColor(0, 0, 0xFF));
    EXPECT_EQ(shown(find(u"Label7"_s)), QColor(0xFF, 0, 0xFF));
    EXPECT_EQ(find(u"Command1"_s)->palette().color(QPalette::ButtonText), kBlack);
    EXPECT_EQ(find(u"Command1"_s)->palette().color(QPalette::Button), kFace);
}

TEST_F(DarkDesktop, TheVerdictBlinksBetweenRedAndTheFaceItStandsOn)
{
    QTest::mouseClick(find(u"Command1"_s), Qt::LeftButton);
    const QWidget* verdict = find(u"Label5"_s);
    EXPECT_EQ(shown(verdict), QColor(0xFF, 0, 0));
    time.advance(200);
    // The text vanishes by taking the background's colour. Were the background still the desktop's
    // dark grey, this could hold as well, so the next line pins the colour itself.
    EXPECT_EQ(shown(verdict), background(verdict));
    EXPECT_EQ(background(verdict), kFace);
}

TEST_F(DarkDesktop, TheSolvedVerdictIsGreen)
{
    // This click makes the difference: without it, the same Command1 click gives the red verdict
    // of the test above.
    QTest::mouseClick(find(u"Label11"_s), Qt::LeftButton);
    QTest::mouseClick(find(u"Command1"_s), Qt::LeftButton);
    EXPECT_EQ(shown(find(u"Label5"_s)), QColor(0, 0x80, 0));
}

TEST_F(DarkDesktop, TheOtherWindowsKeepTheirLightColoursToo)
{
    QTest::mouseClick(find(u"Command2"_s), Qt::LeftButton);
    // The report is a child of the main form, and its own button opens the about window, so the
    // two clicks have to come in this order.
    auto* report = form->findChild<QWidget*>(u"Form2"_s);
    ASSERT_NE(report, nullptr);
    QTest::mouseClick(report->findChild<QWidget*>(u"Command3"_s), Qt::LeftButton);
    QWidget* about = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"about"_s)
            about = window;
    }
    ASSERT_NE(about, nullptr);
    // Built directly and not shown; its palette can be read all the same.
    const Form3 startup(DataDirectory(dataDir.path()), time, messages, [] { return nullptr; });

    // The type is spelt out because the three pointers differ in type and could not be deduced as
    // one list.
    for (const QWidget* window : std::initializer_list<const QWidget*>{report, about, &startup}) {
        const std::string name = window->objectName().toStdString();
        EXPECT_EQ(background(window), kFace) << name;
        EXPECT_EQ(shown(window), kBlack) << name;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            const QColor colour = shown(label);
            // Black, the links' blue, or the red of what went wrong.
            EXPECT_TRUE(colour == kBlack || colour == QColor(0, 0, 0xFF) ||
                        colour == QColor(0xFF, 0, 0))
                << name << " " << label->objectName().toStdString();
        }
        for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
            EXPECT_EQ(text(box), kBlack) << name << " " << box->objectName().toStdString();
            EXPECT_EQ(background(box), kWhite) << name << " " << box->objectName().toStdString();
        }
    }
    // The loop allows blue but does not demand it, so the link is checked here by name.
    EXPECT_EQ(shown(about->findChild<QWidget*>(u"Label3"_s)), QColor(0, 0, 0xFF));
}

TEST_F(DarkDesktop, MessageBoxesMenusAndTooltipsTakeTheLightPaletteToo)
{
    // Tooltips have a palette of their own, which the fixture does not put back, so the test saves
    // and restores it.
    const QPalette tips = QToolTip::palette();
    installDesignPalette();
    // Made after the palette is installed: a window does not inherit its parent's palette by
    // default, so it depends on the application's.
    const QMessageBox box(QMessageBox::NoIcon, u"Цифернок"_s, u"Введён неверный пароль"_s,
                          QMessageBox::Ok, form.get());
    EXPECT_EQ(background(&box), kFace);
    EXPECT_EQ(shown(&box), kBlack);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText), kBlack);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0xFF, 0xFF, 0xE1));
    QToolTip::setPalette(tips);
}

TEST(DesignPalette, SetsEveryRoleOfEveryGroup)
{
    const QPalette palette = designPalette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            // NoRole lies inside the counted range but stands for no colour.
            if (r != QPalette::NoRole) {
                // Asks whether the role was set outright, since reading a colour would also give
                // an answer for one left to its default. The loop runs to NColorRoles, so a role
                // added by a newer Qt is checked too.
                EXPECT_TRUE(palette.isBrushSet(group, r)) << group << " " << role;
            }
        }
    }
}

} // namespace
} // namespace cifernok
