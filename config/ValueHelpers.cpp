/*
 * Turns configuration values into checked numbers and lists, and back into text. The three list
 * joiners share one template and differ only in how an item is formatted; doubles go through
 * FormatDouble, so its zero rules hold inside lists too.
 */
#include "config/ValueHelpers.h"

#include "platform/TextUtil.h"

int ClampInt(int value, int minimum, int maximum, int defaultValue) {
    return (value >= minimum && value <= maximum) ? value : defaultValue;
}

double ClampDouble(double value, double minimum, double maximum, double defaultValue) {
    // Every comparison with NaN is false, which is what sends NaN to the default.
    return (value >= minimum && value <= maximum) ? value : defaultValue;
}

std::string StringOrDefault(const std::string& value, const std::string& defaultValue) {
    return value.empty() ? defaultValue : value;
}

bool SplitString(std::vector<std::string>& list, std::string_view text,
                 std::string_view separators) {
    // The text must not view a string held in this list, as those are destroyed here before it is
    // read.
    list.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        // Skips a whole run of separators at once. For "&A&&B&" split at "&", items start at 1 and
        // 4, and the search after "B" finds nothing and ends the loop.
        pos = text.find_first_not_of(separators, pos);
        if (pos == std::string_view::npos) break;
        size_t end = text.find_first_of(separators, pos);
        if (end == std::string_view::npos) end = text.size();
        list.emplace_back(text.substr(pos, end - pos));
        pos = end;
    }
    return true;
}

namespace {

template <typename T, typename Format>
std::string Join(const std::vector<T>& list, std::string_view separator, Format format) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += separator;
        text += format(list[i]);
    }
    return text;
}

}  // namespace

std::string JoinStrings(const std::vector<std::string>& list, std::string_view separator) {
    // The stated return type hands each string on by reference; a plain lambda would copy it.
    return Join(list, separator, [](const std::string& s) -> const std::string& { return s; });
}

std::string JoinIntList(const std::vector<int>& list, std::string_view separator) {
    return Join(list, separator, [](int v) { return platform::FormatInt(v); });
}

std::string JoinDoubleList(const std::vector<double>& list, std::string_view separator,
                           int decimals) {
    return Join(list, separator, [decimals](double v) { return FormatDouble(v, decimals); });
}

std::string FormatDouble(double value, int decimals) {
    // Also catches negative zero, which compares equal to 0.0.
    if (value == 0.0) return "0";
    std::string text = platform::FormatFixed(value, decimals < 0 ? 0 : decimals);
    // Without a digit from 1 to 9 the rounded text is zero: -0.004 at two decimals gives "-0.00"
    // and becomes "0.00", while "-0.01" keeps its sign.
    if (text.front() == '-' && text.find_first_of("123456789") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

int FindStringIndex(const std::vector<std::string>& list, std::string_view text) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text) return static_cast<int>(i);
    }
    return -1;
}
