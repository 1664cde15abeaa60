// The machine's own clocks.
#pragma once

#include <cstdint>

#include "run/clock.h"

namespace corvale {

class SystemTime final : public TimeSource {
  public:
    int64_t Counter() override;
    uint32_t Ticks() override;
    int64_t CounterFrequency() override;
};

} // namespace corvale
