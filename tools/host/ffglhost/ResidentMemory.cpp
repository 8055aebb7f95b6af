/*
 * Counts this process's memory in two ways: resident pages from the kernel, and live bytes from
 * the allocator. Free memory goes back to the system before resident pages are read.
 */
#include "ffglhost/ResidentMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#ifdef __SANITIZE_ADDRESS__
// The sanitizer runtime's own; GCC ships no header for them.
extern "C" void __sanitizer_purge_allocator();
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace ffglhost {
namespace {

size_t residentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    unsigned long totalPages = 0;
    unsigned long residentPages = 0;
    // The first two fields count pages, not bytes: 2560 resident pages of 4096 bytes make
    // 10485760.
    const int fields = std::fscanf(statm, "%lu %lu", &totalPages, &residentPages);
    std::fclose(statm);
    if (fields != 2) return 0;
    return static_cast<size_t>(residentPages) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

size_t settledResidentBytes() {
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_purge_allocator();
#endif
    malloc_trim(0);
    return residentBytes();
}

size_t heapInUseBytes() {
#ifdef __SANITIZE_ADDRESS__
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    // uordblks leaves out blocks malloc mapped singly, so hblkhd adds them.
    return heap.uordblks + heap.hblkhd;
#endif
}

}  // namespace ffglhost
