#pragma once

// The glyph sets of the job's resolution band and of every smaller band, so
// that a label or number whose box at the job's size has no room where the
// pattern puts it can take the largest smaller glyph that fits (the glyph
// files of every band lie beside the program). The job's own set is the
// first; the smaller ones are read from the same folder when the pattern is
// built, before anything moves, and a band whose files cannot be read is
// left out.

#include <memory>
#include <vector>

#include "testprint/GlyphSet.h"

class GlyphBands {
public:
    explicit GlyphBands(const GlyphSet* job);

    // Largest first; empty when the job has no glyphs.
    const std::vector<const GlyphSet*>& Sets() const { return m_sets; }

private:
    std::vector<std::unique_ptr<GlyphSet>> m_smaller;
    std::vector<const GlyphSet*> m_sets;
};
