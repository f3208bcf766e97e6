#pragma once

// A family's factory that goes its own road up to the print (its checks, its
// refusals, the job sized to its pattern) and then, in place of printing,
// hands the sized test object to a look: the sweeps draw it dry.

#include <functional>
#include <memory>
#include <utility>

#include "testprint/CTestFactroryBase.h"

class CTestPrintBase;

using DryLook = std::function<void(CTestPrintBase&)>;

template <class Family>
class DryFactory : public Family {
public:
    DryLook look;

protected:
    void PrintSized(CTestPrintBase& test) override { look(test); }
};

template <class Family>
std::unique_ptr<CTestFactroryBase> MakeDry(DryLook look) {
    auto f = std::make_unique<DryFactory<Family>>();
    f->look = std::move(look);
    return f;
}
