#include <gtest/gtest.h>

#include <set>

#include "app/layout.h"

namespace corvale {
namespace {

struct PixelCase {
    int twips;
    int dpi;
    int pixels;
};

// A pixel is 15 twips at 96 dpi, 12 at 120 and 10 at 144; no case sits on a half pixel.
TEST(LayoutTwips, ConvertsToTheNearestPixel) {
    const PixelCase cases[] = {
        {0, 96, 0},       {7, 96, 0},     {8, 96, 1},       {22, 96, 1},      {23, 96, 2},
        {953, 96, 64},    {1095, 96, 73}, {8205, 96, 547},  {4845, 96, 323},  {5, 120, 0},
        {7, 120, 1},      {953, 120, 79}, {1095, 120, 91},  {8205, 120, 684}, {4845, 120, 404},
        {4, 144, 0},      {6, 144, 1},    {953, 144, 95},   {3934, 144, 393}, {7936, 144, 794},
        {2714, 144, 271}, {1440, 96, 96}, {1440, 120, 120}, {1440, 144, 144},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.twips << " twips at " << c.dpi << " dpi");
        EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels);
    }
}

TEST(LayoutTwips, LogExtentIsTheListWidthInPixelsPlus5000) {
    const PixelCase cases[] = {
        {7935, 96, 5529},  // 529 exactly
        {7943, 96, 5530},  // 529.53
        {7937, 96, 5529},  // 529.13
        {7935, 120, 5661}, // 661.25
        {7939, 120, 5662}, // 661.58
        {7936, 144, 5794}, // 793.6
        {0, 96, 5000},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.twips << " twips at " << c.dpi << " dpi");
        EXPECT_EQ(LogHorizontalExtent(c.twips, c.dpi), c.pixels);
    }
}

TEST(LayoutControls, ThirteenControlsInTabOrderStartingWithExit) {
    struct Expected {
        ControlId id;
        ControlKind kind;
    };
    // The focus order of the window: Exit first, then Read file, Select file and the log.
    const Expected order[kControlCount] = {
        {kBtnByeBye, ControlKind::Button},
        {kBtnReadFile, ControlKind::Button},
        {kBtnSelectFile, ControlKind::Button},
        {kLstTest, ControlKind::ListBox},
        {kChkByPassErrors, ControlKind::CheckBox},
        {kChkUnicode, ControlKind::CheckBox},
        {kChkRedo, ControlKind::CheckBox},
        {kBtnFreeBuffer, ControlKind::Button},
        {kBtnUpdateMemoryStats, ControlKind::Button},
        {kCmbBufferSize, ControlKind::ComboBox},
        {kLblAvailablePhysicalMemory, ControlKind::MemoryLabel},
        {kLblTotalPhysicalMemory, ControlKind::MemoryLabel},
        {kLblBufferSize, ControlKind::Label},
    };
    const auto& controls = ControlsInTabOrder();
    ASSERT_EQ(controls.size(), 13u);
    for (int i = 0; i < kControlCount; ++i) {
        SCOPED_TRACE(::testing::Message() << "position " << i);
        EXPECT_EQ(controls[i].id, order[i].id);
        EXPECT_EQ(controls[i].kind, order[i].kind);
    }
}

TEST(LayoutControls, IdsAreUniqueAndClearOfOkAndCancel) {
    std::set<int> seen;
    for (const ControlPlace& c : ControlsInTabOrder()) {
        SCOPED_TRACE(::testing::Message() << "control " << c.id);
        EXPECT_NE(static_cast<int>(c.id), 1); // IDOK, fired by Enter
        EXPECT_NE(static_cast<int>(c.id), 2); // IDCANCEL, fired by Esc
        EXPECT_GT(static_cast<int>(c.id), 0);
        EXPECT_TRUE(seen.insert(c.id).second) << "ID used twice";
    }
}

TEST(LayoutControls, EveryControlLiesInsideTheClientArea) {
    for (const ControlPlace& c : ControlsInTabOrder()) {
        SCOPED_TRACE(::testing::Message() << "control " << c.id);
        EXPECT_GE(c.left, 0);
        EXPECT_GE(c.top, 0);
        EXPECT_GT(c.width, 0);
        EXPECT_GT(c.height, 0);
        EXPECT_LE(c.left + c.width, kClientWidthTwips);
        EXPECT_LE(c.top + c.height, kClientHeightTwips);
    }
}
} // namespace
} // namespace corvale
