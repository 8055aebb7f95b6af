#pragma once
// A folder of the harness's own under /tmp for the files a harness hands a reader by path,
// removed when the process ends normally.
#include <string>

namespace fuzzing {

// The folder, made on first use.
const std::string& scratchFolder();

// Writes `size` bytes to `name` in the scratch folder (its folders made) and answers its path.
std::string writeScratchFile(const std::string& name, const unsigned char* data, size_t size);

}  // namespace fuzzing
