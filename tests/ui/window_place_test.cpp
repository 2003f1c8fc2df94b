// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/case_names.h"
#include "ui/frame/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::PrintTo;

// A screen of 1024 × 768 whose panel takes the top 32 pixels.
const QRect kAvailable(0, 32, 1024, 736);

// One row of the table: a frame size and an origin go into frameOver(), and expected is the
// rectangle it must give within kAvailable.
struct FrameCase
{
    const char* name;
    QSize frameSize;
    QRect origin;
    QRect expected;
};

// A frame is centred on the origin, then pushed back into the room. LeftOfTheRightEdge: x = 900 +
// 150 - 200 = 850, but a width of 400 allows at most 1024 - 400 = 624. BelowTheTopOfTheRoom: y =
// 32 + 50 - 250 = -168, raised to 32. An empty origin means centring in the room itself: x = (1024
// - 400) / 2 = 312.
const FrameCase kFrames[] = {
    {"CentredOverTheOrigin", {400, 300}, {100, 200, 600, 400}, {200, 250, 400, 300}},
    {"CentredOnTheScreenWithoutOrigin", {400, 300}, {}, {312, 250, 400, 300}},
    // The title bar of a window opened from one at the top stays on the
    // screen.
    {"BelowTheTopOfTheRoom", {400, 500}, {0, 32, 600, 100}, {100, 32, 400, 500}},
    {"LeftOfTheRightEdge", {400, 300}, {900, 300, 300, 200}, {624, 250, 400, 300}},
    {"AboveTheBottom", {400, 300}, {100, 700, 300, 100}, {50, 468, 400, 300}},
    {"ShrunkToTheRoom", {2000, 1600}, {100, 200, 600, 400}, kAvailable},
    {"OriginOnAnotherScreen", {400, 300}, {3000, 200, 600, 400}, {624, 250, 400, 300}},
};

class FrameOver : public testing::TestWithParam<FrameCase>
{
};

TEST_P(FrameOver, StandsWhollyInTheRoom)
{
    const QRect frame = frameOver(GetParam().frameSize, GetParam().origin, kAvailable);
    EXPECT_EQ(frame, GetParam().expected);
    // Checked apart from the expected value, so that a new row with a wrong expectation outside
    // the room fails too.
    EXPECT_TRUE(kAvailable.contains(frame));
}

INSTANTIATE_TEST_SUITE_P(WindowPlace, FrameOver, testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameInside, AKeptPlaceOffTheScreenComesBackWhole)
{
    // Each edge is treated by itself. A negative place moves to the room's corner; a width of 3000
    // is cut to 1024, which forces x to 0, while y = 700 rises to 768 - 300 = 468. A frame that
    // already fits is returned unchanged.
    EXPECT_EQ(frameInside({-300, -50, 500, 400}, kAvailable), QRect(0, 32, 500, 400));
    EXPECT_EQ(frameInside({900, 700, 3000, 300}, kAvailable), QRect(0, 468, 1024, 300));
    EXPECT_EQ(frameInside({10, 40, 500, 400}, kAvailable), QRect(10, 40, 500, 400));
}

class PlacedWindow : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Each call makes new settings over the same file and the same name, so a window can find what
    // an earlier window left there.
    PlaceMemory memory() const
    {
        return {ProgramSettings(dir.filePath(u"cifernok.conf"_s)), u"child"_s};
    }

    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    QTemporaryDir dir;
};

TEST_F(PlacedWindow, OpensOverTheWindowItCameFromWithItsFrameOnTheScreen)
{
    QWidget origin;
    // The origin touches the top of the room and is only 80 high. A window 300 high centred over
    // it would start about 110 pixels above the room, so it has to be pushed down.
    origin.setGeometry(available().left() + 200, available().top(), 300, 80);
    origin.show();
    QWidget window(&origin, Qt::Window);
    window.resize(400, 300);
    placeWindow(window, &origin);
    window.show();
    const QMargins margins = frameMargins(origin);
    const QRect frame = window.geometry().marginsAdded(margins);
    EXPECT_TRUE(available().contains(frame)) << frame.top();
    // Only the vertical place had to give way; the window stays centred over its origin
    // horizontally.
    EXPECT_EQ(frame.center().x(), origin.frameGeometry().center().x());
}

TEST_F(PlacedWindow, NeverGrowsPastTheScreen)
{
    QWidget window;
    window.resize(available().size() * 2);
    placeWindow(window, nullptr);
    window.show();
    const QRect frame = window.geometry().marginsAdded(frameMargins(window));
    EXPECT_TRUE(available().contains(frame));
    // This resize comes after placeWindow() has returned, so the limit has to outlast the placing
    // and not just correct the first size.
    window.resize(available().size() * 2);
    EXPECT_LE(window.width(), available().width());
    EXPECT_LE(window.height(), available().height());
}

TEST_F(PlacedWindow, ComesBackWithTheSizeAndPlaceItClosedWith)
{
    {
        QWidget window;
        window.resize(300, 200);
        placeWindow(window, nullptr, memory());
        window.show();
        // Changed after placing and showing, so the kept rectangle differs both from the initial
        // 300 × 200 and from the place chosen at opening.
        window.setGeometry(available().left() + 40, available().top() + 50, 350, 220);
        window.close();
    }
    QWidget window;
    window.resize(300, 200);
    placeWindow(window, nullptr, memory());
    window.show();
    EXPECT_EQ(window.geometry(), QRect(available().left() + 40, available().top() + 50, 350, 220));
}

TEST_F(PlacedWindow, AKeptSizeStillOpensOverTheOrigin)
{
    // The kept place lies far off the screen, while its size of 320 × 240 is usable. With an
    // origin given, only the size may be taken from memory; the window below is never resized by
    // the test, so its size can come from nowhere else.
    ASSERT_TRUE(memory().settings.setWindowPlace(u"child"_s, QRect(5000, 5000, 320, 240)));
    QWidget origin;
    origin.setGeometry(available().left() + 20, available().top() + 20, 500, 400);
    origin.show();
    QWidget window(&origin, Qt::Window);
    placeWindow(window, &origin, memory());
    window.show();
    EXPECT_EQ(window.size(), QSize(320, 240));
    EXPECT_EQ(window.frameGeometry().center(), origin.frameGeometry().center());
}

} // namespace
} // namespace cifernok
