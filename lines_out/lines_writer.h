// Lines as text outside the window: every line in order, each ended by CR LF, composed one
// line at a time so that no text of them all is ever held, however many lines there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "lines_out/line_source.h"
#include "text/catalogue.h"

namespace corvale {

// Where the bytes of saved lines go, a piece at a time; false when a piece could not be
// taken, which ends the writing.
class ByteSink {
  public:
    virtual bool Write(const char* bytes, size_t size) = 0;

  protected:
    ~ByteSink() = default;
};

// Appends text as UTF-8. A surrogate without its partner, or a value no character has,
// becomes U+FFFD, so that every byte written is valid UTF-8.
void AppendUtf8(std::string& out, const std::wstring& text);

// Writes the byte-order mark, then every line as UTF-8 followed by txtLineBreak (CR LF), in
// pieces of about pieceSize bytes. False as soon as the sink refuses a piece.
bool WriteLinesUtf8(LineSource& lines, ByteSink& sink, const Texts& t,
                    size_t pieceSize = 64 * 1024);

// The characters of every line, each followed by txtLineBreak (LineSource::TextLength). Counting
// may stop once the count is past limit, so the answer is then above limit but not the whole
// length.
uint64_t LinesTextLength(LineSource& lines, uint64_t limit, const Texts& t);

// Writes every line followed by txtLineBreak, and a closing NUL, into out, which holds
// capacity characters. False, with out holding the empty text, when they do not all fit:
// never a part of the lines.
bool WriteLinesText(LineSource& lines, wchar_t* out, size_t capacity, const Texts& t);

} // namespace corvale
