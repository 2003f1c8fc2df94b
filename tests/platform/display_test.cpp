// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display.h"

#include "support/case_names.h"
#include <gtest/gtest.h>

using namespace cifernok;

namespace {

// Checks, case by case, whether a window could be seen given three texts: the Qt platform asked
// for, the X display and the Wayland display. They are passed in as values, so the outcome does
// not depend on where the tests run.
struct DisplayCase
{
    const char* name;
    DisplayEnvironment environment;
    bool canShow;
};

class Display : public ::testing::TestWithParam<DisplayCase>
{
};

TEST_P(Display, DecidesWhetherAWindowCanBeSeen)
{
    EXPECT_EQ(canShowWindows(GetParam().environment), GetParam().canShow);
}

const QString kX = QStringLiteral(":0");
const QString kWayland = QStringLiteral("wayland-0");

// A platform asked for decides which server counts: xcb fails with only a compositor there, and
// linuxfb needs neither. Options after a colon do not hide the name offscreen. In "wayland;xcb"
// one usable entry is enough, here the second. With no platform named, either server will do.
INSTANTIATE_TEST_SUITE_P(
    Rules, Display,
    ::testing::Values(DisplayCase{"Nothing", {}, false}, DisplayCase{"XServer", {{}, kX, {}}, true},
                      DisplayCase{"Compositor", {{}, {}, kWayland}, true},
                      DisplayCase{"Offscreen", {QStringLiteral("offscreen"), kX, kWayland}, false},
                      DisplayCase{"OffscreenWithOptions",
                                  {QStringLiteral("offscreen:fontengine=freetype"), kX, {}},
                                  false},
                      DisplayCase{"Minimal", {QStringLiteral("minimal"), kX, {}}, false},
                      DisplayCase{"XcbWithoutServer", {QStringLiteral("xcb"), {}, kWayland}, false},
                      DisplayCase{"XcbWithServer", {QStringLiteral("xcb"), kX, {}}, true},
                      DisplayCase{
                          "WaylandWithoutCompositor", {QStringLiteral("wayland"), kX, {}}, false},
                      DisplayCase{"FallbackList", {QStringLiteral("wayland;xcb"), kX, {}}, true},
                      DisplayCase{"FrameBuffer", {QStringLiteral("linuxfb"), {}, {}}, true}),
    test::byName);

} // namespace
