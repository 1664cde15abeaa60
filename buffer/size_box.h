// The buffer size box: the size a move of the focus away from it checks, the check and what
// each outcome shows, and the program's own focus moves, which check nothing. What it shows,
// it shows through the window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "buffer/buffer_state.h"
#include "errors/fault.h"
#include "text/catalogue.h"

namespace corvale {

// Posted when the size box has lost the focus to another control of the window.
constexpr UINT kMsgCheckBufferSize = WM_APP + 1;

class SizeBox {
  public:
    // What the box needs of the window: its message boxes, its report of a fault, the size in
    // force shown wherever it shows, and the exit button's caption as the user reads it.
    class Window {
      public:
        virtual int ShowMessage(const std::wstring& prompt, const std::wstring& title,
                                UINT type) = 0;
        virtual void ReportRunTimeError(const RunTimeFault& fault) = 0;
        virtual void ShowBufferSize(int32_t size) = 0;
        virtual std::wstring ExitCaption() const = 0;

      protected:
        ~Window() = default;
    };

    SizeBox(Window& window, BufferState& buffer, const Texts& t)
        : mWindow(window), mBuffer(buffer), mTexts(t) {}
    SizeBox(const SizeBox&) = delete;
    SizeBox& operator=(const SizeBox&) = delete;

    // The window the box is a control of, and the box.
    void Attach(HWND owner, HWND box);

    // The size, grouped, as the box's text.
    void Show(int32_t size);
    // The box has lost the focus.
    void OnKillFocus();
    // The check a move of the focus asked for, once; Accepted when none waits. While a run
    // reads, none: the buffer is in use under it.
    SizeCheck RunPendingCheck(bool running);
    // A focus move of the program's own, which must not start a size check.
    void SetFocusQuietly(HWND target);

  private:
    SizeCheck Check();
    std::wstring Grouped(int32_t size) const;
    std::wstring Text() const;

    Window& mWindow;
    BufferState& mBuffer;
    const Texts& mTexts;
    HWND mOwner = nullptr;
    HWND mBox = nullptr;
    bool mCheckPending = false;
    int mOwnFocusMoves = 0; // focus moves of the program's own under way
};

} // namespace corvale
