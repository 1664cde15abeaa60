// The comparison as a picture: one drawing function for the window, the metafile and the
// bitmap a copy makes, with its sizes from its font and the DPI.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "compare/comparison.h"
#include "text/catalogue.h"

namespace corvale {

// The comparison's figures in the user's locale.
class LocaleCompareNumbers final : public CompareNumbers {
  public:
    explicit LocaleCompareNumbers(const Texts& t) : mTexts(t) {}
    std::wstring Rate(double rate) override;
    std::wstring Count(uint64_t value) override;

  private:
    const Texts& mTexts;
};

class ComparePicture {
  public:
    explicit ComparePicture(const Texts& t) : mTexts(t) {}

    // What it shows; its texts are composed here, once, not at each paint.
    void Show(const Comparison& comparison);
    // The font it writes with (the caller's) and the DPI its lines are drawn for.
    void UseFont(HFONT font, int dpi) {
        mFont = font;
        mDpi = dpi;
    }

    // Draws the picture width pixels wide at the top left of dc, or only measures it when
    // draw is false; the height it takes either way.
    int Draw(HDC dc, int width, bool draw = true) const;
    // The narrowest width at which no text is cut.
    int MinWidth(HDC dc) const;

  private:
    struct FileTexts {
        std::wstring heading;
        std::vector<std::array<std::wstring, 6>> cells;
        std::vector<std::array<double, 3>> rates; // median, slowest, fastest
        std::vector<std::wstring> notes;
    };
    struct Measures;
    Measures Measure(HDC dc) const;

    const Texts& mTexts;
    HFONT mFont = nullptr;
    int mDpi = 96;
    std::vector<FileTexts> mFiles;
    std::vector<std::wstring> mLeftOut;
    BarScale mScale;
    std::vector<std::wstring> mTicks; // the scale's labels, from 0 to its top
};

} // namespace corvale
