#include "tests/e2e/steps.h"

#include "tests/e2e/devices.h"
#include "tests/e2e/expected_texts.h"

namespace corvale::testing {

::testing::AssertionResult WaitForRunEnd(const Program& program, int linesBefore, DWORD timeoutMs) {
    std::wstring unreadable;
    HWND dialog = nullptr;
    const bool ended = WaitUntil(
        [&] {
            if (RunEnded(program, linesBefore))
                return true;
            unreadable = UnreadableRunLine(program, linesBefore);
            if (!unreadable.empty())
                return true;
            // A message that came after the run's end (a close refused once it ended) is
            // shown once the elapsed line is in the list: the end is looked at again.
            dialog = program.WaitForDialog(0);
            return dialog != nullptr && !RunEnded(program, linesBefore);
        },
        timeoutMs);
    if (!unreadable.empty())
        return ::testing::AssertionFailure()
               << "a line no run writes: " << ::testing::PrintToString(unreadable);
    if (dialog && !RunEnded(program, linesBefore))
        return ::testing::AssertionFailure()
               << "a message: " << ::testing::PrintToString(Program::DialogText(dialog));
    if (!ended)
        return ::testing::AssertionFailure() << "no elapsed-time line";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RunEndsWithoutMessage(const Program& program, int linesBefore,
                                                 DWORD timeoutMs) {
    const ::testing::AssertionResult ended = WaitForRunEnd(program, linesBefore, timeoutMs);
    if (!ended)
        return ended;
    HWND dialog = program.WaitForDialog(0);
    if (dialog)
        return ::testing::AssertionFailure()
               << "a message: " << ::testing::PrintToString(Program::DialogText(dialog));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ReadThrough(Program& program, const std::wstring& path,
                                       DWORD timeoutMs) {
    const int before = LogCount(program);
    if (program.Checked(kChkRedo)) {
        program.Click(kBtnSelectFile);
        if (!WaitUntil([&] { return program.Enabled(kBtnReadFile); }, 10000))
            return ::testing::AssertionFailure() << "redo did not open the file again";
    } else if (!OpenThroughDialog(program, path)) {
        return ::testing::AssertionFailure() << "the file did not open";
    }
    program.Click(kBtnReadFile);
    return RunEndsWithoutMessage(program, before, timeoutMs);
}

std::string Utf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n,
                            nullptr, nullptr);
    return out;
}

RECT ItemRect(HWND list, int index) {
    RECT r{};
    SendTo(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

LPARAM ItemMiddle(HWND list, int index) {
    const RECT r = ItemRect(list, index);
    return MAKELPARAM(10, (r.top + r.bottom) / 2);
}

::testing::AssertionResult ClickLine(const Program& program, int index) {
    HWND list = program.Control(kLstTest);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemMiddle(list, index));
    PostMessageW(list, WM_LBUTTONUP, 0, ItemMiddle(list, index));
    if (!WaitUntil([&] { return program.FocusIs(kLstTest); }, 5000))
        return ::testing::AssertionFailure() << "the list did not take the focus";
    if (!WaitUntil([&] { return SendTo(list, LB_GETCURSEL) == index; }, 5000))
        return ::testing::AssertionFailure() << "line " << index << " was not selected";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ClickLineWithMouse(const Program& program, int index) {
    HWND list = program.Control(kLstTest);
    const RECT r = ItemRect(list, index);
    POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &at);
    devices::ClickAt(at);
    if (!WaitUntil([&] { return SendTo(list, LB_GETCURSEL) == index; }, 5000))
        return ::testing::AssertionFailure() << "line " << index << " was not selected";
    if (!program.FocusIs(kLstTest))
        return ::testing::AssertionFailure() << "the list did not take the focus";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ChooseFromMenu(const Program& program, HWND menu, wchar_t key) {
    PostMessageW(menu, WM_CHAR, key, 1);
    if (!WaitUntil([&] { return program.WaitForMenu(0) == nullptr; }, 5000))
        return ::testing::AssertionFailure() << "the menu stayed open";
    return ::testing::AssertionSuccess();
}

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
               << "a dialog is left: " << ::testing::PrintToString(Program::WindowTextOf(dialog))
               << ", " << ::testing::PrintToString(Program::DialogText(dialog));
    return ::testing::AssertionSuccess();
}

const ExitAskedCase kExitAskedCases[2] = {
    {"EndOfTheSession",
     [](const Program& p) {
         SendTo(p.Main(), WM_QUERYENDSESSION);
         SendTo(p.Main(), WM_ENDSESSION, TRUE);
     }},
    {"ExitClicked", [](const Program& p) { p.Click(kBtnByeBye); }},
};

::testing::AssertionResult EndsWithoutAMessage(const Program& program) {
    HWND box = nullptr;
    WaitUntil([&] { return !program.Running() || (box = program.WaitForDialog(0)) != nullptr; });
    if (box)
        return ::testing::AssertionFailure()
               << "a message showed: " << ::testing::PrintToString(Program::DialogText(box));
    if (!program.WaitForExit(5000))
        return ::testing::AssertionFailure() << "the program still runs";
    DWORD code = 1;
    if (!GetExitCodeProcess(program.Process(), &code) || code != 0)
        return ::testing::AssertionFailure() << "exit code " << code;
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

void ClusterProgramTest::SetUp() {
    mCluster = ClusterSizeOf(mFolder.Path());
    ASSERT_GT(mCluster, 0u);
    mProgram = std::make_unique<Program>();
    ASSERT_TRUE(mProgram->Started());
    ASSERT_TRUE(AcceptSize(P(), std::to_wstring(mCluster), mCluster));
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

namespace {

struct OwnedSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwned(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<OwnedSearch*>(param);
    if (GetWindow(window, GW_OWNER) == search->owner && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

void TypeIntoDialog(HWND dialog, const std::wstring& path) {
    SendTo(GetDlgItem(dialog, 1148), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

HWND WaitForReplacePrompt(HWND dialog) {
    OwnedSearch search{dialog, nullptr};
    WaitUntil(
        [&] {
            search.found = nullptr;
            EnumWindows(FindOwned, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        10000);
    return search.found;
}

::testing::AssertionResult SaveOver(HWND dialog, const std::wstring& path) {
    TypeIntoDialog(dialog, path);
    HWND prompt = WaitForReplacePrompt(dialog);
    if (!prompt)
        return ::testing::AssertionFailure() << "no question before the file is replaced";
    Program::Answer(prompt, IDYES);
    if (!WaitUntil([&] { return !IsWindow(dialog); }, 10000))
        return ::testing::AssertionFailure() << "the save dialog stayed";
    return ::testing::AssertionSuccess();
}

std::vector<std::wstring> Split(const std::wstring& text, const std::wstring& separator) {
    std::vector<std::wstring> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::wstring::npos;
         start = at + separator.size())
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

} // namespace corvale::testing
