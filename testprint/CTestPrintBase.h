#pragma once

// A test pattern as a print job: its passes are not read from a file but
// drawn into the channels' band rows by the test class (DrawPassPattern),
// with a media step per pass that the test class chooses (GetPassStep). The
// one pass loop of every test print is PrintPasses here.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/CPrint.h"
#include "engine/transfer/DrawExtent.h"
#include "engine/transfer/PlacedGlyph.h"
#include "testprint/VernierPlacement.h"

class GlyphBands;
class GlyphSet;
class TestPrintHost;

class CTestPrintBase : public CPrint {
public:
    static constexpr int kRoles = 14;
    static constexpr int kLevels = 8;

    CTestPrintBase(TestPrintHost* host, TaskItem* task, int startX, const GlyphSet* glyphs);
    ~CTestPrintBase() override;

    void PrepareDriverJob() override {}
    void PreparePrint() override {}
    virtual void BuildStepTable() {}
    void InitPrint() override {}
    bool PrintPasses(int* start, int* counter) override;
    bool PrintPassesCovered(int*, int*) override { return true; }
    int GetTotalPassNum() override { return m_nPassNum; }
    int GetPassFeed(int rows) override { return PassStepToDevice(rows); }

    // The pattern of one pass for one channel; nothing in the base.
    virtual void DrawPassPattern(int pass, int channel);
    // Rows the media moves after the pass.
    virtual int GetPassStep(int pass);
    // Why the pattern cannot print with the settings it was given; empty when
    // it can. A refused pattern prints nothing.
    virtual std::string RefusalReason() const { return {}; }
    // Called once the step table set and feather row are known, before the
    // refusal check: the step tests size themselves here.
    virtual void ApplyStepChoice() {}
    // Called with the heads' rows known, before the pattern is measured:
    // a pattern whose marks must meet on the media (a vernier's brackets
    // over their references) places them by the rows the heads print on.
    // The reason when the layout leaves it no place.
    virtual std::string FitPlanToHeads() { return {}; }
    // Whether the pattern's table says it inks channel c on this layout,
    // answered from the same rule the class draws by. The base says every
    // channel of the layout, whites included; a class whose table leaves
    // channels blank answers for itself.
    virtual bool PrintsChannel(int channel) const;
    // Whether channel c holds one of the colour roles 0 to roles - 1.
    bool HoldsRole(int c, int roles) const;

    // ---- the job holds what the pattern draws -----------------------------
    // Draws every pass once, as the pass loop will, and sizes the job to it:
    // the task's width grows to the last column drawn (never below the width
    // it was given) and marks left of the image move the pattern right by
    // whole bytes. Before the width and media checks, so that they see the
    // job that prints. Empty when the pattern fits its heads; the reason
    // (with the nozzle) when it draws on a nozzle its head does not have.
    // Empty too when the engine cannot print the head layout: LayoutError()
    // then says why.
    std::string FitJobToPattern();
    // The extent of every channel's drawing over all passes (pattern columns);
    // with `glyphs`, the glyphs each pass placed too (one list a pass).
    DrawExtent MeasurePattern(std::vector<std::vector<PlacedGlyph>>* glyphs = nullptr);
    // The rows the media moves under the pattern: the feeds of all passes
    // and the rows of the heads that draw, at least the task's rows.
    int FedRows();
    // The media rows the feeds before each pass moved the media by, for the
    // passes 0 .. passes - 1: as the feeds' whole motor pulses move it (the
    // step corrections included), or as planned, the pass steps' rows (as a
    // machine whose steps are calibrated moves).
    std::vector<long> FedRowsBefore(int passes, bool asPlanned = false);
    // The rows the feeds before a pass moved the media by, both ways: the
    // one count of feeds to rows that the job's rows, the planned rows and
    // the feeds' shortfall are all read from.
    struct Fed {
        double planned = 0.0;  // the steps' rows (a Y motor move: its pulses')
        double moved = 0.0;    // the feeds' whole pulses' rows (RowsOfPulses)
    };
    // Before each of the passes 0 .. passes (passes + 1 entries).
    std::vector<Fed> FeedsBefore(int passes);
    // A vernier scale drawn into head group g of channel c over nozzles
    // first .. last, its position's first column x0: a reference scale or a
    // tested head's brackets. Noted while the framework measures the
    // pattern, which refuses a layout whose brackets would stand away from
    // their references (VernierPlacement.h).
    void NoteScale(bool reference, int c, int g, int x0, int first, int last);
    // The task's width is the fitted one (when wider) before the rows exist,
    // and the rows draw with the fitted shift.
    void InitTransfers(double arcRemainder) override;
    int FittedBytes() const { return m_nFittedBytes; }
    int DrawShiftBits() const { return m_nDrawShiftBits; }

    // The pass step that asks for one whole Y motor move (YMotorMoveLength)
    // in place of a feed of rows. A pattern's geometry can compute any small
    // row count, -1 included (a row back, which the feed cannot do), so the
    // move has a value no geometry reaches.
    static constexpr int kYMotorMoveStep = std::numeric_limits<int>::min();

    // The feed of a pass in Y motor pulses (kYMotorMoveStep: the Y motor move).
    int PassStepToDevice(int rows);
    int PassStepToDeviceRoller(int rows);
    // The media rows (of the job's Y resolution) a move of these pulses makes.
    double RowsOfPulses(long pulses) const;
    // The rows the feeds after passes from .. to - 1 fall short of the rows
    // their steps ask for (0 where they move at least as far), as the
    // printer moves the media: each step in whole Y pulses with the model's
    // step corrections. A glyph kept a few rows clear of marks a feed away
    // keeps its margin by standing this many rows further from them.
    int FeedShortfall(int from, int to);
    // The most any run of the print's feeds falls short of its steps.
    int MostFeedShortfall();
    // The most rows any head prints later than its band rows put it: white
    // heads behind the colours, or the colours behind white heads ahead
    // (vernier_placement::LagRows). A feed meant to carry the media past a
    // pass's rows carries it this much further, so that the next pass of a
    // head that prints later does not land on them. 0 before the rows exist.
    int MostLeadRows();
    // Whether the class places its passes and marks by the white heads' lead
    // itself (its feeds or its scales count it). Every other pattern is
    // planned as though all heads printed the same rows: each channel's
    // nozzles are drawn in the frame of the heads that print latest, where
    // the heads hold every mark that way (LandsInOneFrame).
    virtual bool PlacesByLead() const { return false; }
    bool LandsInOneFrame() const { return m_bOneFrame; }
    // Nozzles kept between marks of different heads that a pattern lays
    // next to one another down the rows (rows of labels): 1 where a head's
    // lead in that frame is no whole number of its nozzles (a lead of a row
    // between head groups taking turns on the rows), so that it lands up to
    // half a nozzle off the rows the plan gives it; else 0.
    int LeadSlackNozzles() const;
    // The media rows nozzles first .. last of channel c's head group g take
    // in a pass, counted from the band's end with the head's lead (where it
    // prints later than its band rows put it); false when it has none.
    bool NozzleMediaRows(int c, int g, int first, int last, long* lo, long* hi) const;

    // Every channel's strip-fill range becomes the union of the inked rows.
    void UniteFillRowRanges();

    // Glyphs: new buffers the caller owns.
    std::unique_ptr<unsigned char[]> ReadColourLabelGlyph(int channel, int number, int numberStep);
    std::unique_ptr<unsigned char[]> ReadDigitGlyph(bool positive, int magnitude);
    std::unique_ptr<unsigned char[]> ReadSmallDigitGlyph(int digit);
    void DrawNumber(int channel, int group, int number, int x, int row, bool lastDigitFirst);
    // The tens digit of a label whose number is 10 or more (digitW bytes by
    // the label's rows); null for a one-digit label.
    std::unique_ptr<unsigned char[]> LabelTensGlyph(int channel, int number, int numberStep);
    // The label glyph of (labelChannel, number, step) copied into channel c's
    // head of group g at (x, nozzle row): knocked out where every dot under
    // its box is inked (a label in a solid block), its dots added anywhere
    // else; a tens digit stands just left of x, under the same rule.
    void DrawLabel(int c, int g, int x, int row, int labelChannel, int number, int step = 2);
    // The same label added to the rows' dots: beside glyphs whose boxes
    // reach into its bytes.
    void MergeLabel(int c, int g, int x, int row, int labelChannel, int number, int step = 2);
    // While a scope lives, labels and numbers are drawn from another glyph
    // set (a smaller one where the job's own have no room) with that set's
    // sizes; the test's own set and sizes come back when it ends, whatever
    // happens in it. A null set changes nothing.
    class GlyphScope {
    public:
        GlyphScope(CTestPrintBase& t, const GlyphSet* set);
        ~GlyphScope();
        GlyphScope(const GlyphScope&) = delete;
        GlyphScope& operator=(const GlyphScope&) = delete;

    private:
        CTestPrintBase& m_t;
        const GlyphSet* m_set;
        int m_labelW, m_labelH, m_numberW, m_numberH, m_letterW, m_digitW;
    };

    // The same label drawn from the label glyphs of another set (a narrower
    // one where the marks a pattern labels stand closer than its own labels
    // are wide); the box is that set's label width.
    void DrawLabelFrom(const GlyphSet& glyphs, int c, int g, int x, int row, int labelChannel,
                       int number, int step = 2);
    // The glyph set labels are drawn from and every smaller band's
    // (GlyphBands), read from the glyph folder the first time a pattern
    // asks, once per test object (again only under another GlyphScope).
    const GlyphBands& LabelBands() const;

    // Where glyphs may stand: a glyph's box runs from the byte that holds its
    // column to the end of its last byte, so a box placed right after a mark
    // starts at the first whole byte at or after the mark's end (the first
    // column of a byte no mark reaches into). Columns are the pattern's.
    static int GlyphColumnAfter(int x) { return x >= 0 ? (x + 7) / 8 * 8 : -(-x / 8 * 8); }

    // Labels side by side in one row stand apart by a blank the eye sees
    // (glyph_layout::LabelBlank), in the label glyphs drawn now. Whether the
    // boxes of labels at columns left < right keep it (rightTens: the right
    // one has a tens digit before it); the least pitch of label columns
    // that keeps it wherever they fall in their bytes.
    bool LabelsApart(int left, int right, bool rightTens) const;
    int LabelPitch(bool tens) const;
    // Whether the label (labelChannel, number, step) has a tens digit; and
    // whether any channel's label of the numbers 0 .. numbers - 1 has.
    bool LabelHasTens(int labelChannel, int number, int step = 2) const;
    bool AnyLabelHasTens(int numbers) const;

    // Head group g of channel c as a refusal names it: channel, name, group
    // and head level, in the language in use.
    std::string HeadName(int c, int g) const;

    // The letter and digit a channel's label shows (exposed for the tests).
    void LabelLetterAndDigit(int channel, int number, int step, int* letter, int* digit) const;
    // The same for the layout in the store, before a test is made: the
    // labels are numbered by the layout alone.
    static void LabelLetterAndDigitOf(CGlobalParam& p, int channel, int number, int step,
                                      int* letter, int* digit);
    bool LabelKeepsHalfLetter(int channel) const;

    CDataTransfer& Channel(int c) { return *m_pTransfers.at(static_cast<std::size_t>(c)); }
    int Role(int r) const { return m_ChannelOfRole[static_cast<std::size_t>(r)]; }

    // ---- members ------------------------------------------------------------
    std::array<std::vector<int>, kLevels> m_HeadsByLevel;
    int m_nPassNum = 0;
    double m_dMmPerPulseY = 0.0;
    // Channel of each colour role; -1 for a role the layout does not fill.
    std::array<int, kRoles> m_ChannelOfRole{};
    std::vector<int> m_NoOffsetChannels;
    std::vector<int> m_OffsetChannels;
    int m_nHeadNum = 0;
    int m_nMaxHeadLevel = 0;
    int m_nColourNum = 0;
    int m_nWhiteHeadVerPos = 0;
    int m_nStepCount = 1;
    int m_nSecondStepRows = 0;
    int m_nLabelGlyphW = 0;
    int m_nLabelGlyphH = 0;
    int m_nNumberGlyphW = 0;
    int m_nNumberGlyphH = 0;
    int m_nLetterW = 0;
    int m_nDigitW = 0;
    int m_nVernierUnit = 10;
    int m_nSmallDigitW = 0;
    int m_nSmallDigitH = 0;
    // The step tables the step dialogs chose (0 .. 4) and the feather row.
    int m_nStepTableSet = 0;
    int m_nStepFeatherIndex = 0;
    // How long the loop rests after each pass (ms); the tests shorten it.
    int m_nRestMs = 100;
    int m_nWideRestMs = 200;

protected:
    TestPrintHost* m_pHost = nullptr;
    const GlyphSet* m_pGlyphs = nullptr;

private:
    mutable std::unique_ptr<GlyphBands> m_pLabelBands;
    mutable const GlyphSet* m_pLabelBandsOf = nullptr;
    std::string OffNozzleRefusal(const DrawExtent& e) const;
    // The media only moves forward: empty when no pass of the plan feeds
    // back, else why the pattern is refused (the first pass that would, with
    // its rows).
    std::string BackwardFeedRefusal();
    // Where the heads print their own band rows and the white heads lead
    // the colours (or follow them): empty when no label or number of a head
    // takes ink of a head of another lead on the media (with every pass as
    // the feeds lay it), else why the pattern is refused, naming the two
    // heads and the lead. The glyphs are those the measure placed, pass by
    // pass; the rows under them are drawn.
    std::string LeadMeetRefusal(const std::vector<std::vector<PlacedGlyph>>& glyphs);
    // Whether the heads of the layout print a lead apart (the lead check
    // reads the glyphs of the measure then).
    bool LeadsApart();
    // The scales drawn while the pattern is measured, and the pass drawn.
    std::vector<VernierScaleNote>* m_pScaleLog = nullptr;
    int m_nMeasuredPass = 0;
    int m_nFittedBytes = 0;
    int m_nDrawShiftBits = 0;
    bool m_bOneFrame = true;
    void SetLeadFrame();

    void PlaceLabel(int c, int g, int x, int row, int labelChannel, int number, int step,
                    bool merge);
    void FillRoles();
    void FillChannelLists();
    void FillHeadLevels();
    // One pass: draw, convert, feed, hand over; whether the loop goes on.
    enum : int { kGoOn = 0, kEndOk = 1, kEndFailed = 2 };
    int RunPass(int pass);
    void DrawAndConvert(int pass);
    PrintPassRecord PassRecordOf(int pass, int columns, int feed);
    int FeedPulses(int rows, bool roller);
};
