#include "tests/e2e/steps.h"

#include "tests/e2e/expected_texts.h"

namespace corvale::testing {

bool SetOption(const Program& program, ControlId id, bool checked) {
    if (program.Checked(id) != checked)
        program.Click(id);
    return WaitUntil([&] { return program.Checked(id) == checked; }, 5000);
}

::testing::AssertionResult TypeSize(const Program& program, const std::wstring& text) {
    if (!program.FocusIs(kCmbBufferSize)) {
        // This button's command puts the focus into the box.
        program.Click(kBtnUpdateMemoryStats);
        if (!WaitUntil([&] { return program.FocusIs(kCmbBufferSize); }, 5000))
            return ::testing::AssertionFailure() << "the size box did not get the focus";
    }
    program.SetSizeText(text);
    program.PressKey(VK_TAB);
    if (!WaitUntil([&] { return !program.FocusIs(kCmbBufferSize); }, 5000))
        return ::testing::AssertionFailure() << "Tab did not move the focus";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AcceptSize(const Program& program, const std::wstring& text,
                                      uint64_t shownBytes) {
    ::testing::AssertionResult typed = TypeSize(program, text);
    if (!typed)
        return typed;
    if (!program.WaitIdle())
        return ::testing::AssertionFailure() << "the program does not answer";
    if (HWND dialog = program.WaitForDialog(0))
        return ::testing::AssertionFailure()
               << "a message appeared: " << ::testing::PrintToString(Program::DialogText(dialog));
    const std::wstring shown = program.Text(kCmbBufferSize);
    if (shown != expected::Grouped(shownBytes))
        return ::testing::AssertionFailure() << "the box shows " << ::testing::PrintToString(shown);
    return ::testing::AssertionSuccess();
}

} // namespace corvale::testing
