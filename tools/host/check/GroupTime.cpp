/*
 * Keeps one deadline for the process; until start sets it, loops get no limit.
 */
#include "check/GroupTime.h"

#include <algorithm>

namespace ffglhost::groupTime {
namespace {

Clock::time_point end = Clock::time_point::max();

}  // namespace

void start(double limitSeconds) {
    // A limit of 60 s ends at 54 s; half of what is left at 14 s is then 34 s.
    end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(0.9 * limitSeconds));
}

Clock::time_point shareOfWhatIsLeft(double share) {
    const Clock::time_point now = Clock::now();
    if (end == Clock::time_point::max()) return end;
    const auto left = std::max(end - now, Clock::duration::zero());
    return now + std::chrono::duration_cast<Clock::duration>(left * share);
}

}  // namespace ffglhost::groupTime
