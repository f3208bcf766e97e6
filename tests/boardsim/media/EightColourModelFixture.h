#pragma once

// The eight-colour Konica model in a program folder of its own: two head
// groups of 1024 nozzles at 720 dpi, the model the media cases are worked for.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "config/CGlobalParam.h"
#include "platform/TempProgramFolder.h"
#include "TestPaths.h"

class EightColourModelTest : public ::testing::Test {
protected:
    EightColourModelTest() {
        CGlobalParam::DestroyInstance();
        const std::string file = "KM1024i_8C.ini";
        std::ifstream in(std::string(stelmar_test::SourceDir() + "/resources/cfg/") + file, std::ios::binary);
        home.Write("cfg/" + file, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        home.Write("stelmar.ini", "[SYSTEM]\r\nPrinterIni=" + file + "\r\n");
        param = CGlobalParam::GetInstance();
    }
    ~EightColourModelTest() override { CGlobalParam::DestroyInstance(); }

    TempProgramFolder home;
    CGlobalParam* param = nullptr;
};
