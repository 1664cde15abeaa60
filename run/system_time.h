// The machine's own clocks.
#pragma once

#include <cstdint>

#include "run/clock.h"

namespace corvale {

class SystemTime final : public TimeSource {
  public:
    int64_t Counter() override;
    uint32_t Ticks() override;
    // The performance counter's counts per second; 0 when the machine has none.
    static int64_t CounterFrequency();
};

} // namespace corvale
