#pragma once
// How much memory this process holds, two ways. Resident memory, from /proc/self/statm, is what
// the system sees; it follows the driver's pools, cached thread stacks and the allocator's
// plateaus, so it moves by tens of MB with the machine's load. The heap in use is what the
// allocator has handed out and not been given back: it follows the process's own allocations
// (those GL makes in software included), whatever else the machine does.
#include <cstddef>

namespace ffglhost {

// Resident set size in bytes after malloc_trim and, under AddressSanitizer, after draining
// its quarantine; 0 when /proc cannot be read.
size_t settledResidentBytes();

// Bytes allocated and not yet freed: malloc's chunks in use in every arena and its mapped
// blocks, or under AddressSanitizer its own count (freed blocks waiting in its quarantine are
// not in use).
size_t heapInUseBytes();

}  // namespace ffglhost
