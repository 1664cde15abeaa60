#include "log/full_log.h"

#include "errors/fault.h"
#include "log/log_model.h"

namespace corvale {

namespace {
// The path and size lines that come before a run's first read.
constexpr uint64_t kLinesBeforeTheReads = 2;
} // namespace

int FaultOfFullLog(int32_t readNumber) {
    if (readNumber > 0 &&
        static_cast<uint64_t>(readNumber) > LogModel::kListLimit - kLinesBeforeTheReads)
        return kFaultOverflow;
    return kFaultOutOfMemory;
}

} // namespace corvale
