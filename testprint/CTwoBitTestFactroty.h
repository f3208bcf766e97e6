#pragma once

// The TwoBit family of test patterns: 2-bit data and the head rows the workbench's horizontal starters give it.

#include "testprint/FamilyTestFactory.h"

class CTwoBitTestFactroty : public FamilyTestFactory {
protected:
    std::span<const FamilyTypeJob> Jobs() const override;
    std::span<const FamilyClassRow> Classes() const override;
};
