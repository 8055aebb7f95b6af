#pragma once
// QV::debugPrint discards its messages; the extras tests link with a wrap of its symbol (see
// CMakeLists.txt) so that every message the library sends is recorded here first.
#include <string>
#include <vector>

namespace testsupport {

// The messages since the last clearDebugMessages, formatted, in the order they were sent.
const std::vector<std::string>& debugMessages();
void clearDebugMessages();

}  // namespace testsupport
