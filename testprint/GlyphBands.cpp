/*
 * Starts the list with the job's own set, then loads a set for each kBands row after it.
 */
#include "testprint/GlyphBands.h"

#include <string>

GlyphBands::GlyphBands(const GlyphSet* job) {
    if (job == nullptr || !job->Loaded()) return;
    m_sets.push_back(job);
    const std::string& path = job->NumberPath();
    const std::string folder = path.substr(0, path.find_last_of('/'));
    bool below = false;
    for (const glyph_layout::Band& band : glyph_layout::kBands) {
        if (&band == &job->Band()) {
            below = true;
            continue;
        }
        if (!below) continue;
        auto set = std::make_unique<GlyphSet>();
        // Passing a row's own minimum makes BandFor pick that same row, as 200 picks the third.
        if (!set->Load(folder, band.minDpi)) continue;
        m_sets.push_back(set.get());
        m_smaller.push_back(std::move(set));
    }
}
