#include "app/layout.h"

#include <cmath>

namespace corvale {

const std::array<ControlPlace, kControlCount>& ControlsInTabOrder() {
    static const std::array<ControlPlace, kControlCount> controls = {{
        {kBtnByeBye, ControlKind::Button, 5760, 4200, 1095, 495},
        {kBtnReadFile, ControlKind::Button, 6960, 4200, 1095, 495},
        {kBtnSelectFile, ControlKind::Button, 4320, 3840, 1095, 495},
        {kLstTest, ControlKind::ListBox, 135, 120, 7935, 2595},
        {kChkByPassErrors, ControlKind::CheckBox, 5685, 3240, 2295, 375},
        {kChkUnicode, ControlKind::CheckBox, 5685, 2880, 2295, 375},
        {kChkRedo, ControlKind::CheckBox, 4320, 4320, 1095, 375},
        {kBtnFreeBuffer, ControlKind::Button, 3960, 3000, 1095, 375},
        {kBtnUpdateMemoryStats, ControlKind::Button, 953, 4200, 2295, 375},
        {kCmbBufferSize, ControlKind::ComboBox, 1620, 3000, 2175, 315},
        {kLblAvailablePhysicalMemory, ControlKind::MemoryLabel, 135, 3840, 3930, 255},
        {kLblTotalPhysicalMemory, ControlKind::MemoryLabel, 135, 3480, 3930, 255},
        {kLblBufferSize, ControlKind::Label, 135, 3060, 1455, 255},
    }};
    return controls;
}

const ControlPlace& PlaceOf(ControlId id) {
    for (const ControlPlace& place : ControlsInTabOrder())
        if (place.id == id)
            return place;
    return ControlsInTabOrder()[0]; // every id has a place: unreachable
}

int TwipsToPixels(int twips, int dpi) {
    return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / 1440.0));
}

int LogHorizontalExtent(int widthTwips, int dpi) {
    return static_cast<int>(std::lround(static_cast<double>(widthTwips) * dpi / 1440.0 + 5000.0));
}
} // namespace corvale
