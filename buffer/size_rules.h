// What a typed buffer size means, and how a size is fitted to whole clusters.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "text/catalogue.h"

namespace corvale {

// The locale's numeric parser: the number a text reads as, or nothing when it is not numeric.
using NumericParser = std::function<std::optional<double>(const std::wstring&)>;

// The size in bytes that the box's text asks for, or nothing when the text is refused.
std::optional<int32_t> ParseBufferSize(const std::wstring& text, const Texts& t,
                                       const NumericParser& parse);

// The buffer size for a requested size on a drive: the request rounded up to whole clusters,
// at least one cluster. Raises fault 6 when the product overflows and fault 11 for a cluster
// of zero bytes.
int32_t FitToCluster(uint32_t bytesPerSector, uint32_t sectorsPerCluster, int32_t requested);

// The message for a refused size: the rules, the default size (already formatted) and the
// exit button's caption as the user reads it.
std::wstring ComposeBadSizeMessage(const Texts& t, const std::wstring& defaultSizeText,
                                   const std::wstring& exitCaption);

// The message when the drive of a path cannot be queried: the letter is the path's first
// character.
std::wstring DriveRefusalMessage(const Texts& t, const std::wstring& letter);

} // namespace corvale
