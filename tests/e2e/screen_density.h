// The screen density of the programs a test starts: set in the prefix's registry before they
// start, and put back as it was when the test lets it go.
#pragma once

#include <windows.h>

namespace corvale::testing {

// Sets the screen density that programs started from now on use, and puts the old value back.
class ScreenDensity {
  public:
    explicit ScreenDensity(DWORD dpi) {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &mKey,
                            nullptr) != ERROR_SUCCESS) {
            mKey = nullptr;
            return;
        }
        DWORD size = sizeof mOld;
        DWORD type = 0;
        mHadValue = RegQueryValueExW(mKey, L"LogPixels", nullptr, &type,
                                     reinterpret_cast<BYTE*>(&mOld), &size) == ERROR_SUCCESS &&
                    type == REG_DWORD;
        RegSetValueExW(mKey, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof dpi);
    }
    ~ScreenDensity() {
        if (!mKey)
            return;
        if (mHadValue)
            RegSetValueExW(mKey, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&mOld),
                           sizeof mOld);
        else
            RegDeleteValueW(mKey, L"LogPixels");
        RegCloseKey(mKey);
    }
    ScreenDensity(const ScreenDensity&) = delete;
    ScreenDensity& operator=(const ScreenDensity&) = delete;

  private:
    HKEY mKey = nullptr;
    DWORD mOld = 0;
    bool mHadValue = false;
};

} // namespace corvale::testing
