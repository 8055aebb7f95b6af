#pragma once
// The current directory, directory listing, file checks and line reading.

#include <cstdio>
#include <string>
#include <vector>

namespace QV {

// The process's current directory with "/" separators and a final "/"; "" when it cannot be
// read (it is longer than 1023 characters, or it has been removed).
std::string getCurrentDirectory();
// Appends folder + "/" + name for every regular file in folder except ".DS_Store", in the
// order the system lists them (not sorted, not cleared first). A folder that cannot be
// opened appends nothing ("Couldn't open directory" to debugPrint).
void getFilesInFolder(std::vector<std::string>& files, const char* folder);
// True when path can be opened for reading in binary mode; missing and unreadable both give false.
bool doesFileExist(const char* path);
// The size of file in bytes, with the position left at the start of the file; -1 when it
// cannot be found (null file, not a regular file, or larger than an int can hold).
int getFileSize(FILE* file);
// Reads the next line of file into line; a line feed or a carriage return ends it and is not
// stored. False only when the file was already at its end (line is then empty) or is null.
bool readLine(std::string& line, FILE* file);
// line = the line of text starting at pos, echoed to standard output with a line feed (except
// an empty first line); answers where the next line starts, or -1 when pos is outside text.
// Carriage returns stay in the line.
int readLine(std::string& line, const std::string& text, int pos);

}  // namespace QV
