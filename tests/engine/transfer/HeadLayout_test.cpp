// The head layout check before a job builds its transfer objects, the head
// model tables it rests on, and the data bit masks of the head records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "../EngineTestSupport.h"
#include "TransferTestSupport.h"
#include "engine/transfer/HeadLayoutCheck.h"
#include "engine/transfer/HeadModelTables.h"
#include "platform/MessageBox.h"

namespace {

using ::testing::HasSubstr;

TEST(HeadModelTables, NozzleSlotsOfTheStaggeredModels) {
    // SG1024-2C swaps each group of four.
    const int swapped[] = {3, 2, 1, 0, 7};
    for (int f = 0; f < 5; ++f) EXPECT_EQ(StagingSlot("SG1024-2C", f, 0, 32).slot, swapped[f]);
    // Kyocera's second half starts again at slot 0, one bit up.
    EXPECT_EQ(StagingSlot("Kyocera-KJ4A", 700, 0, 32).slot, 36);
    EXPECT_EQ(StagingSlot("Kyocera-KJ4A", 700, 0, 32).bitOffset, 1);
    EXPECT_EQ(StagingSlot("Kyocera-KJ4A", 663, 0, 32).bitOffset, 0);
    // Polaris interleaves its two rows of 128.
    const int polaris[] = {0, 1, 2, 3, 128, 129, 255};
    const int slots[] = {0, 1, 4, 5, 2, 3, 255};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(StagingSlot("Polaris512", polaris[k], 0, 32).slot, slots[k]);
    // ... and swaps neighbours on USB channels with 16-bit words.
    EXPECT_EQ(StagingSlot("Polaris512", 0, 1, 16).slot, 1);
    EXPECT_EQ(StagingSlot("Polaris512", 1, 1, 16).slot, 0);
    EXPECT_EQ(StagingSlot("KM1024a", 0, 0, 32).slot, 0);
    EXPECT_EQ(StagingSlot("KM1024a", 1, 0, 32).slot, 256);
    EXPECT_EQ(StagingSlot("KM1024", 4, 1, 16).slot, 5);
    EXPECT_EQ(StagingSlot("KM1024", 4, 1, 32).slot, 4);
    EXPECT_EQ(SlotsPerPosition("Kyocera-KJ4A", 1328, 64), 664);
    EXPECT_EQ(SlotsPerPosition("Kyocera-KJ4A", 1328, 16), 1328);
}

TEST(HeadModelTables, WhichHeadsAreReadInReverse) {
    struct Case {
        const char* model;
        int head, group, groups, maxLevel;
        bool reversed;
    };
    const Case cases[] = {
        {"N/A", 1, 1, 4, 0, true},         {"N/A", 1, 1, 2, 1, false},
        {"N/A", 2, 0, 4, 0, false},        {"KM512", 3, 1, 2, 0, true},
        {"KM512", 3, 0, 2, 0, false},      {"KM512i", 2, 1, 2, 0, true},
        {"KM1024i", 1, 0, 2, 0, false},    {"KM1024a", 1, 0, 2, 0, true},
        {"Ricoh Gen6", 4, 1, 2, 0, false}, {"SG1024-2C", 4, 0, 2, 0, true},
        {"Xaar382", 1, 1, 2, 0, true},     {"Kyocera-KJ4A", 0, 0, 2, 1, true},
        {"Polaris512", 1, 1, 2, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNozzleOrderReversed(c.model, c.head, c.group, c.groups, c.maxLevel), c.reversed)
            << c.model << " head " << c.head << " group " << c.group;
}

// Every sample model prints: each gets its objects, one per channel.
TEST_F(TransferTest, EverySampleModelBuildsItsTransferObjects) {
    for (const char* file : {"KM1024i_8C.ini", "KM512_UVUSB.ini", "KyoceraKJ4A_CMYK.ini",
                             "Polaris512_CMYKW.ini", "RicohGen5_CMYK2WV.ini"}) {
        job.reset();
        CGlobalParam& p = Load(file);
        SetTask(p.PrinterResolution, p.PrinterResolution);
        Build();
        EXPECT_EQ(Job().m_pTransfers.size(), static_cast<std::size_t>(p.ColorNo)) << file;
        for (const auto& t : Job().m_pTransfers)
            EXPECT_EQ(t->m_pHeads.size(), static_cast<std::size_t>(p.GroupNo)) << file;
    }
}

struct RefusalCase {
    const char* what;
    const char* file;
    void (*change)(CGlobalParam&);
    std::vector<std::string> says;
};

const RefusalCase kRefusals[] = {
    {"a head missing from the layout",
     "KM1024i_8C.ini",
     [](CGlobalParam& p) {
         p.HeadArrayOrder[15] = "7,5";
         p.InvalidateLookupCaches();
     },
     {"channel 7", "group 1", "HeadArrayOrder"}},
    {"a list too short for a head",
     "KM1024i_8C.ini",
     [](CGlobalParam& p) { p.HeadPrintInkOrder.resize(15); },
     {"Head 15", "HeadPrintInkOrder"}},
    {"a data bit beyond a 16-bit word",
     "Polaris512_CMYKW.ini",
     [](CGlobalParam& p) { p.MergeBit[2 * 3 + 1] = 20; },
     {"Head 3", "group 1", "bit 20", "16 bits"}},
    {"a second-card bit without 32-bit words",
     "RicohGen5_CMYK2WV.ini",
     [](CGlobalParam& p) { p.MergeBit[2 * 5 + 1] = 34; },
     {"Head 5", "bit 34", "second card"}},
    {"a Kyocera second half past the word",
     "KyoceraKJ4A_CMYK.ini",
     [](CGlobalParam& p) { p.MergeBit[2 * 7 + 1] = 31; },
     {"Head 7", "bit 32", "32 bits"}},
    {"a bit beyond the older board's words",
     "KM512_UVUSB.ini",
     [](CGlobalParam& p) { p.MergeBit[2 * 0 + 1] = 16; },
     {"Head 0", "bit 16", "older board"}},
    {"Polaris nozzles beyond 255",
     "Polaris512_CMYKW.ini",
     [](CGlobalParam& p) { p.HeadHoleNo = 512; },
     {"Nozzle 384", "slot 515", "512 slots"}},
    {"Polaris nozzles of a 128-nozzle head",
     "Polaris512_CMYK4G.ini",
     [](CGlobalParam& p) { p.HeadHoleNo = 128; },
     {"Nozzle 64", "slot 129", "128 slots"}},
    {"Kyocera halves of a 128-nozzle head",
     "KyoceraKJ4A_CMYK.ini",
     [](CGlobalParam& p) { p.HeadHoleNo = 128; },
     {"Nozzle 64", "slot 64", "64 slots"}},
    {"KM1024a with an odd pre-blank",
     "KM1024i_8C.ini",
     [](CGlobalParam& p) {
         p.HeadManufacturer = "KM1024a";
         p.HeadHoleNo = 512;
         p.PreBlankHoleNo = 1;
         p.PostBlankHoleNo = 1;
     },
     {"Nozzles 0 and 511", "share nozzle slot 256"}},
};

class RefusalTest : public TransferTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, TheLayoutIsRefusedNamingTheHead) {
    const RefusalCase& c = GetParam();
    CGlobalParam& p = Load(c.file);
    c.change(p);
    SetTask(p.PrinterResolution, p.PrinterResolution);
    Job().InitTransfers(0.0);
    EXPECT_TRUE(Job().m_pTransfers.empty());
    for (const std::string& text : c.says)
        EXPECT_THAT(Job().LayoutError(), HasSubstr(text)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Layouts, RefusalTest, ::testing::ValuesIn(kRefusals));

TEST_F(TransferTest, HeadsThatDoNotPrintNeedNoDataBit) {
    CGlobalParam& p = Load("Polaris512_CMYKW.ini");
    p.MergeBit[2 * 3 + 1] = 20;
    p.IsPrinted[3] = 0;
    SetTask(400, 400);
    Build();
    p.MergeBit[2 * 3 + 1] = -1;
    p.IsPrinted[3] = 1;
    job.reset();
    Build();
}

// The second card takes bits 32 and up when the words are 32 bits wide; a
// 64-bit word on one card carries them itself.
TEST_F(TransferTest, HighBitsFitTheSecondCardOrTheWideWord) {
    CGlobalParam& p = Load("RicohGen5_CMYK2WV.ini");
    p.MergeBit[2 * 5 + 1] = 34;
    p.OutputBitWidth = 32;
    SetTask(1200, 1200);
    Build();
    job.reset();
    p.OutputBitWidth = 64;
    p.OutputCardNum = 1;
    p.MergeBit[2 * 5 + 1] = 63;
    Build();
}

// Masks of the older form: a bit that fits, a partner, and bits that do not
// fit a 16-bit word, which give no mask instead of a shift past the type.
TEST_F(TransferTest, SixteenBitMasksKeepOnlyTheBitsThatFit) {
    EXPECT_EQ(BitMask16(0), 1);
    EXPECT_EQ(BitMask16(15), 0x8000);
    EXPECT_EQ(BitMask16(16), 0);
    EXPECT_EQ(BitMask16(63), 0);
    EXPECT_EQ(BitMask16(-1), 0);
    CGlobalParam& p = Load("KM1024i_8C.ini");
    p.MergeBit[2 * 1] = 0;
    p.MergeBit[2 * 1 + 1] = 20;  // fits the 32-bit word, not the 16-bit mask
    p.MergeBit[2 * 2] = -1;
    SetTask(720, 720);
    Build();
    const HeadRowRecord& merged = Transfer(0).m_pHeads[1];
    EXPECT_EQ(merged.m_bNoMerge, 0);
    EXPECT_EQ(merged.m_wOwnBit, 0);
    EXPECT_EQ(merged.m_wMergeBit, 1);
    const HeadRowRecord& single = Transfer(1).m_pHeads[0];  // head 2: own bit 2, no partner
    EXPECT_EQ(single.m_bNoMerge, 1);
    EXPECT_EQ(single.m_wOwnBit, 4);
    EXPECT_EQ(single.m_wMergeBit, 0);
}

// Three levels in a CWC layout: the heads above level 1 move up by the solid
// colour mode's rows when feathering with a loader. Column 300, level rows 100:
// the level-2 head's first nozzle at 599 - 2 x 200 = 199 (1199 - 4 x 200 = 399
// at interlace 4).
TEST_F(TransferTest, SolidColourModeLowersTheUpperLevelsFirstRow) {
    struct Case {
        int mode, yDpi;
        bool loader;
        int level2First, level1First;
    };
    const Case cases[] = {{1, 1200, true, 198, 399},
                          {1, 1200, false, 199, 399},
                          {2, 1200, true, 199, 399},
                          {2, 2400, true, 397, 799},
                          {0, 1200, true, 199, 399}};
    for (const Case& c : cases) {
        job.reset();
        CGlobalParam& p = Load("KyoceraKJ4A_CMYK.ini");
        p.HeadManufacturer = "KM512";
        p.ColorNo = 1;
        p.WhiteColorNo = 0;
        p.GroupNo = 3;
        p.HeadHoleNo = 100;
        p.HeadArrayOrder = {"0,0", "0,1", "0,2"};
        p.HeadLevelList = {0, 1, 2};
        p.HeadPrintInkOrder = {0, 0, 0};
        p.MergeBit = {-1, 0, -1, 2, -1, 4};
        p.HeadHoriPosList = {0, 0, 0};
        p.IsPrinted = {1, 1, 1};
        p.PrintHeadRowCWCMode = 1;
        p.IfPrintWhite = 0;
        p.Feather.FeatherMode = 1;
        p.SolidColorMode = c.mode;
        p.InvalidateLookupCaches();
        SetTask(600, c.yDpi);
        CDataTransfer& t = Build(c.loader);
        EXPECT_EQ(t.m_pHeads[2].m_pNozzleRow[0], c.level2First) << c.mode << " " << c.yDpi;
        EXPECT_EQ(t.m_pHeads[1].m_pNozzleRow[0], c.level1First) << c.mode << " " << c.yDpi;
    }
}

// The print run refuses the layout before anything reaches the board, tells
// the operator which head is missing and leaves the machine ready.
class LayoutRefusalRun : public EngineTest {};

TEST_F(LayoutRefusalRun, AJobWhoseLayoutLacksAHeadDoesNotStart) {
    param->HeadArrayOrder = {"0,1"};
    param->MergeBit = {-1, 0};
    param->HeadPrintInkOrder = {0};
    param->HeadHoriPosList = {0.0};
    param->IsPrinted = {1};
    param->InvalidateLookupCaches();
    std::string shown;
    const auto previous =
        platform::SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
            shown = text;
            return platform::IDOK;
        });
    GeometryJob job(&frame, &task);
    int start = 0, counter = 0;
    EXPECT_FALSE(job.Print(&start, &counter));
    platform::SetMessageBoxHandler(previous);
    EXPECT_THAT(shown, HasSubstr("channel 0"));
    EXPECT_THAT(shown, HasSubstr("group 0"));
    EXPECT_TRUE(board.Commands().empty());
    EXPECT_TRUE(board.Data().empty());
    EXPECT_EQ(frame.state, PrintFrame::kReady);
    EXPECT_EQ(job.GetBand(0), nullptr);
}

}  // namespace
