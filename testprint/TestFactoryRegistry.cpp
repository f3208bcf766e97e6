/*
 * Finds a family's row by its name in a constant table and calls the function pointer stored there
 * to build a new factory. Create and Knows go through the same lookup, so a name Knows accepts is
 * one Create can build. A further family takes its header and one row in the table.
 */
#include "testprint/TestFactoryRegistry.h"

#include "testprint/CKonicaTestFactroty.h"
#include "testprint/CKtTestFactrory.h"
#include "testprint/CxWhiteHeadHoriArray.h"
#include "testprint/CKM1024TestFactroty.h"
#include "testprint/CPolarisTestFactory.h"
#include "testprint/CEightColorTestFactrory.h"
#include "testprint/CTwoBitTestFactroty.h"
#include "testprint/CRowCrossTestFactrory.h"
#include "testprint/CWCVTestFactroty.h"

namespace {

using Maker = std::unique_ptr<CTestFactroryBase> (*)();

// Gives every family's constructor the same plain function type, so that a constexpr table can
// hold it; the factory must be constructible without arguments.
template <class Factory>
std::unique_ptr<CTestFactroryBase> Make() {
    return std::make_unique<Factory>();
}

struct FactoryEntry {
    std::string_view name;
    Maker make;
};

// One row per family the program prints, named as the starters name them.
constexpr FactoryEntry kFactories[] = {
    {"CKtTestFactrory", &Make<CKtTestFactrory>},
    {"CxWhiteHeadHoriArray", &Make<CxWhiteHeadHoriArray>},
    {"CKM1024TestFactroty", &Make<CKM1024TestFactroty>},
    {"CPolarisTestFactory", &Make<CPolarisTestFactory>},
    {"CEightColorTestFactrory", &Make<CEightColorTestFactrory>},
    {"CTwoBitTestFactroty", &Make<CTwoBitTestFactroty>},
    {"CRowCrossTestFactrory", &Make<CRowCrossTestFactrory>},
    {"CWCVTestFactroty", &Make<CWCVTestFactroty>},
    {"CKonicaTestFactroty", &Make<CKonicaTestFactroty>},
};

// Matches the whole name, case included; the row returned is static and stays valid.
const FactoryEntry* Find(std::string_view name) {
    for (const FactoryEntry& e : kFactories)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

std::unique_ptr<CTestFactroryBase> TestFactoryRegistry::Create(std::string_view factoryName) {
    const FactoryEntry* e = Find(factoryName);
    return e ? e->make() : nullptr;
}

bool TestFactoryRegistry::Knows(std::string_view factoryName) { return Find(factoryName) != nullptr; }
