#include <gtest/gtest.h>

#include <windows.h>

#include "win/pump.h"

namespace corvale {
namespace {

// Windows 2000's QS_ALLINPUT: every kind of queue event that system knows. It refuses the
// whole GetQueueStatus call for any other bit.
constexpr UINT kWindows2000Kinds = 0x00FF;

// The pump asks only what Windows 2000 answers, and still every kind a run's pause must
// let through.
TEST(PumpFlags, QueueKindsAreWindows2000sAndCoverWhatARunLetsThrough) {
    EXPECT_EQ(kPendingEventKinds & ~kWindows2000Kinds, 0u)
        << std::hex << "asks for 0x" << kPendingEventKinds;
    for (UINT kind :
         {QS_KEY, QS_MOUSEMOVE, QS_MOUSEBUTTON, QS_POSTMESSAGE, QS_TIMER, QS_PAINT, QS_SENDMESSAGE})
        EXPECT_EQ(kPendingEventKinds & kind, kind) << std::hex << "kind 0x" << kind;
}

// The call the program makes is answered: a posted message is seen waiting, and no longer
// once the pump has dispatched it.
TEST(PumpFlags, APostedMessageIsSeenWaitingUntilPumped) {
    MSG stale;
    while (PeekMessageW(&stale, nullptr, 0, 0, PM_REMOVE)) {
    }
    ASSERT_FALSE(EventsWaiting());
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP + 7, 0, 0));
    EXPECT_TRUE(EventsWaiting());
    EXPECT_TRUE(PumpPendingEvents(nullptr));
    EXPECT_FALSE(EventsWaiting());
}

} // namespace
} // namespace corvale
