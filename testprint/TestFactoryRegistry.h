#pragma once

// Creates a test-pattern family's factory by its class name, so that every
// starter (the main frame's commands, the calibration workbench) can name the
// family its own decision tree picked without knowing every family's header.

#include <memory>
#include <string_view>

class CTestFactroryBase;

class TestFactoryRegistry {
public:
    // Null for a family this program does not print.
    static std::unique_ptr<CTestFactroryBase> Create(std::string_view factoryName);
    static bool Knows(std::string_view factoryName);
};
