#pragma once
// The resident memory of this process, from /proc/self/statm, measured after the allocator has
// handed its freed memory back to the system: what the process holds, not what malloc keeps
// cached for reuse (which makes raw readings swing by tens of MB from one moment to the next).
#include <cstddef>

namespace ffglhost {

// Resident set size in bytes after malloc_trim and, under AddressSanitizer, after draining
// its quarantine; 0 when /proc cannot be read.
size_t settledResidentBytes();

}  // namespace ffglhost
