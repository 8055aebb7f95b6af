#pragma once
// How much memory this process holds, two ways. Resident memory, from /proc/self/statm, is what
// the system sees, the driver's pools, cached thread stacks and the allocator's plateaus
// included. The heap in use is what the allocator has handed out and not been given back: the
// live allocations alone, those a software GL makes included. Where that GL rasterizes on
// threads of its own, both move by tens of MB with how far the machine's load holds them back;
// on the calling thread the heap in use is steady to a few kB.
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
