#pragma once

// A temporary program folder for tests of the parameter store: the files the
// test writes, and a fresh store that is destroyed with the fixture.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "config/CGlobalParam.h"
#include "platform/TempProgramFolder.h"

// Lines joined as CRLF text.
inline std::string IniText(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

class StoreHome : public ::testing::Test {
protected:
    void SetUp() override { CGlobalParam::DestroyInstance(); }
    void TearDown() override { CGlobalParam::DestroyInstance(); }

    CGlobalParam& Store() { return *CGlobalParam::GetInstance(); }

    TempProgramFolder home;
};
