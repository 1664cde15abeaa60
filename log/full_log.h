// Which fault a read raises when its line finds the log full.
#pragma once

#include <cstdint>

namespace corvale {

// A run writes its path and size lines before its first read's, and the log holds no more
// lines than a list box counts, which is the 32-bit read count's range. A read numbered past
// what even a log holding only this run could take is therefore one of the last the count
// reaches before it overflows: its fault is the count's (6). A log filled sooner, by earlier
// runs or the searches' lines, is out of room (7).
int FaultOfFullLog(int32_t readNumber);

} // namespace corvale
