/*
 * Builds small raster files in memory, turns them into JPEG previews through CRipRead and reads
 * the pictures back for checking. A test fills a header and a byte function, stores the result
 * with Put, passes the path to Make and then looks at the image from Load. The fixture keeps what
 * the last run left in info and error, next to the progress calls. It shares the singleton store,
 * which is rebuilt for each test and destroyed while the folder still exists.
 */
#pragma once

// RIP files for the preview tests, drawn plane by plane, and the store they
// are previewed with.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/load/RipFileHeader.h"
#include "jobs/CRipRead.h"
#include "jobs/JpegFile.h"
#include "platform/TempProgramFolder.h"
#include "TestPaths.h"

// byte(row, plane, byte index) of the raster.
using RasterBytes = std::function<uint8_t(int, int, int)>;

// The raster follows the header row by row, with the planes of a row one after another. Plane p of
// row r thus starts at kSize + (r * planes + p) * bytesPerRow: with 4 planes of 8 bytes, row 1
// plane 2 lies 48 bytes after the header.
inline std::vector<uint8_t> RipFile(const RipFileHeader& h, const RasterBytes& byte) {
    std::vector<uint8_t> bytes(RipFileHeader::kSize);
    h.ToBytes(bytes.data());
    for (int r = 0; r < h.rows; ++r)
        for (int p = 0; p < h.planes; ++p)
            for (int b = 0; b < h.bytesPerRow; ++b) bytes.push_back(byte(r, p, b));
    return bytes;
}

// One bit a dot, so the used width covers the whole row: the default 8 bytes give 64 dots.
inline RipFileHeader SmallHeader(int planes, int rows, int bytesPerRow = 8, int dpi = 360) {
    RipFileHeader h;
    h.xDpi = dpi;
    h.yDpi = dpi;
    h.bytesPerRow = bytesPerRow;
    h.rows = rows;
    h.usedWidth = bytesPerRow * 8;
    h.planes = planes;
    h.bitsPerDot = 1;
    return h;
}

class PreviewTest : public ::testing::Test {
protected:
    PreviewTest() {
        std::ifstream in(stelmar_test::SourceDir() + "/resources/default/stelmar.ini", std::ios::binary);
        home.Write("stelmar.ini", std::string(std::istreambuf_iterator<char>(in), {}));
        CGlobalParam::DestroyInstance();
        store = CGlobalParam::GetInstance();
        store->PreviewDir = 0;
        store->PrintHeadRowWCVMode = 0;
        store->VerOffset.clear();
        store->ColorNo = 5;
        store->WhiteColorNo = 1;
        store->InvalidateLookupCaches();
        std::filesystem::create_directories(home.PathOf("Works"));
    }
    ~PreviewTest() override { CGlobalParam::DestroyInstance(); }

    std::string Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        return home.Write(name, std::string(bytes.begin(), bytes.end()));
    }

    // Makes the preview of the file into "Works/p.jpg".
    int Make(const std::string& rip, bool zoom, int rowLimit, PreviewRect view = {0, 0, 1000, 800}) {
        CRipRead reader(*store, rip, view);
        // Progress is appended and not cleared, so a second Make in one test adds to the pairs of
        // the first, while error is replaced.
        reader.SetProgress([this](int done, int total) { progress.emplace_back(done, total); });
        const int result = reader.MakePreview(Preview(), info, zoom, rowLimit);
        error = reader.Error();
        return result;
    }
    std::string Preview() const { return home.PathOf("Works/p.jpg"); }

    // Takes a name relative to the folder, unlike Preview(), which gives the full path. A failed
    // read marks the test as failed but still returns.
    PreviewImage Load(const std::string& name) const {
        PreviewImage image;
        std::string why;
        EXPECT_TRUE(JpegFile::Read(home.PathOf(name), image, &why)) << why;
        return image;
    }

    TempProgramFolder home;
    CGlobalParam* store = nullptr;
    RipPreviewInfo info;
    std::string error;
    std::vector<std::pair<int, int>> progress;
};

// Red, green, blue of a decoded pixel near an expected colour: JPEG keeps
// flat areas within a few steps.
#define EXPECT_RGB_NEAR(image, x, y, r, g, b)                                        \
    do {                                                                             \
        const uint8_t* px_ = (image).Pixel((x), (y));                                \
        EXPECT_NEAR(px_[2], (r), 12) << "red at " << (x) << "," << (y);              \
        EXPECT_NEAR(px_[1], (g), 12) << "green at " << (x) << "," << (y);            \
        EXPECT_NEAR(px_[0], (b), 12) << "blue at " << (x) << "," << (y);             \
    } while (0)
