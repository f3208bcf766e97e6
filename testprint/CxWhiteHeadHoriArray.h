#pragma once

// The xWhite family of test patterns: the layouts whose white heads sit in the colour row.

#include "testprint/FamilyTestFactory.h"

class CxWhiteHeadHoriArray : public FamilyTestFactory {
protected:
    std::span<const FamilyTypeJob> Jobs() const override;
    std::span<const FamilyClassRow> Classes() const override;
};
