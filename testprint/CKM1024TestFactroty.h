#pragma once

// The KM1024 family of test patterns: heads of 512 nozzles or more (the workbench's horizontal print).

#include "testprint/FamilyTestFactory.h"

class CKM1024TestFactroty : public FamilyTestFactory {
protected:
    std::span<const FamilyTypeJob> Jobs() const override;
    std::span<const FamilyClassRow> Classes() const override;
};
