#pragma once

// The EightColor family of test patterns: eight colour channels without white, SG1024-2C heads, three head levels, and the fallback of several choices.

#include "testprint/FamilyTestFactory.h"

class CEightColorTestFactrory : public FamilyTestFactory {
protected:
    std::span<const FamilyTypeJob> Jobs() const override;
    std::span<const FamilyClassRow> Classes() const override;
};
