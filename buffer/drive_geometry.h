// What the drive that holds a file says of its sectors and clusters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "text/catalogue.h"

namespace corvale {

struct DriveGeometry {
    uint32_t bytesPerSector = 0;
    uint32_t sectorsPerCluster = 0;
};

// Asks the drive named by its letter; nothing when the letter is the ignored character or
// the drive cannot be queried (DriveRefusalMessage says which).
std::optional<DriveGeometry> QueryDriveGeometry(const std::wstring& letter, const Texts& t);

} // namespace corvale
