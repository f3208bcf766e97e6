#pragma once

// The print geometry the stand-in rebuilds the media with: the machine of
// the printer model file and the shape of the job (resolution, dot bits,
// planes, row width). The program corrects its data for the heads'
// horizontal and vertical errors and its feeds for the medium's slip: with
// the heads as modelled and feeds uncalibrated (a test pattern, which
// measures them) a correction shows as a shift on the media; as calibrated,
// the corrections cancel out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/load/RipFileHeader.h"
#include "engine/transfer/NozzleWordLayout.h"

class CDataTransfer;
class CGlobalParam;
class PassInverse;
struct PrintedHeadBit;
class PrintFrame;

namespace boardsim {

struct SimJobShape {
    int xDpi = 0;
    int yDpi = 0;
    int bitsPerDot = 1;
    int planes = 0;
    int bytesPerRow = 0;
    int rows = 0;

    static SimJobShape FromHeader(const RipFileHeader& header);
};

// Where the stand-in's heads sit: exactly where the model file puts them
// (the program's corrections for the heads' errors then show as shifts), or
// where the model's calibration says they are (the corrections cancel out).
enum class SimHeads { AsModelled, AsCalibrated };

struct SimPass;

// What the board's traffic says of the job's print settings, and what the
// stand-in takes for the rest. The carriage's print speed picks the heads'
// horizontal calibration. The pass mode, which picks the feed correction of
// every step, never reaches the board: with calibrated feeds the medium slips
// by the correction of the task File > Open makes of the job's file (the
// print mode of its resolution), so that the program's corrections cancel
// out as they do on a calibrated machine, and the first pass holds the rows
// that task's step table loads first.
struct SimJobSettings {
    int speedIndex = 0;
    bool calibratedFeeds = false;

    // From the passes the board printed for a job of this shape.
    static SimJobSettings FromBoard(CGlobalParam& store, const SimJobShape& shape,
                                    const std::vector<SimPass>& passes);
};

class SimMediaJob {
public:
    // Builds the geometry from the store as it stands; with the heads as
    // modelled its head errors (horizontal and vertical) are set aside
    // meanwhile. Error() says why when it
    // cannot: a shape without resolution, planes or row bytes, or one whose Y
    // resolution gives the heads no rows, is refused rather than rebuilt blank.
    SimMediaJob(CGlobalParam& store, const SimJobShape& shape,
                SimHeads heads = SimHeads::AsModelled, const SimJobSettings& settings = {});
    ~SimMediaJob();
    SimMediaJob(const SimMediaJob&) = delete;
    SimMediaJob& operator=(const SimMediaJob&) = delete;

    const std::string& Error() const { return m_error; }
    int Channels() const;
    // Channels that print without white printing (the white ones print
    // nothing then).
    int ColourChannels() const { return m_colourChannels; }
    // Band rows of the first channel (the rows the heads span), or of the
    // channel given (its vertical offset rows included).
    int BandRows() const;
    int BandRows(int channel) const;
    // Media rows channel `channel`'s band rows print before the first
    // channel's: the rows its band holds above the heads', less those its
    // heads sit further on the carriage than the first channel's (the white
    // heads' place, which only a file's band shifts its rows for).
    int RowOffset(int channel) const;
    // The first bit of the image within a band row.
    int ImageFirstBit() const;
    int WordBits() const { return m_wordBits; }
    const SimJobShape& Shape() const { return m_shape; }
    // Rows a feed of this many pulses moves the media (from the start): its
    // length in rows of the heads' physical pitch (the model's real
    // resolution), not of the nominal one.
    int RowsOfPulses(int64_t pulses) const;
    // Pulses of each feed the medium does not move (0 unless calibrated
    // feeds): what the program added to the step for the slip.
    double FeedSlipPulses() const { return m_feedSlipPulses; }
    // Rows of the job the program's first pass holds beyond those the first
    // feed moves (its step table's first entry less its second), when the
    // stand-in plays the job File > Open makes (calibrated feeds); else 0.
    int FirstPassExtraRows() const { return m_firstPassExtraRows; }

    // The nozzle words of a pass, forward or back, over the columns the
    // channels were last prepared with (InverseOf).
    NozzleWordLayout LayoutOf(bool forward) const;
    // The way back from a pass's words on card `card` to channel
    // `channel`'s band rows.
    std::unique_ptr<PassInverse> InverseOf(int channel, bool forward, int card = 0) const;
    // An older board: its pass data is one 16-bit word a column and
    // nozzle slot, a bit a head, in place of nozzle words.
    bool OlderBoard() const { return m_olderBoard; }
    // Channel `channel`'s set bits of an older board's pass data, traced
    // back to its band rows.
    std::vector<PrintedHeadBit> TraceOlderBoard(int channel, bool forward,
                                                const std::vector<uint8_t>& words) const;
    // The cards whose data the heads print: both at 32 bits on two cards,
    // else card 0 alone (at 64 bits card 0 drives every head).
    int DataCards() const;

private:
    struct Job;
    // Why the stand-in cannot place a job of this shape ("" when it can).
    static std::string ShapeError(const SimJobShape& shape);
    // From the program's job of the task File > Open makes of the file,
    // which the stand-in plays with calibrated feeds: the rows its first
    // pass holds, and the correction it adds to each feed, in pulses.
    void ReadFileJob(CGlobalParam& store);
    std::unique_ptr<PrintFrame> m_frame;
    std::unique_ptr<Job> m_job;
    SimJobShape m_shape;
    std::string m_error;
    int m_wordBits = 32;
    int m_slots = 0;
    int m_colourChannels = 0;
    int m_cards = 1;
    bool m_olderBoard = false;
    double m_mmPerPulseY = 0.0;
    // Media rows an inch: the job's lines at the heads' physical pitch.
    double m_rowsPerInch = 0.0;
    double m_feedSlipPulses = 0.0;
    int m_firstPassExtraRows = 0;
    std::string m_headModel;
};

}  // namespace boardsim
