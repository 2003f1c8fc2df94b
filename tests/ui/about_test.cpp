// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window_fixture.h"
#include "plain_text_check.h"
#include "ui/frame/twips.h"
#include "ui/windows/about.h"
#include "ui/windows/author_picture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Tests the about window by driving the real main window: the fixture clicks through the report
// window to the button that opens it, and the tests then examine its flags, geometry, texts,
// links, tooltips and lifetime. Controls are found by their object names. The window itself has no
// parent, so it is looked for among the application's top-level widgets, and it has to be closed
// by hand between tests. Two plain tests and helpers stand beside the fixture: one pair of helpers
// renders the explanation to see where its words lie, and the author's picture is sampled for
// colours without a window.
QList<QWidget*> aboutWindows()
{
    QList<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"about"_s && window->isVisible())
            shown << window;
    }
    return shown;
}

// The about window as the parent opens it: from the report window's "Автор"
// button, which works before any password is given.
class AboutWindowTest : public MainWindowTest
{
protected:
    // A failed assertion in pressAuthor() returns from that function alone, so the count asserted
    // here is what keeps a test body from running without its window.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        pressAuthor();
        ASSERT_EQ(aboutWindows().size(), 1);
        window = aboutWindows().front();
    }
    // The window does not go with the main form, so one left open would make the next test's SetUp
    // count two.
    void TearDown() override
    {
        for (QWidget* open : aboutWindows())
            open->close();
        // Closing only schedules the deletion, and no event loop runs between tests, so the
        // deferred deletes are delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Goes through the main window each time, so it also works after the report was closed:
    // Command2 brings up the report Form2, and Command3 on it is the author's button.
    void pressAuthor()
    {
        QTest::mouseClick(find(u"Command2"_s), Qt::LeftButton);
        QWidget* report = form->findChild<QWidget*>(u"Form2"_s);
        ASSERT_NE(report, nullptr);
        QTest::mouseClick(report->findChild<QWidget*>(u"Command3"_s), Qt::LeftButton);
    }
    // An ASSERT can only return from a void function, so a missing control is reported by name and
    // handed back as null.
    template <typename T = QWidget> T* control(const QString& name) const
    {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // Turns null when the window is deleted, which is how a test tells a closed and deleted window
    // from a hidden one.
    QPointer<QWidget> window;
};

TEST_F(AboutWindowTest, NoLabelTakesItsTextForMarkup)
{
    expectEveryLabelPlain(window);
}

TEST_F(AboutWindowTest, IsASmallFixedWindowOfItsOwnCaptionedWithTheAuthorsName)
{
    EXPECT_EQ(window->windowTitle(), u"Автор программы"_s);
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(window->size(), QSize(414, 198));
    // Equal minimum and maximum sizes are what stop the user from resizing it.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->windowType(), Qt::Tool) << "not in the taskbar";
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    const QPoint centre = window->screen()->availableGeometry().center();
    // Halving a size in whole pixels can shift a centre by one on either axis, so two pixels in
    // all are allowed.
    EXPECT_LE((window->geometry().center() - centre).manhattanLength(), 2);
}

struct Placement
{
    const char16_t* name;
    int left, top, width, height; // twips
};

class AboutWindowLayout : public AboutWindowTest, public ::testing::WithParamInterface<Placement>
{
};

TEST_P(AboutWindowLayout, PlacesTheControlAsDesigned)
{
    // The expected rectangle goes through the same twipsRect() conversion as the design numbers
    // elsewhere, so the cases can stay in twips and rounding cannot set the two sides apart.
    const Placement& p = GetParam();
    const QWidget* widget = control(QString::fromUtf16(p.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), twipsRect(p.left, p.top, p.width, p.height));
}

INSTANTIATE_TEST_SUITE_P(Controls, AboutWindowLayout,
                         ::testing::Values(Placement{u"Label2", 2145, 90, 3930, 2805},
                                           Placement{u"Picture2", 135, 345, 1860, 2270},
                                           Placement{u"Label1", 4935, 2625, 1080, 255}));

// Only the corner and the height are held to the design. The width may grow with the font's
// measure of the address, but not past the window's right edge.
TEST_F(AboutWindowTest, TheEmailLinkStartsWhereDesignedAndIsWideEnoughForTheAddress)
{
    const auto* email = control<QLabel>(u"Label3"_s);
    const QRect designed = twipsRect(4770, 2040, 1095, 210);
    EXPECT_EQ(email->pos(), designed.topLeft());
    EXPECT_EQ(email->height(), designed.height());
    EXPECT_GE(email->width(), designed.width());
    EXPECT_LE(email->fontMetrics().horizontalAdvance(email->text()), email->width());
    EXPECT_LE(email->geometry().right(), window->rect().right());
}

TEST_F(AboutWindowTest, TheExplanationIsThreeParagraphsWithRoomForTheEmailLink)
{
    const auto* text = control<QLabel>(u"Label2"_s);
    const QString first =
        u"Мне необходимо было, чтобы мой сын больше занимался математикой. В том числе, больше "
        u"решал примеров с дробями. Сидеть же с ним, выдумывать и проверять примеры у меня не "
        u"хватит ни времени, ни нервов. Используя данную программу, мне остаётся только лишь "
        u"просмотреть отчёт, выявить наиболее повторяющиеся ошибки и поработать с сыном над "
        u"ними. "_s;
    const QString second = u"Если программа решит какой-нибудь пример неправильно, то вышлите мне "
                           u"на                          этот пример. Дело в том, что программа "
                           u"ещё не прошла beta-тестирование."_s;
    const QString third = u"Другие мои программы найдёте на"_s;
    // The first paragraph ends in a space before its line break; the comparison is exact, so that
    // space has to stay.
    EXPECT_EQ(text->text(), first + u'\n' + second + u'\n' + third);
    // The two checks together fix the gap at exactly 26 spaces: a run of 26 stands between the two
    // words, and no run of 27 occurs anywhere. The email link is laid over this gap.
    EXPECT_TRUE(text->text().contains(u"мне на"_s + QString(26, u' ') + u"этот"_s));
    EXPECT_FALSE(text->text().contains(QString(27, u' ')));
    EXPECT_TRUE(text->wordWrap());
    EXPECT_EQ(text->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_FALSE(text->autoFillBackground()) << "transparent";
    // Wrapped at its present width, the text must not need more height than the label has, or its
    // last line would be cut off.
    EXPECT_LE(text->heightForWidth(text->width()), text->height());
}

TEST_F(AboutWindowTest, TheLinksShowTheAuthorsAddressAndSite)
{
    EXPECT_EQ(control<QLabel>(u"Label3"_s)->text(), u"mail@example.org"_s);
    EXPECT_EQ(control<QLabel>(u"Label1"_s)->text(), u"example.org"_s);
    for (const QString& name : {u"Label3"_s, u"Label1"_s}) {
        // childAt() gives the topmost child at a point. Both links overlap the big text label, so
        // getting the link back proves the stacking order, at the centre and just inside the
        // corner.
        const QWidget* link = control(name);
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << name.toStdString();
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        // In front of the text they stand in, so a click anywhere reaches them.
        EXPECT_EQ(window->childAt(link->geometry().center()), link) << name.toStdString();
        EXPECT_EQ(window->childAt(link->geometry().topLeft() + QPoint(1, 1)), link);
    }
}

// Where the explanation puts ink, drawn without the links over it.
QImage inkOf(QLabel* text)
{
    // A new QImage holds undefined pixels, so it is filled before anything is drawn on it.
    QImage image(text->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Renders the label with its own children only. The links are placed in the window's
    // coordinates beside it, so they leave no ink here.
    text->render(&image);
    return image;
}

// True when a pixel of the area is darker than grey 160, so the pale edges of smoothed letters do
// not count. The area is clipped to the image first; one wholly outside it gives an empty
// rectangle, skips the loops and has no ink.
bool hasInk(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 160)
                return true;
        }
    }
    return false;
}

TEST_F(AboutWindowTest, TheLinksLieOverTheirPlacesInTheText)
{
    auto* text = control<QLabel>(u"Label2"_s);
    const QImage ink = inkOf(text);
    for (const QString& name : {u"Label3"_s, u"Label1"_s}) {
        const QWidget* link = control(name);
        // Moves the link's rectangle from the window's coordinates to those of the rendered label,
        // whose origin is the label's own corner.
        const QRect over = link->geometry().translated(-text->pos());
        EXPECT_FALSE(hasInk(ink, over)) << name.toStdString() << " covers words";
        // The words it follows, "мне на" and "найдёте на", end just before it.
        const QRect before(over.left() - 12, over.top(), 10, over.height());
        EXPECT_TRUE(hasInk(ink, before)) << name.toStdString() << " stands apart from its words";
    }
}

TEST_F(AboutWindowTest, ThePictureFillsItsSunkenBoxAndIsTheOnlyFocus)
{
    auto* picture = control<QLabel>(u"Picture2"_s);
    EXPECT_EQ(picture->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(picture->frameWidth(), 2);
    // The box is 1860 by 2270 twips, 124 by 151 whole pixels at 15 twips each. The frame takes two
    // on every side, which leaves 120 by 147, the picture's own size, so it is neither scaled nor
    // cut.
    EXPECT_EQ(picture->contentsRect().size(), QSize(120, 147));
    EXPECT_EQ(picture->pixmap().size(), QSize(120, 147));
    EXPECT_EQ(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);

    // With the other controls refusing focus, the picture is where the keyboard focus rests when
    // the window opens.
    EXPECT_EQ(window->focusWidget(), picture);
    for (const QString& name : {u"Label2"_s, u"Label3"_s, u"Label1"_s})
        EXPECT_EQ(control(name)->focusPolicy(), Qt::NoFocus) << name.toStdString();
}

TEST(AuthorPicture, IsAPictureOfItsSizeNotABlank)
{
    const QImage picture = authorPicture();
    EXPECT_EQ(picture.size(), QSize(120, 147));
    QSet<QRgb> colours;
    // Every third pixel both ways gives 40 by 49 samples, enough to tell a picture from a blank: a
    // single flat colour would leave one entry in the set.
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3)
            colours.insert(picture.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 20);
}

// The tooltip a hovering mouse brings up over a control.
QString tooltipOver(QWidget* widget)
{
    const QPoint inside = widget->rect().center();
    // The event is sent directly, so the test does not wait for the hover delay or move the real
    // pointer. It needs the position both in the widget and on the screen.
    QHelpEvent hover(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &hover);
    // Without a visible tooltip the result is a null string, so a missing tooltip fails the
    // comparison in the caller.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(AboutWindowTest, HoveringShowsThePicturesAndTheEmailLinksTooltips)
{
    // Tooltips show over the active window only.
    QApplication::setActiveWindow(window);
    EXPECT_EQ(tooltipOver(control(u"Picture2"_s)),
              u"Здесь нет ничего интересного. Это просто моя фотография. И не надо ковыряться "
              u"мышкой у меня в носу !!!"_s);
    EXPECT_EQ(tooltipOver(control(u"Label3"_s)), u" Только без мата !!! "_s);
    // The tooltip belongs to the whole application, so it is taken down before the test ends.
    QToolTip::hideText();
    EXPECT_EQ(control(u"Label1"_s)->toolTip(), QString());
    EXPECT_EQ(control(u"Label2"_s)->toolTip(), QString());
}

TEST_F(AboutWindowTest, BothLinksShareOneOpenerApartFromTheMainWindows)
{
    QTest::mouseClick(control(u"Label3"_s), Qt::LeftButton);
    QTest::mouseClick(control(u"Label1"_s), Qt::LeftButton);
    QTest::mouseClick(control(u"Label3"_s), Qt::LeftButton);
    // Three clicks on two links are served by a single opener, so it is kept between clicks and
    // shared.
    EXPECT_EQ(links.openersMade, 1);
    EXPECT_EQ(links.opened, (std::vector<QUrl>{QUrl(u"mailto:mail@example.org"_s),
                                               QUrl(u"http://www.example.org"_s),
                                               QUrl(u"mailto:mail@example.org"_s)}));
    // find() searches the main window, so this click is on a link there and not in the about
    // window.
    QTest::mouseClick(find(u"Label18"_s), Qt::LeftButton);
    EXPECT_EQ(links.openersMade, 2) << "the main window makes its own";
    QTest::mouseClick(control(u"Label1"_s), Qt::LeftButton);
    EXPECT_EQ(links.openersMade, 2);
    // Three clicks before, one in the main window and one after it: each click opened its address,
    // whichever opener served it.
    EXPECT_EQ(links.opened.size(), 5u);
}

TEST_F(AboutWindowTest, IsOnlyEverOneWindowBroughtBackByTheAuthorButton)
{
    QWidget* report = form->findChild<QWidget*>(u"Form2"_s);
    QTest::mouseClick(report->findChild<QWidget*>(u"Command3"_s), Qt::LeftButton);
    // Compares the list with the very same pointer, so a second window or a replacement for the
    // first would both fail.
    EXPECT_EQ(aboutWindows(), QList<QWidget*>{window.data()});

    report->close();
    pressAuthor();
    EXPECT_EQ(aboutWindows(), QList<QWidget*>{window.data()}) << "not closed with the report";

    window->close();
    // The pointer turns null only once the deferred delete has been delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    pressAuthor();
    EXPECT_EQ(aboutWindows().size(), 1) << "a new one once it was closed";
}

TEST_F(AboutWindowTest, StaysOpenWhenTheMainWindowUnloads)
{
    // The report may be hidden or deleted when the form closes; a QPointer lets the check below
    // accept either.
    QPointer<QWidget> report = form->findChild<QWidget*>(u"Form2"_s);
    form->close();
    EXPECT_FALSE(report && report->isVisible());
    EXPECT_TRUE(window->isVisible());
}

// Qt by default lets only windows of type Qt::Window hold off the end of the program, and this one
// is Qt::Tool, so the behaviour needs a test of its own. A real event loop is run, since quitting
// on the last window shows only there.
TEST_F(AboutWindowTest, KeepsTheProgramRunningAfterTheMainWindowClosedUntilItCloses)
{
    int lastWindowClosings = 0;
    // The connected lambda refers to a local counter; the guard as its context ends the connection
    // when the test returns.
    const QObject guard;
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &guard,
                     [&lastWindowClosings] { ++lastWindowClosings; });
    // Starts at -1, so a step that never ran is told apart from one that counted no closings.
    int closingsWithoutMainWindow = -1;
    bool shownWithoutMainWindow = false;
    QTimer::singleShot(0, form.get(), [&] {
        form->close();
        // A second zero timer puts the check in a later turn of the loop, after the main window's
        // close has had its effect. Had that close ended the program, this step would not run and
        // the -1 would remain.
        QTimer::singleShot(0, window.data(), [&] {
            closingsWithoutMainWindow = lastWindowClosings;
            shownWithoutMainWindow = !form->isVisible() && window->isVisible();
            window->close();
        });
    });
    // Should closing the about window not end the program, this ends the test.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Exit code 2 differs from the 0 of an ordinary end, so the expectation on exec() fails
    // instead of the test hanging.
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
    watchdog.start(10000);

    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(closingsWithoutMainWindow, 0);
    EXPECT_TRUE(shownWithoutMainWindow);
    EXPECT_EQ(lastWindowClosings, 1);
}

} // namespace
} // namespace cifernok
