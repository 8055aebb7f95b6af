/*
 * Records memory readings cycle by cycle and decides from their lowest values whether the heap
 * keeps growing. The warm-up, both windows and the floors are worked out afresh from the number of
 * readings, so record() can go on between judgements. Taking the minimum of a window keeps one
 * brief peak from passing as growth.
 */
#include "ffglhost/MemoryTrend.h"

#include <algorithm>
#include <cstdio>

#include "ffglhost/ResidentMemory.h"

namespace ffglhost {
namespace {

constexpr size_t smallestWindow = 5;

}  // namespace

std::string megabytes(size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / double(1 << 20));
    return text;
}

void MemoryTrend::record() {
    heapReadings.push_back(heapInUseBytes());
    residentReadings.push_back(settledResidentBytes());
}

int MemoryTrend::fewestCycles() {
    // With 12 readings the warm-up is 12 / 5 = 2 and two windows of 5 fill the rest; 11 fall one
    // short.
    return 2 + 2 * int(smallestWindow);
}

size_t MemoryTrend::window() const {
    return std::max(heapReadings.size() / 10, smallestWindow);
}

size_t MemoryTrend::warmUp() const {
    return heapReadings.size() / 5;
}

bool MemoryTrend::canJudge() const {
    return heapReadings.size() >= warmUp() + 2 * window();
}

size_t MemoryTrend::cyclesBetween() const {
    // 200 readings give a warm-up of 40 and windows of 20, so the window starts lie 200 - 20 - 40
    // = 140 cycles apart.
    return canJudge() ? heapReadings.size() - window() - warmUp() : 0;
}

MemoryTrend::Floors MemoryTrend::floors(const std::vector<size_t>& readings) const {
    if (!canJudge()) return {};
    const auto first = readings.begin() + long(warmUp());
    const auto last = readings.end() - long(window());
    return {*std::min_element(first, first + long(window())), *std::min_element(last, readings.end())};
}

MemoryTrend::Floors MemoryTrend::heap() const {
    return floors(heapReadings);
}

MemoryTrend::Floors MemoryTrend::resident() const {
    return floors(residentReadings);
}

std::string MemoryTrend::growthFault(size_t allowedGrowth, const std::string& cycles) const {
    if (!canJudge()) return "too few " + cycles + " to judge";
    const Floors floor = heap();
    // Adding to the warm floor, rather than subtracting the floors, keeps the unsigned arithmetic
    // from wrapping when the heap shrank. Growth of exactly the allowance counts as a fault.
    if (floor.end < floor.warm + allowedGrowth) return "";
    return grewText(cycles);
}

std::string MemoryTrend::grewText(const std::string& cycles) const {
    const Floors floor = heap();
    return "the heap in use grew from " + megabytes(floor.warm) + " to " + megabytes(floor.end) + " over " +
           std::to_string(cyclesBetween()) + " " + cycles;
}

long long MemoryTrend::heapGrowth() const {
    const Floors floor = heap();
    return static_cast<long long>(floor.end) - static_cast<long long>(floor.warm);
}

std::string MemoryTrend::growthBeyond(const MemoryTrend& control, size_t allowedGrowth, const std::string& cycles,
                                      const std::string& controlCycles) const {
    // A control that shrank counts as 0: growth of 3 MB against a control at -1 MB is 3 MB beyond,
    // not 4. Callers check canJudge() on both first, since too few readings count as no growth
    // here.
    const long long beyond = heapGrowth() - std::max(control.heapGrowth(), 0LL);
    if (beyond < static_cast<long long>(allowedGrowth)) return "";
    return grewText(cycles) + ", " + megabytes(size_t(beyond)) + " more than over as many " + controlCycles + " (" +
           megabytes(size_t(std::max(control.heapGrowth(), 0LL))) + ")";
}

}  // namespace ffglhost
