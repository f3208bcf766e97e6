/*
 * Cuts a 32-character answer into display fields by position and formats numbers as the digits
 * used beside them. The answer is read as plain characters with no terminator expected, so callers
 * must supply all the positions read.
 */
#include "ui/headwave/XaarAnswerFields.h"

#include <cstdio>

#include "config/ModuleFolder.h"

namespace headwave {

namespace {
constexpr int kAnswerLength = 32;
}

const std::vector<XaarField>& XaarIdentityFields() {
    // Positions 2 and 3 belong to no entry, here or in the status list.
    static const std::vector<XaarField> fields = {
        {1236, 0, 1},   {1237, 4, 9},   {1238, 10, 13}, {1239, 14, 15},
        {1240, 16, 19}, {1241, 20, 23}, {1242, 24, 27}, {1243, 28, 31},
    };
    return fields;
}

const std::vector<XaarField>& XaarStatusFields() {
    static const std::vector<XaarField> fields = {
        {1220, 0, 1},   {1221, 4, 5},   {1222, 6, 9},   {1223, 10, 13},
        {1224, 14, 15}, {1225, 16, 19}, {1226, 20, 21}, {1227, 22, 23},
    };
    return fields;
}

std::string XaarFieldText(const char* answer, const XaarField& field) {
    std::string text;
    // The last position is included, and the length bound stops a field that runs past the answer.
    for (int i = field.first; i <= field.last && i < kAnswerLength; ++i) text += answer[i];
    return text;
}

std::string XaarVtrimText(const char* answer) {
    const std::string chars{answer[14], answer[15]};
    int value = ParseHexDigits(chars, 2);
    // The two hex digits are a signed byte: F6 is 246, shown as -10.
    if (value >= 128) value -= 256;
    return chars + "  " + std::to_string(value);
}

bool XaarDualBank(const char* answer) { return answer[4] == '0' && answer[5] == '0'; }

std::string XaarChannelText(int channel) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(channel));
    return text;
}

std::string XaarVtrimValue(int vtrim) {
    char text[8];
    // The mask reverses that reading: -10 becomes F6.
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(vtrim) & 0xFFu);
    return text;
}

std::string XaarTwoDigits(int value) {
    char text[16];
    // Pads but never cuts: 7 gives 07, 123 stays 123.
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace headwave
