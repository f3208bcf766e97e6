/*
 * The named helpers pass their values to Text, which loads the string of the id and fills in the
 * arguments.
 */
#include "testprint/TestPrintTexts.h"

#include "platform/StringTable.h"

namespace test_print_texts {

std::string Text(TextId id, std::initializer_list<std::string> args) {
    return platform::FillTextArgs(platform::LoadStringRes(id), args);
}

std::string NoPattern() { return Text(kNoPattern); }

// %1 takes the key, %2 the wanted relation, %3 the value held.
std::string Needs(const std::string& key, const std::string& wanted, long long has) {
    return Text(kNeeds, {key, wanted, std::to_string(has)});
}

std::string StepSettings(const std::string& settings) { return Text(kStepSettings, {settings}); }

}  // namespace test_print_texts
