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

ClusterRun::ClusterRun(uint64_t size)
    : cluster(ClusterSizeOf(folder.Path())), file(folder, L"long.bin", size) {}

::testing::AssertionResult ClusterRun::Ready() {
    if (cluster == 0)
        return ::testing::AssertionFailure() << "the drive's cluster size is unknown";
    if (file.Path().empty())
        return ::testing::AssertionFailure() << "the sparse file cannot be made";
    if (!program.Started())
        return ::testing::AssertionFailure() << "the program did not start";
    return AcceptSize(program, std::to_wstring(cluster), cluster);
}

} // namespace corvale::testing
