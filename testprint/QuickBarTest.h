#pragma once

// What the quick horizontal patterns share: every head prints a solid bar at
// its channel's column, its upper part in one pass and its lower part in the
// next without a feed between them, and channel 0's first head prints a
// labelled bar per channel in the same columns, so each head's bar stands
// beside one labelled reference.

#include <string>

#include "testprint/BesideBarLabels.h"
#include "testprint/CTestPrintBase.h"

class QuickBarTest : public CTestPrintBase {
public:
    // How a family's bar operation maps nozzle numbers counted over all
    // groups of a channel to nozzles of one head.
    enum class Scaling { ByGroups, ByGroupsPerLevel, ByGroupsPerLevelHalfForOne, None };

    QuickBarTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                 const GlyphSet* glyphs);

    int Scaled(double v) const { return static_cast<int>(m_dScale * v); }
    int Total() const;  // T = HeadHoleNo x GroupNo
    int Pitch() const { return m_nBarW + m_nBarGap; }

    // The bar from column x over the nozzles first .. last (scaled by the
    // family's rule), with the label of (labelChannel, digit) unless
    // labelChannel is negative.
    void DrawNozzleBar(int x, int first, int last, int c, int g, int labelChannel, int digit);
    void DrawUpper(int c, int k, int x);
    void DrawLower(int c, int k, int x);
    // Channel 0's labelled bars of channels from .. from + label count - 1,
    // at columns i x pitch + offset.
    void DrawLabels(int digit, int offset, int from = 0);
    // The pair plan: pass 2k upper bars of head group k (and the labels on
    // channel 0), pass 2k + 1 the lower bars; groups 0 .. groups - 1.
    void DrawPairPlan(int pass, int channel, int groups, int offset);
    // A plan of pass steps such as "U0 L0;D0;L1;-" (U upper, D lower bars of
    // a head group, L labels with a group digit, - nothing).
    // column: where the channel's bars stand (-1: channel x pitch).
    void DrawStepPlan(const char* plan, int pass, int channel, int column = -1);

    double m_dScale = 1.0;
    int m_nBarW = 0;       // w
    int m_nBarGap = 0;     // g
    int m_nOverlap = 0;    // s = HeadHoleNo / 5
    int m_nLabelCount = 0;
    Scaling m_eScaling = Scaling::ByGroups;
    // Bars drawn by the shared bar drawer of the families that divide by
    // the group count and mark nothing beside their bars.
    bool m_bSharedBar = false;
    // Where the bars' own rows leave a label room in the middle of its bar
    // (the EightColor level plan), it stays there; elsewhere it stands in
    // the gap beside its bar.
    bool m_bLabelInBar = false;

protected:
    // Marks drawn beside a bar after its rows (Polaris ticks).
    virtual void DrawBarMarks(int, int, int, int, int, bool) {}
    // The nozzle divisor of the scaling rule (0: the layout has none).
    int Divisor() const;
    // The columns beside the bar from x where its label stands: the gap
    // before the next bar, less what the family marks there.
    virtual void LabelColumns(int x, int* from, int* to) const;

    BesideBarLabels m_besideLabels{m_pGlyphs};
};
