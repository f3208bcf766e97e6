#pragma once

// The Polaris family of test patterns: Polaris512 heads on even board versions, and the Y-motor print.

#include "testprint/FamilyTestFactory.h"

class CPolarisTestFactory : public FamilyTestFactory {
protected:
    std::span<const FamilyTypeJob> Jobs() const override;
    std::span<const FamilyClassRow> Classes() const override;
};
