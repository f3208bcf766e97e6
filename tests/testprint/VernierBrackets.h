#pragma once

// Whether a horizontal vernier reads: the operator sets a head's brackets
// against the reference ticks printed under them, so every tested head's
// brackets must stand in the media rows of the reference scale they are read
// against, their middle tick on the reference's middle tick, with no other
// head's brackets in the same rows of that scale; and every reference scale
// has brackets over it (a scale of references only names a head the operator
// cannot read).
//
// The judge reads the ink, not the pattern's plan. In every media row a
// source inked (a head in a pass, or a channel of the rebuilt media), the
// ink's runs along the row make ticks where one shape repeats at one pitch,
// and a row of at least eleven such ticks is a scale (more than the numbers
// under a scale's half, so that no row of numbers reads as one); the rows of
// a source that show the same scale make its rows. The references are the
// scales of the largest pitch (a tested scale closes in on its reference by
// a shift a tick), the brackets all others.

#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/transfer/DrawExtent.h"

class CTestPrintBase;

namespace boardsim {
class SimMediaImage;
}

class VernierBrackets {
public:
    // Rows of one source's scale may stand up to rowStep media rows apart
    // (the head groups that take turns on the rows); brackets within rowStep
    // rows of a reference meet it.
    explicit VernierBrackets(int rowStep) : m_rowStep(rowStep < 1 ? 1 : rowStep) {}

    // Where ink came from: a head (channel, group) in a drawn pass, or a
    // channel of the rebuilt media, whose heads are not told apart there
    // (group -1, pass -1).
    struct Source {
        int channel = 0, group = -1, pass = -1;
        bool operator<(const Source& o) const {
            return std::tie(channel, group, pass) < std::tie(o.channel, o.group, o.pass);
        }
        bool SameHead(const Source& o) const { return channel == o.channel && group == o.group; }
    };
    // The runs of ink (first and last column) the source put on one media
    // row, left to right.
    void AddRow(const Source& s, long row, const std::vector<std::pair<int, int>>& runs);

    struct Scale {
        Source source;
        long top = 0, bottom = 0;  // media rows
        int first = 0, last = 0;   // columns
        int ticks = 0, pitch = 0;
        int middle = 0;  // first column of the middle tick
        bool reference = false;
    };
    // Media rows the stand-in's feeds before each pass moved beyond the
    // planned rows (the step corrections, which make up for a machine's
    // slip the stand-in does not have): a bracket and a reference of two
    // passes may stand that much further apart.
    void SetDrift(std::vector<long> rowsByPass) { m_drift = std::move(rowsByPass); }
    // Joins the rows into scales and judges them: one line a fault.
    std::vector<std::string> Judge();
    const std::vector<Scale>& Scales() const { return m_scales; }
    int References() const;
    int Brackets() const;

private:
    // A scale as one row shows it.
    struct RowScale {
        int first = 0, last = 0, ticks = 0, pitch = 0;
        long row = 0;
    };
    bool Meets(const Scale& a, const Scale& b) const {
        const long slack = m_rowStep + std::abs(DriftOf(a) - DriftOf(b));
        return a.top <= b.bottom + slack && b.top <= a.bottom + slack;
    }
    long DriftOf(const Scale& s) const {
        const int p = s.source.pass;
        return p >= 0 && p < static_cast<int>(m_drift.size()) ? m_drift[static_cast<std::size_t>(p)]
                                                              : 0;
    }
    static std::string Name(const Scale& s);

    int m_rowStep = 1;
    std::vector<long> m_drift;
    std::map<Source, std::vector<RowScale>> m_rows;
    std::vector<Scale> m_scales;
};

// The judge of a test object sized for its print (PreparePrint and
// InitTransfers done, as the pattern sweep's look has it): draws every pass
// into fresh rows as the pass loop does, takes the glyphs' own dots out,
// lays each head's ink on the media rows the feeds put it on, and judges the
// scales. `judged`: the judge itself, for its counts. `drawn`: by channel,
// the columns drawn into its rows since InitTransfers made them (none drawn
// when they are fresh), which are all the judge must clear; null: not
// known, the whole rows are looked at.
std::vector<std::string> VernierBracketFaults(CTestPrintBase& t, VernierBrackets* judged = nullptr,
                                              const std::vector<DrawExtent>* drawn = nullptr);

// The judge of the media the stand-in rebuilt, every channel as it landed:
// `afterPass` holds the media after each pass (the passes up to it rebuilt),
// so that each pass's own ink is told apart (the heads of one channel in one
// pass are not: brackets of two heads of one channel over one another read
// as one). `rowStep`: the media rows from one nozzle of a head to the next.
std::vector<std::string> VernierBracketFaults(const std::vector<boardsim::SimMediaImage>& afterPass,
                                              int rowStep, VernierBrackets* judged = nullptr);
