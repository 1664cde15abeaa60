// Where the controls of the main window sit, in twips, and how twips become pixels.
#pragma once

#include <array>

namespace corvale {

// Control IDs stay clear of IDOK and IDCANCEL, which Enter and Esc fire through the
// dialog manager.
enum ControlId : int {
    kLstTest = 101,
    kLblBufferSize,
    kCmbBufferSize,
    kBtnFreeBuffer,
    kChkUnicode,
    kChkByPassErrors,
    kLblTotalPhysicalMemory,
    kLblAvailablePhysicalMemory,
    kBtnSelectFile,
    kBtnUpdateMemoryStats,
    kChkRedo,
    kBtnByeBye,
    kBtnReadFile,
};

enum class ControlKind { ListBox, Label, MemoryLabel, ComboBox, Button, CheckBox };

struct ControlPlace {
    ControlId id;
    ControlKind kind;
    int left, top, width, height; // twips
};

constexpr int kClientWidthTwips = 8205;
constexpr int kClientHeightTwips = 4845;
constexpr int kControlCount = 13;

// The combo box is created with the height of its edit part plus its drop-down list.
constexpr int kComboListTwips = 2400;

// The thirteen controls in tab order (the order they are created in).
const std::array<ControlPlace, kControlCount>& ControlsInTabOrder();
// The place of one control.
const ControlPlace& PlaceOf(ControlId id);

// twips x dpi / 1440, rounded to the nearest pixel.
int TwipsToPixels(int twips, int dpi);

// The horizontal extent of the log: its width in pixels plus 5000, rounded.
int LogHorizontalExtent(int widthTwips, int dpi);

} // namespace corvale
