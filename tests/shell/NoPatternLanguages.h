#pragma once

// The refusal of a layout without a test pattern as the operator reads it
// in each of the program's languages: Chinese built in, English and Turkish
// from their modules.

namespace stelmar_test {

struct NoPatternLanguage {
    const char* module;  // none: the built-in Chinese
    const char* expected;
};

inline constexpr NoPatternLanguage kNoPatternLanguages[] = {
    {nullptr, "该喷头排布没有此测试图案！"},
    {"StResEng_x64.qm", "No test pattern for this head layout!"},
    {"StResTur_x64.qm", "Bu kafa dizilimi için test deseni yok!"},
};

}  // namespace stelmar_test
