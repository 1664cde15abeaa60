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

namespace {

constexpr int kFileNameBox = 1148; // the open dialog's file-name box

} // namespace

bool IsOpenDialog(HWND dialog) {
    return dialog && GetDlgItem(dialog, kFileNameBox) != nullptr;
}

HWND PressSelectFile(const Program& program) {
    program.Click(kBtnSelectFile);
    HWND dialog = program.WaitForDialog();
    return IsOpenDialog(dialog) ? dialog : nullptr;
}

HWND WaitForOpenOrDialog(const Program& program) {
    HWND dialog = nullptr;
    WaitUntil([&] {
        dialog = program.WaitForDialog(0);
        return dialog != nullptr || program.Enabled(kBtnReadFile);
    });
    return dialog;
}

::testing::AssertionResult CommandEndedWithoutDialog(const Program& program) {
    if (!program.WaitIdle())
        return ::testing::AssertionFailure() << "the program does not answer";
    if (HWND dialog = program.WaitForDialog(0))
        return ::testing::AssertionFailure()
               << "a dialog is left: " << ::testing::PrintToString(Program::WindowTextOf(dialog));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsRetryCancelBox(HWND box, const std::wstring& prompt) {
    if (!box)
        return ::testing::AssertionFailure() << "no message box";
    if (IsOpenDialog(box))
        return ::testing::AssertionFailure() << "the open dialog instead of a message box";
    const std::wstring title = Program::WindowTextOf(box);
    if (title != expected::kCaption)
        return ::testing::AssertionFailure() << "title " << ::testing::PrintToString(title);
    if (!Program::HasButton(box, IDRETRY) || !Program::HasButton(box, IDCANCEL) ||
        Program::HasButton(box, IDOK))
        return ::testing::AssertionFailure() << "not a Retry/Cancel box";
    const std::wstring text = Program::DialogText(box);
    if (text != prompt)
        return ::testing::AssertionFailure() << "text " << ::testing::PrintToString(text)
                                             << "\n  expected " << ::testing::PrintToString(prompt);
    return ::testing::AssertionSuccess();
}

} // namespace corvale::testing
