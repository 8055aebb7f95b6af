#pragma once
// Ctrl-C during a render: the first SIGINT (or SIGTERM) only asks the render to stop after the
// frame in hand, so that what it wrote stays whole; a second one ends the process at once.
namespace ffglhost {

void catchInterruptions();
bool wasInterrupted();

}  // namespace ffglhost
