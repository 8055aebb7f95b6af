#pragma once
// What the file utilities need from the operating system, one source file per platform.
// Paths are UTF-8.

#include <cstdio>
#include <string>
#include <vector>

namespace QV {

// The process's working folder as the system spells it; empty when it cannot be read.
std::string workingFolder();
// Appends the names of the regular files directly inside folder (no folders, no links) to
// names; false when the folder cannot be opened.
bool appendRegularFileNames(std::vector<std::string>& names, const char* folder);
// Whether an open stream reads a regular file (a folder opens as a stream too).
bool isRegularFile(std::FILE* file);
// What tells the file an open stream reads from every other file, however it was named: its
// device and its number on that device (on Windows the volume and the file index). False when
// the system cannot tell.
bool identifyFile(std::FILE* file, unsigned long long& device, unsigned long long& number);

}  // namespace QV
