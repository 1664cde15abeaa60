#include <gtest/gtest.h>

#include <windows.h>

#include <utility>

#include "win/handles.h"

namespace corvale {
namespace {

TEST(ScopeExit, RunsOnceWhenItGoesAndNeverOnceReleased) {
    int runs = 0;
    {
        auto guard = ScopeExit([&runs] { ++runs; });
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(runs, 1);
    {
        auto guard = ScopeExit([&runs] { ++runs; });
        guard.release();
    }
    EXPECT_EQ(runs, 1);
}

// Moved, only the new owner runs the function, and only when it goes.
TEST(ScopeExit, AMovedGuardRunsOnceFromItsNewOwner) {
    int runs = 0;
    {
        auto first = ScopeExit([&runs] { ++runs; });
        {
            auto second = std::move(first);
            EXPECT_EQ(runs, 0);
        }
        EXPECT_EQ(runs, 1);
    }
    EXPECT_EQ(runs, 1);
}

TEST(ScopeExit, RunsWhenAnExceptionLeavesTheScope) {
    int runs = 0;
    try {
        auto guard = ScopeExit([&runs] { ++runs; });
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(runs, 1);
}

// A memory DC with a font of its own, so that the object a scope replaced is known.
class FontDc : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(mDc, nullptr);
        ASSERT_NE(mFirst.get(), nullptr);
        ASSERT_NE(mSecond.get(), nullptr);
        mStart = SelectObject(mDc, mFirst.get());
        ASSERT_NE(mStart, nullptr);
    }
    void TearDown() override {
        SelectObject(mDc, mStart);
        DeleteDC(mDc);
    }
    HGDIOBJ Font() const { return GetCurrentObject(mDc, OBJ_FONT); }

    static UniqueGdi MakeFont(LONG height) {
        LOGFONTW font{};
        font.lfHeight = height;
        return UniqueGdi(CreateFontIndirectW(&font));
    }

    HDC mDc = CreateCompatibleDC(nullptr);
    UniqueGdi mFirst = MakeFont(12);
    UniqueGdi mSecond = MakeFont(20);
    HGDIOBJ mStart = nullptr;
};

TEST_F(FontDc, TheReplacedObjectComesBackWhenTheOwnerGoes) {
    {
        const SelectedObject selected(mDc, mSecond.get());
        EXPECT_EQ(Font(), mSecond.get());
    }
    EXPECT_EQ(Font(), mFirst.get());
}

TEST_F(FontDc, ANullObjectLeavesTheDcAsItWas) {
    {
        const SelectedObject selected(mDc, nullptr);
        EXPECT_EQ(Font(), mFirst.get());
    }
    EXPECT_EQ(Font(), mFirst.get());
}

// Scopes inside scopes unwind to the object each one found.
TEST_F(FontDc, NestedOwnersEachRestoreWhatTheyFound) {
    {
        const SelectedObject outer(mDc, mSecond.get());
        {
            const SelectedObject inner(mDc, mFirst.get());
            EXPECT_EQ(Font(), mFirst.get());
        }
        EXPECT_EQ(Font(), mSecond.get());
    }
    EXPECT_EQ(Font(), mFirst.get());
}

} // namespace
} // namespace corvale
