#pragma once

// The texts a test print refuses with, in the language in use: the operator
// reads why the pattern cannot print on this layout, with the heads, keys
// and values the message names filled in.

#include <initializer_list>
#include <string>

namespace test_print_texts {

enum TextId : int {
    kGlyphFileUnopened = 62541,
    kGlyphFileShort = 62542,
    kNoPattern = 62560,
    kOffNozzle = 62561,
    kOffBandRow = 62562,
    kBracketsApart = 62564,
    kBracketsOverOne = 62565,
    kBareReference = 62566,
    kHeadName = 62567,
    kNeeds = 62568,
    kStepSettings = 62569,
    kMarksMeetByLead = 62575,
};

// The text of the id, its %1 .. %9 filled with the arguments.
std::string Text(TextId id, std::initializer_list<std::string> args = {});

// No pattern of the requested type for this head layout.
std::string NoPattern();
// The pattern needs the key to be `wanted` (a relation or a list of
// values, such as "≥ 2" or "128, 256, ≥ 512"); the layout has `has`.
std::string Needs(const std::string& key, const std::string& wanted, long long has);
// The step settings chosen (keys and values) leave the pattern no step.
std::string StepSettings(const std::string& settings);

}  // namespace test_print_texts
