#pragma once

// What the Xaar 382 console shows of a head's 32-character answer, and the
// value texts it sends: each display field is a run of answer characters.

#include <string>
#include <vector>

namespace headwave {

struct XaarField {
    int controlId;
    int first;  // answer characters first .. last
    int last;
};

// The identity read (code 3202) and the status read (code 3201) fields, in
// the table's order.
const std::vector<XaarField>& XaarIdentityFields();
const std::vector<XaarField>& XaarStatusFields();
constexpr int kXaarVtrimField = 1224;
constexpr int kXaarBankModeField = 838;

// The field's characters of the answer, one by one.
std::string XaarFieldText(const char* answer, const XaarField& field);
// Vtrim as shown: its two characters, two blanks and their value as an
// 8-bit two's-complement number ("80  -128").
std::string XaarVtrimText(const char* answer);
// The bank mode of the answer: characters 4 and 5 "00" are dual-bank.
bool XaarDualBank(const char* answer);

// The value texts the commands carry.
std::string XaarChannelText(int channel);  // "%X": 10 gives "A"
std::string XaarVtrimValue(int vtrim);     // "%02X" of the low 8 bits: -1 gives "FF"
std::string XaarTwoDigits(int value);      // "%02d"

}  // namespace headwave
