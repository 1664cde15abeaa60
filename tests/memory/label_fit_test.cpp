#include <gtest/gtest.h>

#include <functional>

#include "memory/label_fit.h"

namespace corvale {
namespace {

TEST(LabelFit, LargestHeightThatFitsNeverBelowTheMinimum) {
    // Text widths at a height: in step with it, with rounding steps, and one that grows
    // slower than the height at large sizes.
    const std::function<int(int)> linear = [](int h) { return h * 23; };
    const std::function<int(int)> stepped = [](int h) { return (h / 2) * 50 + 7; };
    const std::function<int(int)> flattening = [](int h) {
        return h <= 12 ? h * 24 : 288 + (h - 12) * 5;
    };
    struct Case {
        const char* name;
        int height, minimum, available;
        const std::function<int(int)>* widthAt;
        int fitted;
    };
    const Case cases[] = {
        {"fits as it is", 11, 8, 253, &linear, 11},
        {"one pixel too narrow", 11, 8, 252, &linear, 10},
        {"shrinks to the largest that fits", 16, 8, 260, &linear, 11},
        {"stops at the minimum", 11, 8, 100, &linear, 8},
        {"the minimum is the height", 8, 8, 10, &linear, 8},
        {"rounding steps: a first guess too small is raised", 16, 6, 260, &stepped, 11},
        {"slower growth: a first guess too large is lowered", 20, 6, 300, &flattening, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int fitted = FitTextHeight(c.height, c.minimum, c.available, *c.widthAt);
        EXPECT_EQ(fitted, c.fitted);
    }
}

// The labels' figures read on whatever face colour the user's scheme gives them.
TEST(LabelFit, TextColourThatReadsOnTheBackground) {
    struct Case {
        const char* what;
        unsigned red, green, blue;
        LabelInk ink;
    };
    const Case cases[] = {
        {"white", 255, 255, 255, LabelInk::Black},
        {"the classic button face", 212, 208, 200, LabelInk::Black},
        {"black", 0, 0, 0, LabelInk::White},
        {"pure blue is dark", 0, 0, 255, LabelInk::White},
        {"pure green is light", 0, 255, 0, LabelInk::Black},
        {"pure red is dark", 255, 0, 0, LabelInk::White},
        {"grey at the middle", 128, 128, 128, LabelInk::Black},
        {"grey just under it", 127, 127, 127, LabelInk::White},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadableInk(c.red, c.green, c.blue), c.ink);
    }
}

} // namespace
} // namespace corvale
