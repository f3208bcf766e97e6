#pragma once

// Whether every glyph of a test pattern reads as itself on the media, with
// every channel as it lands: a pattern's passes are handed in as drawn (the
// channels' band rows and the glyphs placed in them), each band standing on
// the media where the machine puts it (a channel's band ends with the first
// channel's, but heads that print later, white heads behind the colours or
// the colours behind white heads ahead, lay theirs that many rows back, as
// the brackets judge has them; every feed moves the media by the rows of
// its pulses), and each
// glyph's box on the media (its bytes of the row, from its first row to its
// last, whichever head's rows lie between) must hold its glyph's dots and
// no other ink, and overlap no other glyph's box. The same glyph printed on
// the rows of several heads at one place (to print it bolder) is one glyph.
// Glyphs side by side in one row (their inked rows meet) stand apart by a
// blank the eye sees: at least half a digit's width between their inked
// columns, the digit of the glyph file each comes from (the label file's
// digit cell, a third of a number glyph, which holds a sign and two digits,
// the small-digit cell), the larger of the two. A digit placed in its own
// box right before the next box of one label or number (a label's tens, a
// small number's digits) is part of that word, not a neighbour.

#include <string>
#include <utility>
#include <vector>

#include "engine/transfer/PlacedGlyph.h"

class CTestPrintBase;

class GlyphMedia {
public:
    // The media row a pass's band starts from is counted from the feeds;
    // the channels' band row counts say where each channel's band stands.
    explicit GlyphMedia(CTestPrintBase& t);

    // The pattern is drawn twice, pass by pass: first the glyphs placed in
    // each pass are noted, then each pass's rows, as the channels left them,
    // are laid under every glyph's box (a box meets marks of the passes
    // before its own as well). fedRows: the rows the media moved before
    // the pass.
    void NoteGlyphs(const std::vector<PlacedGlyph>& placed, int pass, long fedRows);
    // Every glyph noted: the boxes are put in order down the media.
    void Seal();
    // Called for every pass in turn, from pass 0.
    void LayPass(long fedRows);
    // Whether a pass fed by fedRows lays any channel's rows under a glyph's
    // box (one that does not need not be drawn for them).
    bool Meets(long fedRows) const;
    // Zeroes the bytes of channel c's band that the pass lays under a
    // glyph's box: the bytes LayPass reads (the pass loop clears a channel's
    // whole band, but no other byte is read).
    void ClearRowsRead(int c, long fedRows);
    // Rows a feed of these pulses moves the media, as the stand-in counts.
    long RowsOfPulses(long pulses) const;

    // What reads wrong, one line a glyph.
    std::vector<std::string> Faults() const;
    int Glyphs() const { return static_cast<int>(m_boxes.size()); }

private:
    struct Box {
        int channel = 0, pass = 0;
        long firstByte = 0;
        int bytes = 0;
        long top = 0, bottom = 0;  // media rows
        std::vector<int> rows;     // band rows of the glyph's rows, as placed
        std::vector<unsigned char> glyph;
        std::vector<unsigned char> want, seen;  // (bottom - top + 1) x bytes
        // The passes and channels that laid other ink in the box.
        std::vector<std::pair<int, int>> intruders;
        // The glyph's own ink on the media: rows and columns (dots of the
        // band row); none when inkRight < inkLeft.
        long inkTop = 0, inkBottom = -1, inkLeft = 0, inkRight = -1;
        // The width of a digit of the glyph's file (columns; 0: a block of
        // no glyph file's size), and whether the box is a lone digit cell.
        int digitColumns = 0;
        bool digitPiece = false;
        bool Meets(const Box& o) const {
            return top <= o.bottom && o.top <= bottom && firstByte < o.firstByte + o.bytes &&
                   o.firstByte < firstByte + bytes;
        }
        bool Twin(const Box& o) const {
            return firstByte == o.firstByte && bytes == o.bytes && glyph == o.glyph;
        }
        bool Same(const Box& o) const {
            return Twin(o) && channel == o.channel && pass == o.pass && rows == o.rows;
        }
        bool InkRowsMeet(const Box& o) const {
            return inkTop <= o.inkBottom && o.inkTop <= inkBottom;
        }
    };
    // The digit width of a box of this size and what it holds (the job's
    // band first, then every band, widest first).
    void Classify(Box& b) const;
    // Whether the two boxes are parts of one label or number.
    static bool OneWord(const Box& a, const Box& b);
    // Blank columns between the two glyphs' ink; the fault line when it is
    // less than the pair needs (empty otherwise).
    std::string Crowding(const Box& a, const Box& b) const;
    void Note(const PlacedGlyph& g, int pass, long fedRows);
    // The boxes that may meet media rows first .. last (by their tops).
    std::pair<std::size_t, std::size_t> Near(long first, long last) const;
    std::string Where(const Box& b) const;

    CTestPrintBase& m_t;
    std::vector<long> m_bandEnd;  // per channel: its band rows
    // Per channel: the media rows its heads print later than its band rows
    // say (white heads behind the colours, or the colours behind whites
    // ahead: vernier_placement::LagRows).
    std::vector<long> m_lag;
    long m_imageByte = 0;
    double m_rowsPerPulse = 0.0;
    std::vector<Box> m_boxes;
    int m_laid = 0;  // passes laid
    long m_tallestBox = 0;
    long m_tallestBand = 0;
};
