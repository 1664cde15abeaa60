/*
 * Plans repeated reads of one file and keeps track of how far they got. RoundsOrder lays sizes and
 * rounds out as one flat list, and RoundsSequence walks it with an index: read Next, report with
 * RunEnded, and stop once Ended is true. What is left over comes from NotRead and is worded by
 * NotReadLine.
 */
#include "compare/rounds.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace corvale {

std::vector<RoundRun> RoundsOrder(std::vector<int32_t> sizes, int rounds) {
    // Sorted first because unique drops only equal neighbours. Sizes 64, 16, 64 in two rounds give
    // 16, 64, 16, 64.
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    std::vector<RoundRun> runs;
    // Must come before the cast below, which would turn a negative count into a huge one.
    if (rounds <= 0)
        return runs;
    runs.reserve(sizes.size() * static_cast<size_t>(rounds));
    for (int round = 1; round <= rounds; ++round)
        for (const int32_t size : sizes)
            runs.push_back({size, round});
    return runs;
}

std::vector<int32_t> SizesShownFor(const Comparison& c, const std::wstring& path) {
    std::vector<int32_t> sizes;
    for (const FileRows& file : c.files) {
        if (file.path != path)
            continue;
        for (const SizeRow& row : file.rows)
            sizes.push_back(row.bufferSize);
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

std::optional<std::wstring> LastRunPath(const LogModel& log) {
    if (log.RunCount() == 0)
        return std::nullopt;
    return log.Text(log.RunAt(log.RunCount() - 1).path);
}

// Without the count, an older run would be taken for the one just tried when that one never
// reached the log.
bool ReadToTheEndSince(const LogModel& log, size_t runsBefore) {
    if (log.RunCount() <= runsBefore)
        return false;
    const LogModel::Run& run = log.RunAt(log.RunCount() - 1);
    return run.closed && ReadToTheEnd(log, run);
}

RoundsCount CheckRoundsCount(const std::wstring& text, const RoundsParser& parse) {
    RoundsCount refused;
    const std::wstring trimmed = TrimBlanks(text);
    if (trimmed.empty())
        return refused;
    const std::optional<double> value = parse(trimmed);
    // The bounds are checked before the cast to int. 3.0 passes as 3; 2.5, 0 and 21 are refused.
    if (!value || !std::isfinite(*value) || *value != std::floor(*value) ||
        *value < kFewestRounds || *value > kMostRounds)
        return refused;
    return {true, static_cast<int>(*value)};
}

// A failed run leaves mNext where it is, so NotRead begins with that run. Calls after the end
// change nothing.
void RoundsSequence::RunEnded(bool readToTheEnd) {
    if (Ended())
        return;
    if (readToTheEnd)
        ++mNext;
    else
        mStopped = true;
}

std::vector<RoundRun> RoundsSequence::NotRead() const {
    if (mNext >= mRuns.size())
        return {};
    return {mRuns.begin() + static_cast<std::ptrdiff_t>(mNext), mRuns.end()};
}

std::wstring NextRunText(size_t number, size_t total, const Texts& t, CompareNumbers& numbers) {
    return t.txtNextRunHead + numbers.Count(number) + t.txtNextRunOf + numbers.Count(total);
}

std::wstring NotReadLine(const std::vector<RoundRun>& notRead, const Texts& t,
                         CompareNumbers& numbers) {
    // A size's first and last round not read: a sequence leaves a tail of its order unread, so
    // the rounds between them are not read either.
    std::map<int32_t, std::pair<int, int>> rounds;
    // With sizes 16 and 64 in three rounds and the fourth run failing, 64 in round 2 and both
    // sizes in round 3 remain: 16 gets round 3, and 64 gets rounds 2 to 3.
    for (const RoundRun& run : notRead) {
        const auto [at, added] = rounds.try_emplace(run.bufferSize, run.round, run.round);
        if (!added) {
            at->second.first = std::min(at->second.first, run.round);
            at->second.second = std::max(at->second.second, run.round);
        }
    }
    // An empty list would give the head and tail with nothing between them.
    std::wstring line = t.txtNotReadHead;
    bool firstSize = true;
    for (const auto& [size, range] : rounds) {
        if (!firstSize)
            line += t.txtNotReadSizeSeparator;
        firstSize = false;
        line += numbers.Count(static_cast<uint64_t>(size));
        if (range.first == range.second)
            line += t.txtNotReadRound + numbers.Count(static_cast<uint64_t>(range.first));
        else
            line += t.txtNotReadRounds + numbers.Count(static_cast<uint64_t>(range.first)) +
                    t.txtNotReadRoundsTo + numbers.Count(static_cast<uint64_t>(range.second));
    }
    return line + t.txtNotReadTail;
}

} // namespace corvale
