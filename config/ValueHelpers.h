#pragma once

// Value helpers of the parameter store: the clamp rule every number read from
// a configuration file goes through, and the text form of lists ("&" between
// names, "," or "&" between numbers). Numbers use "." as the decimal point
// whatever the user's locale.

#include <string>
#include <string_view>
#include <vector>

// The value when minimum <= value <= maximum, else the default: never the
// nearer bound. The default need not lie in the range.
int ClampInt(int value, int minimum, int maximum, int defaultValue);
// The same on doubles; a value that is not a number gives the default.
double ClampDouble(double value, double minimum, double maximum, double defaultValue);

std::string StringOrDefault(const std::string& value, const std::string& defaultValue);

// Empties the list, then appends the items of the text: runs of characters
// between any of the separator characters. Runs of separators and separators
// at either end give no empty items. Always true.
bool SplitString(std::vector<std::string>& list, std::string_view text,
                 std::string_view separators);

// Items in order with the separator between them; an empty list gives "".
std::string JoinStrings(const std::vector<std::string>& list, std::string_view separator);
std::string JoinIntList(const std::vector<int>& list, std::string_view separator);
std::string JoinDoubleList(const std::vector<double>& list, std::string_view separator,
                           int decimals);

// Fixed-point text with the given decimals ("0.5000", "-1234.50"); exactly 0
// gives "0". A value that rounds to zero gives zeros without a sign.
std::string FormatDouble(double value, int decimals);

// Position of the first entry equal to the text (case-sensitive), or -1.
int FindStringIndex(const std::vector<std::string>& list, std::string_view text);
