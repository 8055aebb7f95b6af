#pragma once
// Whether an output file can be made, asked before the work that fills it begins.
#include <string>

namespace ffglmedia {

// Whether `path` can be created or replaced, without touching it; false with the system's
// reason ("Permission denied", "No such file or directory") otherwise.
bool canWrite(const std::string& path, std::string& reason);

}  // namespace ffglmedia
