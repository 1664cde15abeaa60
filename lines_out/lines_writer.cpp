/*
 * Turns a LineSource into UTF-8 bytes, passed to a ByteSink in pieces, or into wide characters in
 * a buffer of fixed capacity. Both writers take the count once, then use each line's text before
 * asking for the next, which ends its validity. A caller filling a buffer can size it with
 * LinesTextLength, plus one character for the closing NUL.
 */
#include "lines_out/lines_writer.h"

#include "text/utf16.h"

namespace corvale {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

void AppendCodePoint(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

void AppendUtf8(std::string& out, const std::wstring& text) {
    // wchar_t holds UTF-16 units on Windows and whole code points elsewhere: both are read here.
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t unit = static_cast<uint32_t>(text[i]);
        if (IsHighSurrogate(unit) && i + 1 < text.size() &&
            IsLowSurrogate(static_cast<uint32_t>(text[i + 1]))) {
            const uint32_t low = static_cast<uint32_t>(text[++i]);
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600, written as F0 9F 98 80.
            AppendCodePoint(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit) || unit > 0x10FFFF) {
            AppendCodePoint(out, kReplacement);
        } else {
            AppendCodePoint(out, unit);
        }
    }
}

bool WriteLinesUtf8(LineSource& lines, ByteSink& sink, const Texts& t, size_t pieceSize) {
    std::string lineEnd;
    AppendUtf8(lineEnd, t.txtLineBreak);
    std::string piece;
    // A piece is passed on only after a whole line, so it can outgrow pieceSize by that line; the
    // spare room spares most such growth a reallocation.
    piece.reserve(pieceSize + 4096);
    // The byte-order mark tells editors that the file is UTF-8, not the ANSI code page.
    piece += static_cast<char>(0xEF);
    piece += static_cast<char>(0xBB);
    piece += static_cast<char>(0xBF);
    const uint64_t count = lines.LineCount();
    for (uint64_t i = 0; i < count; ++i) {
        AppendUtf8(piece, lines.LineText(i));
        piece += lineEnd;
        if (piece.size() >= pieceSize) {
            if (!sink.Write(piece.data(), piece.size()))
                return false;
            piece.clear();
        }
    }
    // With no lines at all, the byte-order mark is still waiting here and is written alone.
    return piece.empty() || sink.Write(piece.data(), piece.size());
}

uint64_t LinesTextLength(LineSource& lines, uint64_t limit, const Texts& t) {
    return lines.TextLength(t.txtLineBreak.size(), limit);
}

bool WriteLinesText(LineSource& lines, wchar_t* out, size_t capacity, const Texts& t) {
    const std::wstring& lineEnd = t.txtLineBreak;
    if (capacity == 0)
        return false;
    size_t at = 0;
    const uint64_t count = lines.LineCount();
    for (uint64_t i = 0; i < count; ++i) {
        const std::wstring& line = lines.LineText(i);
        // The line, its line end and the closing NUL must fit.
        if (capacity - at < line.size() + lineEnd.size() + 1) {
            out[0] = L'\0';
            return false;
        }
        line.copy(out + at, line.size());
        at += line.size();
        lineEnd.copy(out + at, lineEnd.size());
        at += lineEnd.size();
    }
    out[at] = L'\0';
    return true;
}

} // namespace corvale
