#pragma once

// The RowCross family of test patterns: four head groups without head levels.

#include "testprint/FamilyTestFactory.h"

class CRowCrossTestFactrory : public FamilyTestFactory {
protected:
    std::span<const FamilyTypeJob> Jobs() const override;
    std::span<const FamilyClassRow> Classes() const override;
};
