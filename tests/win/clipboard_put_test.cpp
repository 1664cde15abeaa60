#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "win/clipboard_put.h"

namespace corvale {
namespace {

// A clipboard that records the calls made on it, and fails the one it is told to with a code
// of its own. What it holds: what an earlier owner left, until it is emptied, then the text.
struct RecordingClipboard {
    std::string failing;           // the step that fails; empty: none
    size_t failingItem = SIZE_MAX; // the item Give refuses
    std::vector<std::string> calls;
    std::wstring memory;
    bool opened = false;
    bool memoryFreed = false;
    std::wstring holds = L"an earlier owner's content";

    static constexpr uint32_t kCode = 1234;

    bool Step(const char* name) {
        calls.push_back(name);
        return failing != name;
    }
    wchar_t* Allocate(size_t characters) {
        if (!Step("allocate"))
            return nullptr;
        memory.assign(characters, L'?');
        return &memory[0];
    }
    void Unlock() { Step("unlock"); }
    bool Open() { return opened = Step("open"); }
    bool Empty() {
        if (!Step("empty"))
            return false;
        holds.clear();
        return true;
    }
    bool Give(size_t item) {
        if (!Step("give") || item == failingItem)
            return false;
        holds = item == 0 ? memory.c_str() : holds + L"+" + std::to_wstring(item);
        return true;
    }
    void Close() {
        Step("close");
        opened = false;
    }
    uint32_t Error() const { return kCode; }
};

struct PutCase {
    const char* name;
    const char* failing; // the call or the fill that fails
    bool done;
    bool noRoom;
    bool emptied;
    bool clipboardKept; // the earlier content is still there
    std::vector<std::string> calls;
};

void PrintTo(const PutCase& c, std::ostream* out) {
    *out << c.name;
}

class PutOnClipboardTest : public ::testing::TestWithParam<PutCase> {};

// The faults a user would meet: an earlier program's content left beside the text (no
// Empty), a clipboard emptied before the text could be had (Open before the memory or the
// fill), a failure that claims the clipboard kept what it had lost, or a clipboard left open
// so that no other program can use it.
TEST_P(PutOnClipboardTest, TouchesTheClipboardOnlyOnceTheTextIsWholeAndSaysWhatItLost) {
    const PutCase& c = GetParam();
    RecordingClipboard clipboard;
    clipboard.failing = c.failing;
    const std::wstring text = L"Read 3. 4,096 bytes";
    const ClipboardPut put = PutOnClipboard(clipboard, text.size(), [&](wchar_t* out, size_t n) {
        clipboard.calls.push_back("fill");
        if (clipboard.failing == std::string("fill") || n < text.size() + 1)
            return false;
        text.copy(out, text.size());
        out[text.size()] = L'\0';
        return true;
    });

    EXPECT_EQ(clipboard.calls, c.calls);
    EXPECT_EQ(put.done, c.done);
    EXPECT_EQ(put.noRoom, c.noRoom);
    EXPECT_EQ(put.emptied, c.emptied);
    const std::wstring holds = c.done            ? text
                               : c.clipboardKept ? L"an earlier owner's content"
                                                 : L"";
    EXPECT_EQ(clipboard.holds, holds) << "the clipboard holds other than it should";
    // A failed call is reported with its code; a fill that failed has none.
    EXPECT_EQ(put.error,
              c.done || c.failing == std::string("fill") ? 0u : RecordingClipboard::kCode);
    EXPECT_FALSE(clipboard.opened) << "the clipboard was left open";
}

const PutCase kPutCases[] = {
    {"AllGoesWell",
     "",
     true,
     false,
     false,
     false,
     {"allocate", "fill", "unlock", "open", "empty", "give", "close"}},
    {"NoMemory", "allocate", false, true, false, true, {"allocate"}},
    {"TextCannotBeWritten", "fill", false, true, false, true, {"allocate", "fill", "unlock"}},
    {"ClipboardHeldByAnotherProgram",
     "open",
     false,
     false,
     false,
     true,
     {"allocate", "fill", "unlock", "open"}},
    {"ClipboardCannotBeEmptied",
     "empty",
     false,
     false,
     false,
     true,
     {"allocate", "fill", "unlock", "open", "empty", "close"}},
    {"TextRefusedOnceEmptied",
     "give",
     false,
     false,
     true,
     false,
     {"allocate", "fill", "unlock", "open", "empty", "give", "close"}},
};

INSTANTIATE_TEST_SUITE_P(Clipboard, PutOnClipboardTest, ::testing::ValuesIn(kPutCases),
                         [](const ::testing::TestParamInfo<PutCase>& info) {
                             return std::string(info.param.name);
                         });

// Several formats of one thing go in one opening, and one refused after the clipboard was
// emptied is said to have lost what it held, and leaves the clipboard closed.
TEST(HandOver, EveryItemInOneOpening) {
    struct Case {
        size_t failingItem;
        bool done;
        std::vector<std::string> calls;
        std::wstring holds;
    };
    const Case cases[] = {
        {SIZE_MAX, true, {"open", "empty", "give", "give", "give", "close"}, L"text+1+2"},
        {0, false, {"open", "empty", "give", "close"}, L""},
        {2, false, {"open", "empty", "give", "give", "give", "close"}, L"text+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.failingItem << " refused");
        RecordingClipboard clipboard;
        clipboard.memory = L"text";
        clipboard.failingItem = c.failingItem;
        const ClipboardPut put = HandOver(clipboard, 3);
        EXPECT_EQ(clipboard.calls, c.calls);
        EXPECT_EQ(put.done, c.done);
        EXPECT_EQ(put.emptied, !c.done);
        EXPECT_EQ(clipboard.holds, c.holds);
        EXPECT_FALSE(clipboard.opened) << "the clipboard was left open";
    }
}

} // namespace
} // namespace corvale
