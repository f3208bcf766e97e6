/*
 * Gives loader tests a fresh temporary folder, a newly created parameter object and a task, all
 * set to plain values that a test then changes for its own case. A test writes its raster with
 * Rip, opens a loader on the returned path, loads a band and compares it with the rows built by
 * Range, Blank and Join. Loading moves the loader on to its other buffer, so the check steps back
 * to read the band just filled.
 */
#pragma once

// A program folder with a store, a task and RIP files for the loader's tests,
// and checks of loaded bands against the files' known pixels.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RipFixture.h"
#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "engine/load/CLoadFromDefault.h"
#include "platform/TempProgramFolder.h"
#include "TestPaths.h"

// A band line: the file row it must hold, or kBlank.
constexpr int kBlank = -1;

class LoadTest : public ::testing::Test {
protected:
    // The ini is in the folder before the parameter object is created anew, and the old object
    // goes first so that no setting of an earlier test carries over.
    LoadTest() {
        std::ifstream in(stelmar_test::SourceDir() + "/resources/default/stelmar.ini", std::ios::binary);
        home.Write("stelmar.ini", std::string(std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()));
        CGlobalParam::DestroyInstance();
        param = CGlobalParam::GetInstance();
        param->TaskGap = 0;
        param->WhiteRowMode = 0;
        param->Strip = 0;
        param->StripPos = 0;
        param->BlankJumpMode = 0;
        param->HeadManufacturer = "KM1024i";
        param->DbPrtRotateLUp_Real = 0;
        // 254 dpi is 10 lines per millimetre, which keeps expected line counts round.
        task.m_nPrintYDpi = 254;
        task.m_nFileYDpi = 254;
        task.m_nVertCopies = 1;
    }
    // The destructor body runs before the members are destroyed, so the parameter object goes
    // while the folder still exists.
    ~LoadTest() override { CGlobalParam::DestroyInstance(); }

    std::string Rip(const std::string& name, const RipShape& shape) {
        return WriteRip(home.PathOf(name), shape);
    }

    // Every line of the loader's last band (the buffer before the current
    // one) against the expected rows of the file; lines after them blank.
    static void ExpectBand(CLoadData& loader, const std::vector<int>& rows, int fileId = 0,
                           int fileIndex = 0) {
        // Two buffers take turns, so flipping the index reaches the band before. It is flipped
        // back ahead of the assertion, which may return early, so the loader's own state is left
        // as it was.
        loader.m_currentBuffer ^= 1;
        const uint8_t* band = loader.CurrentBuffer(fileIndex);
        loader.m_currentBuffer ^= 1;
        ASSERT_NE(band, nullptr);
        const int64_t line = loader.LineBytes();
        // Runs over the whole capacity and not just the given rows, so leftovers after a short
        // band are caught too.
        for (int k = 0; k < loader.CapacityLines(); ++k) {
            const int row = k < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(k)] : kBlank;
            for (int p = 0; p < loader.Planes(); ++p) {
                for (int b = 0; b < loader.BytesPerRow(); ++b) {
                    const uint8_t want = row == kBlank ? 0 : Pixel(fileId, row, p, b);
                    const uint8_t got = band[k * line + p * loader.BytesPerRow() + b];
                    if (got != want) {
                        ADD_FAILURE() << "band line " << k << " plane " << p << " byte " << b
                                      << ": " << int(got) << ", want row " << row << " ("
                                      << int(want) << ")";
                        // Stops at the first wrong byte; a shifted band would otherwise report
                        // nearly every one.
                        return;
                    }
                }
            }
        }
    }

    // Both ends are included and the order may fall: Range(5, 3) gives 5, 4, 3. The result has at
    // least one row.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> rows;
        for (int r = first; first <= last ? r <= last : r >= last; first <= last ? ++r : --r) {
            rows.push_back(r);
        }
        return rows;
    }
    // n must not be negative, as it is converted to an unsigned size.
    static std::vector<int> Blank(int n) { return std::vector<int>(static_cast<size_t>(n), kBlank); }
    static std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    TempProgramFolder home;
    // Points to the shared instance, which the fixture's destructor releases through
    // DestroyInstance; never delete it here.
    CGlobalParam* param = nullptr;
    TaskItem task;
};
