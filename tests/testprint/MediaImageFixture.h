#pragma once

// A family's test print run against the in-process board stand-in, and the
// media the stand-in rebuilds from the nozzle words and feeds it received.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "StandInTravel.h"
#include "TestPaths.h"
#include "TestPrintFixture.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"
#include "boardsim/media/SimProgramMachine.h"
#include "config/CGlobalParam.h"
#include "device/CKtPCIE.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "engine/PrintState.h"
#include "engine/StandInFixture.h"
#include "platform/Clock.h"
#include "platform/HangGuard.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestFactoryRegistry.h"

class MediaImageTest : public TestPrintTest {
public:
    // Runs of inked dots of a media row between two columns: (first, length).
    // Beyond the media's edges the paper is blank. The row is read a byte
    // at a time where its bytes are blank or inked whole, a word at a time
    // over blank stretches, and not at all when no dot was set in it.
    static std::vector<std::pair<int, int>> Runs(const boardsim::SimMediaImage& image, int c,
                                                 int row, int from, int to) {
        std::vector<std::pair<int, int>> runs;
        const boardsim::SimJobShape& shape = image.Shape();
        if (row < 0 || row >= shape.rows || !image.RowInked(c, row)) return runs;
        const uint8_t* bytes = image.Row(c, row);
        const int last = std::min(to, 8 * shape.bytesPerRow);
        const auto dot = [bytes](int x) { return ((bytes[x / 8] >> (7 - x % 8)) & 1) != 0; };
        int x = std::max(from, 0);
        while (x < last) {
            if (x % 8 == 0 && x + 64 <= last) {
                uint64_t word = 0;
                std::memcpy(&word, bytes + x / 8, sizeof word);
                if (word == 0) {
                    x += 64;
                    continue;
                }
            }
            if (x % 8 == 0 && x + 8 <= last && bytes[x / 8] == 0) {
                x += 8;
                continue;
            }
            if (!dot(x)) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < last) {
                if (end % 8 == 0 && end + 8 <= last && bytes[end / 8] == 0xFF) {
                    end += 8;
                    continue;
                }
                if (!dot(end)) break;
                ++end;
            }
            runs.emplace_back(x, end - x);
            x = end;
        }
        return runs;
    }

protected:
    // Loads the model for printing on the stand-in (of one PCIe card) at a
    // fixed X origin.
    CGlobalParam& StandInModel(const std::string& file) {
        EndStandIn();
        return StartStandIn(Model(file), false);
    }
    // Starts a stand-in for printing the loaded model at a fixed X origin:
    // on one PCIe card, or with ownBoard on the board its model file names
    // (its PCIe cards, one or two, or either USB board). The stand-in of a
    // print before has gone (EndStandIn) before the model was loaded: its
    // threads read the store.
    CGlobalParam& StartStandIn(CGlobalParam& p, bool ownBoard) {
        p.OfflineDebugMode = 0;
        p.Origin = 1;
        p.OriginPrintStyle = 0;
        p.OriginPos = 200;
        p.MaxAccDist = 20;
        p.HeadToSensorDist = 0;
        p.UVLampCtrl = 0;
        p.AutoFlash = 0;
        p.AutoMoisturize = 0;
        p.CarriageIfInstall = 0;
        p.IsMakeLog = 0;
        p.IsDebug = 0;
        ResetEngineFlags();
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        if (ownBoard && p.OutputCardNum == 2) options.deviceNumbers = {0, 1};
        if (ownBoard && p.OutputInterface == kBoardUsb)
            options.usb = boardsim::SimUsbProtocol::Legacy;
        if (ownBoard && p.OutputInterface == kBoardUsbV3)
            options.usb = boardsim::SimUsbProtocol::Frames;
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        model->SetAxisTravel(0, kTravel);
        model->SetKeepPassData(true);
        // Each pass takes its own columns' words, however early the next
        // pass's words arrive: a word per nozzle slot of a board word and
        // column, as the stand-in program takes them from the model (a
        // Kyocera head's two halves share a word).
        model->SetColumnBytes(boardsim::SimProgramMachine::Of(p).columnBytes);
        if (ownBoard)
            pcie.reset(CVornDeviceInterface::Create());
        else
            pcie = std::make_unique<CKtPCIE>();
        // The board's pass time-out runs on the sped-up clock, a fraction of
        // a real second here: a loaded machine takes longer to hand over a
        // pass, which is no fault of the print. The board object narrows the
        // store's time-outs when it is made: they are opened up after that.
        p.DataTimeoutBidi = p.DataTimeoutUnbidi = 99999999;
        pcie->RescanDevices();
        frame.device = pcie.get();
        frame.state = PrintFrame::kPrinting;
        reader = std::make_unique<StatusReader>(*pcie, frame, sim->News());
        AskTravel();
        return p;
    }
    // Lets the stand-in of the print before go.
    void EndStandIn() {
        reader.reset();
        pcie.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
    }
    // The stand-in's travel is told before each print (see StandInTravel.h).
    // A model of a USB board has the board object send no frames, so neither
    // its query nor the range check's goes out: there is no answer to wait for.
    void AskTravel() {
        if (CGlobalParam::GetInstance()->OutputInterface != kBoardPcieV3) return;
        EXPECT_TRUE(WaitForTravel(*pcie, kTravel)) << "the stand-in told no travel";
    }

    static constexpr int32_t kTravel = 10'000'000;

    ~MediaImageTest() override { EndStandIn(); }

    // Prints the type through the family's factory (as the test-print
    // thread calls it) and rebuilds mediaRows rows of the media.
    boardsim::SimMediaImage Print(const char* family, int type, int mediaRows, int resolution = -1,
                                  TaskItem* shape = nullptr) {
        const TaskItem t = PrintOnly(family, type, resolution);
        if (shape != nullptr) *shape = t;
        return Rebuild(t, mediaRows);
    }

    // Prints the type through the family's factory; the shape of its job.
    TaskItem PrintOnly(const char* family, int type, int resolution = -1) {
        std::unique_ptr<CTestFactroryBase> factory = TestFactoryRegistry::Create(family);
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        factory->m_nRestMs = 0;
        CGlobalParam& p = *CGlobalParam::GetInstance();
        const int style = p.WhiteHeadPrintStyle;
        p.WhiteHeadPrintStyle = 0;
        AskTravel();
        // As the test-print thread does: the board reads the words by the
        // job's bits per dot.
        pcie->SetHeadType(-1);
        PrintGuarded(*factory, type, resolution);
        EXPECT_FALSE(starved) << "the stand-in waited for a pass's data after the program had sent "
                                 "all it would";
        EXPECT_FALSE(hung) << "the print hung: no pass for the hang guard's time";
        p.WhiteHeadPrintStyle = style;
        return factory->m_Task;
    }

    // Rebuilds mediaRows rows of the media of the passes the stand-in kept
    // for a job of that shape; -1: every row they reach (the first band and
    // every feed after it).
    boardsim::SimMediaImage Rebuild(const TaskItem& t, int mediaRows) {
        CGlobalParam& p = *CGlobalParam::GetInstance();
        const auto job = [&](int rows) {
            return boardsim::SimJobShape{t.m_nPrintXDpi, t.m_nPrintYDpi, std::max(t.m_nBitsPerDot, 1),
                                         p.ColorNo, t.m_nBytesPerRow, rows};
        };
        boardsim::SimMediaImage image;
        // The passes' data is the job's whole print: it is read where the
        // stand-in keeps it, not copied out.
        model->ReadPasses([&](const std::vector<const boardsim::SimPass*>& passes) {
            if (mediaRows < 0) {
                const boardsim::SimMediaJob probe(p, job(1));
                int64_t fed = 0;
                for (const boardsim::SimPass* pass : passes) fed += pass->feed;
                mediaRows = probe.BandRows() + std::max(probe.RowsOfPulses(fed), 0) + 1;
            }
            boardsim::SimMediaJob media(p, job(mediaRows));
            EXPECT_TRUE(media.Error().empty()) << media.Error();
            std::string error;
            // The first pass puts its band at the top of the media.
            EXPECT_TRUE(boardsim::SimMediaImage::Compose(media, passes, media.BandRows(), &image,
                                                         &error))
                << error;
        });
        return image;
    }

    // Composes the media of the passes the stand-in kept, read where it
    // keeps them (SimMediaImage::Compose).
    bool ComposeKept(boardsim::SimMediaJob& media, int firstRows, boardsim::SimMediaImage* image,
                     std::string* error) {
        bool composed = false;
        model->ReadPasses([&](const std::vector<const boardsim::SimPass*>& passes) {
            composed = boardsim::SimMediaImage::Compose(media, passes, firstRows, image, error);
        });
        return composed;
    }

    // Prints the type while watching the stand-in: once the program has sent
    // all the data it will, a pass still short of its data would hold the
    // board (and the print) until the board's data time-out, which these
    // tests open up; a print that hangs otherwise prints no pass for the hang
    // guard's time. The machine then drops offline, which ends the print; as
    // it does once the stand-in has printed mostPasses passes (a pattern of
    // hundreds judged on its first ones).
    void PrintGuarded(CTestFactroryBase& factory, int type, int resolution,
                      std::size_t mostPasses = std::numeric_limits<std::size_t>::max()) {
        starved = hung = false;
        g_bSenderFinished = 0;
        std::atomic<bool> done{false};
        std::thread guard([&] {
            const auto news = sim->News();
            const auto bound = stelmar_test::WaitBound(std::chrono::seconds(60));
            auto until = std::chrono::steady_clock::now() + bound;
            std::size_t passes = model->PassCount();
            while (!done) {
                const uint64_t seen = news->Count();
                // The pass is looked at first: a pass is commanded only after
                // this print's sender has started (and cleared the flag).
                if (model->PassWaitsForData() && g_bSenderFinished != 0) starved = true;
                if (model->PassCount() != passes) {
                    passes = model->PassCount();
                    until = std::chrono::steady_clock::now() + bound;
                }
                if (std::chrono::steady_clock::now() > until) hung = true;
                if (starved || hung || passes >= mostPasses) {
                    frame.state = PrintFrame::kOffline;
                    return;
                }
                news->WaitAfter(seen, std::chrono::milliseconds(20));
            }
        });
        factory.PrintTest(&host, type, -1, -1, resolution, -1);
        done = true;
        guard.join();
    }

    bool starved = false, hung = false;
    // The program's waits for the board's answers (the X travel's two
    // seconds before every print) last a tenth of a real second at this
    // pace, which a loaded machine's scheduling leaves room for: at a
    // hundred times they lasted 20 ms, and a print was now and then refused
    // for want of the travel's answer. The prints take their processor time
    // alike at either pace.
    platform::ScopedClockScale m_scale{20.0};
    TempDeviceFolder devices;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CVornDeviceInterface> pcie;
    std::unique_ptr<StatusReader> reader;
};
