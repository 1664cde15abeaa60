#include "buffer/size_box_rules.h"

namespace corvale {

bool SizeCheckDue(const FocusLeavingBox& move) {
    // Losing the activation (another program, one of our own message boxes) checks nothing.
    return !move.programsOwn && move.toThisWindow && !move.toTheBox;
}

SizeCheckEffect SizeCheckEffectOf(SizeCheck result) {
    switch (result) {
    case SizeCheck::Failed:
        // The old buffer and both sizes stay in force.
        return {BoxShows::SizeInForce, false, true, false, false};
    case SizeCheck::Refused:
        return {BoxShows::DefaultSize, true, false, true, true};
    case SizeCheck::Accepted:
        break;
    }
    return {BoxShows::AcceptedSize, false, false, false, false};
}

} // namespace corvale
