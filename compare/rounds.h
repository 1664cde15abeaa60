// Each size read again, in rounds: the order of the runs for a file's sizes and a count of
// rounds, the count's check, where a sequence of them stands, and the texts that tell the user
// which run comes next and which were not read. Every size once, smallest first, then the next
// round, so that the cache's state and the machine's load fall alike on every size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compare/comparison.h"
#include "text/catalogue.h"

namespace corvale {

// The count of rounds: what the box holds at first and after a refused entry, and its bounds.
constexpr int kRoundsAtFirst = 3;
constexpr int kFewestRounds = 1;
constexpr int kMostRounds = 20;

// One run of a sequence: its buffer size and its round, counted from 1.
struct RoundRun {
    int32_t bufferSize = 0;
    int round = 0;
    bool operator==(const RoundRun& other) const {
        return bufferSize == other.bufferSize && round == other.round;
    }
};

// The runs for sizes (in any order, a size given twice read once a round) and rounds: every
// size once, smallest first, then the next round.
std::vector<RoundRun> RoundsOrder(std::vector<int32_t> sizes, int rounds);

// The buffer sizes the comparison shows for the file at path, smallest first; none when it
// shows no row for it.
std::vector<int32_t> SizesShownFor(const Comparison& c, const std::wstring& path);

// The path of the log's last run, which a sequence reads again; none before the first run.
std::optional<std::wstring> LastRunPath(const LogModel& log);
// Whether the log gained a run since it held runsBefore, and it read to the end: what lets a
// sequence go on.
bool ReadToTheEndSince(const LogModel& log, size_t runsBefore);

// The count box's text checked as the size box checks its own: blanks around it are allowed,
// the locale's parser reads it, and it must be a whole number from kFewestRounds to
// kMostRounds. Refused, the box shows kRoundsAtFirst again and txtBadRounds says why.
using RoundsParser = std::function<std::optional<double>(const std::wstring&)>;
struct RoundsCount {
    bool accepted = false;
    int count = kRoundsAtFirst; // what the box shows after the check
};
RoundsCount CheckRoundsCount(const std::wstring& text, const RoundsParser& parse);

// Where a sequence stands: the runs in their order, the one to read next, and its end, which a
// run that does not read to the end brings at once.
class RoundsSequence {
  public:
    RoundsSequence(std::vector<int32_t> sizes, int rounds)
        : mRuns(RoundsOrder(std::move(sizes), rounds)) {}

    bool Ended() const { return mNext >= mRuns.size() || mStopped; }
    // The run to read next; only before the end.
    const RoundRun& Next() const { return mRuns[mNext]; }
    // The next run's place, counted from 1, and how many runs the sequence has.
    size_t NextNumber() const { return mNext + 1; }
    size_t Total() const { return mRuns.size(); }
    // The next run has been tried: read to the end, or not, which ends the sequence with it
    // among the runs not read.
    void RunEnded(bool readToTheEnd);
    // The runs not read to the end once the sequence has ended: none when every run was.
    std::vector<RoundRun> NotRead() const;

  private:
    std::vector<RoundRun> mRuns;
    size_t mNext = 0;
    bool mStopped = false;
};

// Between two runs: "Next: run 4 of 9".
std::wstring NextRunText(size_t number, size_t total, const Texts& t, CompareNumbers& numbers);
// The log's line for the runs a sequence did not read: each size, smallest first, with the
// first and the last of its rounds.
std::wstring NotReadLine(const std::vector<RoundRun>& notRead, const Texts& t,
                         CompareNumbers& numbers);

} // namespace corvale
