#pragma once

// Converts the CUPS raster of a print job (what the usual filters make of a
// PDF for this queue) into one RIP job stream: pages one below the other,
// four planes (yellow, magenta, cyan, black), one bit per dot, followed by
// blank planes up to the printer model's colour count (its light inks print
// nothing), since the program refuses a job of another colour count. Contone
// rasters are dithered (8 x 8 ordered); grey rasters print on black.
// Rows are kept in a spool file until the last page, since the stream's
// header states the rows of the whole job.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/load/RipFileHeader.h"

struct RasterPage {
    int width = 0;         // dots
    int height = 0;        // lines
    int bitsPerColor = 0;  // 1 or 8
    int colorSpace = 0;    // CUPS colour space: 0 W, 3 K, 6 CMYK, 18 SW
    int colorOrder = 0;    // 0 chunky, 1 banded
    int bytesPerLine = 0;  // as the raster gives it
    int xDpi = 0;
    int yDpi = 0;
};

class RasterToRip {
public:
    static constexpr int kPlanes = 4;

    // Planes of the stream: kPlanes to 8; false (nothing changed) outside.
    bool SetOutputPlanes(int planes);
    int OutputPlanes() const { return m_outputPlanes; }
    // The planes a job asks for: its option "StelmarPlanes=N" (the job's
    // options as the print service hands them to a filter), else the queue's
    // default in its PPD ("*DefaultStelmarPlanes: N"); 0 when neither says.
    static int RequestedPlanes(const std::string& jobOptions, const std::string& ppdText);

    // spool: a temporary file for the rows (the converter does not own it).
    explicit RasterToRip(std::FILE* spool) : m_spool(spool) {}

    // False, with the reason, for a raster this printer cannot take.
    bool BeginPage(const RasterPage& page, std::string* error);
    // One raster line of the current page (bytesPerLine bytes).
    void AddLine(const uint8_t* line);
    // Writes the header and every row to out; false when nothing was
    // printed or the spool failed.
    bool Finish(std::FILE* out, std::string* error);

    RipFileHeader Header() const;
    int Rows() const { return m_rows; }

private:
    struct Run {
        int bytesPerRow;  // of one plane, in the spool
        int rows;
    };
    int Ink(int plane, const uint8_t* line, int x) const;  // 0..255
    bool ValidPage(const RasterPage& page) const;

    std::FILE* m_spool;
    RasterPage m_page;
    int m_outputPlanes = kPlanes;
    int m_pageLine = 0;
    int m_rows = 0;
    int m_maxBytesPerRow = 0;
    int m_xDpi = 0;
    int m_yDpi = 0;
    std::vector<Run> m_runs;
    std::vector<uint8_t> m_row;
};
