#pragma once

// The WCV family of test patterns: heads with a vertical offset printing white, colour and varnish rows.

#include "testprint/FamilyTestFactory.h"

class CWCVTestFactroty : public FamilyTestFactory {
protected:
    std::span<const FamilyTypeJob> Jobs() const override;
    std::span<const FamilyClassRow> Classes() const override;
};
