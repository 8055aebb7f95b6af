#pragma once
// Number/text conversions, case changes and printf-style formatting into a std::string.

#include <string>
#include <vector>

namespace QV {

// Decimal text as a stream writes it.
std::string intToString(int value);
// Fixed-point text with exactly `decimals` digits after the point, rounded.
std::string floatToString(float value, int decimals);
// atoi: leading blanks, optional sign, digits; 0 when no number starts the text (or it is null).
int stringToInt(const char* text);
// atof narrowed to float (±infinity beyond the float range); 0 when no number starts the text.
float stringToFloat(const char* text);

// Appends the numbers of a list separated by `separator` and/or spaces; empty fields give
// nothing, a text of only separators and spaces gives one 0, a token that is not a number
// gives 0, at most 511 characters of a token are read. Answers values.size() afterwards.
int parseFloatArray(std::vector<float>& values, const char* text, char separator);
int parseIntArray(std::vector<int>& values, const char* text, char separator);

// Every byte replaced by tolower / toupper of it, in place.
void toLower(std::string& text);
void toUpper(std::string& text);

// out = the printf-style formatting of the arguments, cut to 4095 characters. A format longer
// than 4096 characters, a null format or an encoding error leaves out unchanged. Formats
// through one process-wide buffer: not re-entrant, one thread at a time.
void stdPrintf(std::string& out, const char* format, ...) __attribute__((format(QV_PRINTF, 2, 3)));

}  // namespace QV
