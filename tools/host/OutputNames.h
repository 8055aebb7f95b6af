#pragma once
// Whether the files a render writes stay apart: no two outputs name the same file, and no
// output names one of the inputs. Names are compared as the file system resolves them (the
// folder's links followed, "." and ".." gone), a PNG pattern against every name it gives.
#include <string>

#include "CommandLine.h"

namespace ffglhost {

// False with `error` naming the two that clash.
bool checkOutputNames(const Options& options, std::string& error);

}  // namespace ffglhost
