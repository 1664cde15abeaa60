#include "compare/compare_picture.h"

#include <algorithm>
#include <cmath>

#include "text/char_table.h"
#include "text/number_format.h"
#include "win/handles.h"

namespace corvale {

std::wstring LocaleCompareNumbers::Rate(double rate) {
    return FormatByPattern(rate, mTexts.fmtRate);
}

std::wstring LocaleCompareNumbers::Count(uint64_t value) {
    return FormatByPattern(value, mTexts.fmtCount);
}

void ComparePicture::Show(const Comparison& comparison) {
    LocaleCompareNumbers numbers(mTexts);
    const std::wstring separator = LocaleDecimalSeparator();
    mFiles.clear();
    for (const FileRows& file : comparison.files) {
        FileTexts texts;
        texts.heading = FileHeading(file, mTexts, numbers);
        for (const SizeRow& row : file.rows) {
            texts.cells.push_back(RowCells(row, mTexts, numbers, separator));
            texts.rates.push_back({row.median, row.slowest, row.fastest});
        }
        texts.notes = FileNotes(file, mTexts, numbers);
        mFiles.push_back(std::move(texts));
    }
    mLeftOut = LeftOutLines(comparison, mTexts, numbers);
    mScale = ScaleFor(comparison.highestRate);
    mTicks.clear();
    const auto steps = static_cast<int>(std::floor(mScale.top / mScale.step + 0.5));
    for (int k = 0; k <= steps; ++k) {
        const double value = k * mScale.step;
        mTicks.push_back(mScale.step >= 1 ? numbers.Count(static_cast<uint64_t>(value))
                                          : numbers.Rate(value));
    }
}

// What the font and the DPI make of the picture's parts.
struct ComparePicture::Measures {
    int line = 0;  // a line of text
    int space = 0; // between columns, and the margin
    int thin = 1;  // the spread's line
    std::array<int, 6> columns{};
    int cellsWidth = 0;  // the columns and the spaces after them
    int headsHeight = 0; // the column heads, each wrapped to its column
    int tickWidth = 0;   // the widest label of the scale
};

namespace {

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The widest word of a text: a column head may wrap between its words, not inside one.
int WidestWord(HDC dc, const std::wstring& text) {
    const wchar_t blank = CharText()(' ')[0];
    int widest = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(blank, start);
        if (end == std::wstring::npos)
            end = text.size();
        widest = std::max(widest, TextWidth(dc, text.substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

// The height of text wrapped to width, drawn in its column when draw is set: from its right
// edge when rightAligned.
int HeadText(HDC dc, const std::wstring& text, int x, int y, int width, bool rightAligned,
             bool draw) {
    RECT area{x, y, x + std::max(width, 1), y};
    const UINT format = DT_WORDBREAK | DT_NOPREFIX | (rightAligned ? DT_RIGHT : DT_LEFT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_CALCRECT);
    const int height = area.bottom - area.top;
    if (draw) {
        area = {x, y, x + std::max(width, 1), y + height};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
    }
    return height;
}

// The height of text wrapped to width, drawn at (x, y) when draw is set.
int WrappedText(HDC dc, const std::wstring& text, int x, int y, int width, bool draw) {
    RECT area{x, y, x + std::max(width, 1), y};
    const UINT format = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_CALCRECT);
    const int height = area.bottom - area.top;
    if (draw) {
        area.right = x + std::max(width, 1);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
    }
    return height;
}

void FillArea(HDC dc, int left, int top, int right, int bottom, int color) {
    const RECT area{left, top, right, bottom};
    FillRect(dc, &area, GetSysColorBrush(color));
}

} // namespace

ComparePicture::Measures ComparePicture::Measure(HDC dc) const {
    Measures m;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    m.line = metrics.tmHeight + metrics.tmExternalLeading;
    m.space = std::max<int>(metrics.tmAveCharWidth * 2, 1);
    m.thin = std::max(1, MulDiv(1, mDpi, 96));
    for (size_t c = 0; c < m.columns.size(); ++c)
        m.columns[c] = WidestWord(dc, mTexts.txtCompareColumns[c]);
    for (const FileTexts& file : mFiles) {
        for (const auto& cells : file.cells) {
            for (size_t c = 0; c < cells.size(); ++c)
                m.columns[c] = std::max(m.columns[c], TextWidth(dc, cells[c]));
        }
    }
    for (size_t c = 0; c < m.columns.size(); ++c) {
        m.cellsWidth += m.columns[c] + m.space;
        m.headsHeight = std::max(m.headsHeight, HeadText(dc, mTexts.txtCompareColumns[c], 0, 0,
                                                         m.columns[c], false, false));
    }
    for (const std::wstring& tick : mTicks)
        m.tickWidth = std::max(m.tickWidth, TextWidth(dc, tick));
    m.tickWidth = std::max(m.tickWidth, TextWidth(dc, mTexts.txtMegabytesPerSecond));
    return m;
}

int ComparePicture::MinWidth(HDC dc) const {
    const SelectedObject font(dc, mFont);
    const Measures m = Measure(dc);
    // Room for the bars: a label of the scale and a gap for each of its steps, and half a label
    // beyond the last, which is centred on the bars' end.
    const int steps = static_cast<int>(mTicks.size()) - 1;
    const int bars = steps * (m.tickWidth + m.space / 2) + m.tickWidth / 2;
    return m.space + m.cellsWidth + bars + m.space;
}

int ComparePicture::Draw(HDC dc, int width, bool draw) const {
    const SelectedObject font(dc, mFont);
    const Measures m = Measure(dc);
    if (draw) {
        FillArea(dc, 0, 0, width, Draw(dc, width, false), COLOR_WINDOW);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    const int left = m.space;
    const int textWidth = width - 2 * m.space;
    const int barsLeft = left + m.cellsWidth;
    const int barsWidth = std::max(width - m.space - m.tickWidth / 2 - barsLeft, 1);
    auto text = [&](const std::wstring& s, int x, int y) {
        if (draw)
            TextOutW(dc, x, y, s.c_str(), static_cast<int>(s.size()));
    };
    // The first and the last column from the left, the figures from the right.
    auto rightAligned = [&](size_t c) { return c > 0 && c + 1 < m.columns.size(); };
    auto cells = [&](const std::array<std::wstring, 6>& row, int y) {
        int x = left;
        for (size_t c = 0; c < row.size(); ++c) {
            text(row[c], rightAligned(c) ? x + m.columns[c] - TextWidth(dc, row[c]) : x, y);
            x += m.columns[c] + m.space;
        }
    };

    int y = m.space;
    for (const FileTexts& file : mFiles) {
        y += WrappedText(dc, file.heading, left, y, textWidth, draw);
        // The heads, each wrapped to its column and standing on the first row; the bars' unit
        // on the same line as their last lines.
        int x = left;
        for (size_t c = 0; c < m.columns.size(); ++c) {
            const std::wstring& head = mTexts.txtCompareColumns[c];
            const int height = HeadText(dc, head, x, 0, m.columns[c], rightAligned(c), false);
            HeadText(dc, head, x, y + m.headsHeight - height, m.columns[c], rightAligned(c), draw);
            x += m.columns[c] + m.space;
        }
        text(mTexts.txtMegabytesPerSecond, barsLeft, y + m.headsHeight - m.line);
        y += m.headsHeight;
        for (size_t r = 0; r < file.cells.size(); ++r) {
            cells(file.cells[r], y);
            if (draw) {
                const auto& rates = file.rates[r];
                const int bar = BarLength(rates[0], mScale, barsWidth);
                const int barTop = y + m.line / 5, barBottom = y + m.line - m.line / 5;
                FillArea(dc, barsLeft, barTop, barsLeft + bar, barBottom, COLOR_HIGHLIGHT);
                // The spread: a thin line from the slowest run to the fastest, with its ends.
                const int from = barsLeft + BarLength(rates[1], mScale, barsWidth);
                const int to = barsLeft + BarLength(rates[2], mScale, barsWidth);
                const int middle = y + m.line / 2;
                FillArea(dc, from, middle - m.thin / 2, to + m.thin, middle - m.thin / 2 + m.thin,
                         COLOR_WINDOWTEXT);
                FillArea(dc, from, barTop - m.thin, from + m.thin, barBottom + m.thin,
                         COLOR_WINDOWTEXT);
                FillArea(dc, to, barTop - m.thin, to + m.thin, barBottom + m.thin,
                         COLOR_WINDOWTEXT);
            }
            y += m.line;
        }
        // The scale below the bars: a line, and its labels centred on their marks.
        if (draw) {
            FillArea(dc, barsLeft, y, barsLeft + barsWidth + m.thin, y + m.thin, COLOR_WINDOWTEXT);
            for (size_t k = 0; k < mTicks.size(); ++k) {
                const int x =
                    barsLeft + BarLength(static_cast<double>(k) * mScale.step, mScale, barsWidth);
                FillArea(dc, x, y, x + m.thin, y + m.line / 4, COLOR_WINDOWTEXT);
                text(mTicks[k], x - TextWidth(dc, mTicks[k]) / 2, y + m.line / 4);
            }
        }
        y += m.line / 4 + m.line;
        for (const std::wstring& note : file.notes)
            y += WrappedText(dc, note, left, y, textWidth, draw);
        y += m.line / 2;
    }
    for (const std::wstring& line : mLeftOut)
        y += WrappedText(dc, line, left, y, textWidth, draw);
    return y + m.space;
}

} // namespace corvale
