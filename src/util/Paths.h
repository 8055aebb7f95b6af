#pragma once
// The process-wide working path that relative names are resolved against, and splitting of
// path and file names ("/" separated). None of these touches the file system.

#include <string>

namespace QV {

// Working path = makePathNice(path) ending in one "/"; an empty path clears it, so that
// names are used as given again. Process-wide: one thread at a time.
void setWorkingPath(const std::string& path);
// The working path's text, valid until the next setWorkingPath; "" when none is set.
const char* getWorkingPath();
// name unchanged when it starts with "/", has ":" as second character (drive letter) or
// already starts with the working path; otherwise working path + name.
std::string toWorkingPath(const std::string& name);

// A copy with every backslash replaced by "/".
std::string makePathNice(const std::string& path);
// Everything after the last "/"; the whole text when there is none.
std::string getFilenameFromPath(const std::string& path);
// Everything before the first "."; the whole text when there is none. Strip the folder
// first: a "." in a folder name would cut there.
std::string getFilenameWithoutExt(const std::string& name);
// Everything after the last "."; the whole text when there is none.
std::string getFileExt(const std::string& name);

}  // namespace QV
