#pragma once
// Which kind the current GL context is, for the host's code that reads or sets state only one
// kind has (display lists, fixed function, client arrays).
namespace ffglhost {

// Whether the current context is a core profile (OpenGL 3.2 or later without the
// compatibility bit); false for every context before 3.2. Leaves no GL error behind.
bool currentContextIsCore();

}  // namespace ffglhost
