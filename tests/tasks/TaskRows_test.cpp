// Row texts, sizes, read-back and the making of file tasks and groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <thread>

#include "config/StoreHome.h"
#include "tasks/GroupMerge.h"
#include "tasks/TaskRows.h"
#include "tasks/TaskTexts.h"
#include "tasks/UniqueNames.h"

namespace {

using namespace TaskRows;

class TaskRowsTest : public StoreHome {
protected:
    void SetUp() override {
        StoreHome::SetUp();
        home.Write("stelmar.ini", IniText({"[SYSTEM]"}));
        p = &Store();
        p->ClearLists();
        p->ResolutionList = {"720*600", "362*600", "360*600", "720*1200"};
        p->PrintTypeDisplayList = {"720*600(4pass)", "720*1200(8pass)", "360*600(2pass)"};
        p->PrintTypeParamList = {"0,1,1", "3,1,2", "2,0,1"};
        p->PassList = {"2", "4"};
        p->ToTalPassList = {"2", "4", "8", "16"};
        p->SpeedDisplayList = {"Slow", "Fast"};
        p->DirectionList = {"Bi", "Uni"};
        p->PrinterResolution = 150;
        p->RealPrinterResolution = 150.0;
        p->InvalidateLookupCaches();
    }
    CGlobalParam* p = nullptr;
};

TEST_F(TaskRowsTest, OneCopyWorksWidthAndHeightFromDotsAndPasses) {
    TaskItem task;
    task.m_nWidthDots = 7256;
    task.m_nRows = 6000;
    const struct {
        int xDpi, yDpi, width, height;
    } cases[] = {
        // To the nearest millimetre.
        {362, 600, 508, 254},  // 7256 / 362.8571 * 25.4 = 507.92; 6000 / (4 * 150) * 25.4
        {360, 600, 512, 254},  // 511.95
        {725, 600, 254, 254},  // 725.7143: 253.96
        {720, 300, 256, 508},  // 2 passes; 255.98
        // Lines the heads cannot lay at their pitch (Print refuses them):
        // the job's own height, not that of its rows laid at the heads' pitch.
        {720, 75, 256, 2032},   // 6000 / 75 * 25.4, not 6000 / 150 * 25.4
        {720, 225, 256, 677},   // 6000 / 225 * 25.4 = 677.33, not 6000 / (2 * 150) * 25.4
    };
    for (const auto& c : cases) {
        task.m_nPrintXDpi = task.m_nFileXDpi = c.xDpi;
        task.m_nPrintYDpi = task.m_nFileYDpi = c.yDpi;
        EXPECT_EQ(CopySizeMm(task, *p), SizeMm(c.width, c.height)) << c.xDpi << " " << c.yDpi;
    }
    // A machine whose resolution gives no lines an inch has no height to
    // show; a task without a resolution no size.
    p->RealPrinterResolution = 0;
    task.m_nPrintYDpi = task.m_nFileYDpi = 600;
    EXPECT_EQ(CopySizeMm(task, *p).second, 0);
    p->RealPrinterResolution = 150;
    task.m_nPrintXDpi = task.m_nFileXDpi = 0;
    task.m_nPrintYDpi = task.m_nFileYDpi = 0;
    EXPECT_EQ(CopySizeMm(task, *p), SizeMm(0, 0));
}

// A task its print mode does not print (Print refuses it) shows the job's
// own size at its file's resolution, never that of its dots laid at the
// mode's resolution: a file of 600 dpi shows 61 * 30 (60.96 * 30.48),
// whatever mode it was given.
TEST_F(TaskRowsTest, ATaskItsModeDoesNotPrintShowsTheJobsOwnSize) {
    TaskItem task;
    task.m_nWidthDots = 1440;
    task.m_nRows = 720;
    task.m_nFileXDpi = 600;
    task.m_nFileYDpi = 600;
    const struct {
        int printX, printY;
    } cases[] = {
        {600, 600},   // its own resolution: 4 passes of 150 lines
        {720, 1440},  // another resolution: not 51 * 12
        {600, 1200},  // another line resolution
        {1200, 600},  // another resolution across
        {600, 675},   // lines the heads cannot lay
    };
    for (const auto& c : cases) {
        task.m_nPrintXDpi = c.printX;
        task.m_nPrintYDpi = c.printY;
        EXPECT_EQ(CopySizeMm(task, *p), SizeMm(61, 30)) << c.printX << "*" << c.printY;
    }
    // Heads of no lines lay none: every task's size is its own.
    p->PrinterResolution = 0;
    task.m_nPrintXDpi = task.m_nPrintYDpi = 600;
    EXPECT_EQ(CopySizeMm(task, *p), SizeMm(61, 30));
    // The copies and their gaps add up the same way.
    p->PrinterResolution = 150;
    p->TaskGap = 5;
    task.m_nPrintXDpi = 720;
    task.m_nPrintYDpi = 1440;
    task.m_nHoriCopies = 1;
    task.m_nVertCopies = 2;
    EXPECT_EQ(AllCopiesSizeMm(task, *p), SizeMm(61, 5 + 2 * 30));
}

TEST_F(TaskRowsTest, AllCopiesAddTheGapsBetweenThem) {
    TaskItem task;
    task.m_nWidthDots = 7200;
    task.m_nRows = 6000;
    // One copy: 254 * 254 (7200 / 720.0000001 * 25.4 is 253.99999996).
    task.m_nPrintXDpi = task.m_nFileXDpi = 720;
    task.m_nPrintYDpi = task.m_nFileYDpi = 600;
    task.m_nHoriCopies = 3;
    task.m_nVertCopies = 2;
    p->TaskGapHoriList = {10};
    p->TaskGap = 7;
    EXPECT_EQ(AllCopiesSizeMm(task, *p), SizeMm(3 * 254 + 20, 7 + 2 * 254));
    p->TaskGapHoriList = {10, 4};  // the last gap repeats
    task.m_nHoriCopies = 4;
    EXPECT_EQ(AllCopiesSizeMm(task, *p).first, 4 * 254 + 10 + 4 + 4);
}

TEST_F(TaskRowsTest, SizesOfTheMostCopiesAndTheLargestTasksFit64Bits) {
    p->TaskGapHoriList = {10};
    p->TaskGap = 7;
    constexpr int kMost = std::numeric_limits<int32_t>::max();
    const struct {
        int dots, rows, hori, vert;
        int64_t width, height;  // worked by hand: one copy, times copies, plus the gaps
    } cases[] = {
        // One copy 254 * 254 mm.
        {7200, 6000, 1, 1, 254, 254},
        {7200, 6000, kMaxCopies, kMaxCopies, 9999LL * 254 + 9998 * 10, 9998LL * 7 + 9999LL * 254},
        // The largest stored task: 75758451 * 90910141 mm a copy (75758450.87 * 90910141.06).
        {kMost, kMost, 1, 1, 75758451, 90910141},
        {kMost, kMost, kMaxCopies, kMaxCopies, 757508851529LL, 909010569845LL},
        // Copies a task cannot take through its row or its file count as the most it takes.
        {kMost, kMost, kMost, kMost, 757508851529LL, 909010569845LL},
        {7200, 6000, 0, -5, 254, 254},
    };
    TaskItem task;
    task.m_nPrintXDpi = task.m_nFileXDpi = 720;
    task.m_nPrintYDpi = task.m_nFileYDpi = 600;  // 4 passes
    for (const auto& c : cases) {
        task.m_nWidthDots = c.dots;
        task.m_nRows = c.rows;
        task.m_nHoriCopies = c.hori;
        task.m_nVertCopies = c.vert;
        EXPECT_EQ(AllCopiesSizeMm(task, *p), SizeMm(c.width, c.height)) << c.dots << " " << c.hori;
    }
    EXPECT_EQ(SizeText(AllCopiesSizeMm(task, *p)), "254 * 254");
    task.m_nWidthDots = task.m_nRows = kMost;
    task.m_nHoriCopies = task.m_nVertCopies = kMaxCopies;
    EXPECT_EQ(SizeText(AllCopiesSizeMm(task, *p)), "757508851529 * 909010569845");
    // A store whose resolution is all but 0 shows no height rather than one no number holds.
    p->RealPrinterResolution = 1e-300;
    EXPECT_EQ(CopySizeMm(task, *p).second, 0);
}

TEST_F(TaskRowsTest, TypedCopiesAreTakenFromOneToTheMostAndOtherwiseRefusedWithTheRange) {
    const Choices choices{{"none", "mirror"}, {"NO", "YES"}};
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {
        {"1", true},           {"9999", true},         {" 12", true},   {"10000", false},
        {"2147483647", false}, {"99999999999", false}, {"0", false},    {"-3", false},
        {"abc", false},        {"", false},
    };
    for (const int column : {static_cast<int>(ColVertCopies), static_cast<int>(ColHoriCopies)}) {
        int32_t TaskItem::*copies =
            column == ColVertCopies ? &TaskItem::m_nVertCopies : &TaskItem::m_nHoriCopies;
        for (const auto& c : cases) {
            TaskItem task;
            task.*copies = 30;
            Row row;
            row[ColVertCopies] = row[ColHoriCopies] = "30";
            row[column] = c.typed;
            ReadRowBack(task, row, *p, choices);
            const std::string fault = TypedCopiesFault(column, c.typed, 30);
            if (c.taken) {
                EXPECT_EQ(task.*copies, IntOf(c.typed)) << c.typed;
                EXPECT_EQ(fault, "") << c.typed;
                continue;
            }
            EXPECT_EQ(task.*copies, 30) << c.typed << " keeps the former copies";
            // In the built-in language.
            EXPECT_NE(fault.find(std::string("“") + c.typed + "”"), std::string::npos) << fault;
            EXPECT_NE(fault.find("1到9999"), std::string::npos) << fault;
            EXPECT_NE(fault.find("任务保留30"), std::string::npos) << fault;
            EXPECT_NE(fault.find(TaskTexts::Text(column == ColVertCopies ? 173 : 18)),
                      std::string::npos)
                << fault;
        }
    }
}

TEST_F(TaskRowsTest, AStoredTaskIsRefusedForCopiesOutsideTheRangeOrNegativeSizes) {
    const struct {
        int32_t TaskItem::*field;
        int value;
        const char* fault;  // part of the reason, "" when the task is taken
    } cases[] = {
        {&TaskItem::m_nVertCopies, 9999, ""},
        {&TaskItem::m_nHoriCopies, 1, ""},
        {&TaskItem::m_nRows, 0, ""},
        {&TaskItem::m_nWidthDots, std::numeric_limits<int32_t>::max(), ""},
        // In the built-in language.
        {&TaskItem::m_nVertCopies, 2147483647, "竖直份数2147483647不在1到9999之间"},
        {&TaskItem::m_nVertCopies, 0, "竖直份数0不在1到9999之间"},
        {&TaskItem::m_nHoriCopies, 10000, "水平份数10000不在1到9999之间"},
        {&TaskItem::m_nHoriCopies, -1, "水平份数-1"},
        {&TaskItem::m_nRows, -5, "行数-5小于0"},
        {&TaskItem::m_nWidthDots, std::numeric_limits<int32_t>::min(), "宽度-2147483648点"},
    };
    for (const auto& c : cases) {
        TaskItem task;
        task.*c.field = c.value;
        const std::string fault = StoredTaskFault(task);
        if (*c.fault == '\0')
            EXPECT_EQ(fault, "") << c.value;
        else
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

TEST_F(TaskRowsTest, ColumnWidthsTakeAtLeastFiveHundredPixels) {
    EXPECT_EQ(ColumnWidths(300)[1], 65);
    EXPECT_EQ(ColumnWidths(1000)[6], 120);
    EXPECT_EQ(ColumnWidths(1000)[16], 40);
}

TEST_F(TaskRowsTest, FillRowShowsEveryColumn) {
    TaskItem task;
    task.m_strRipPath = "/jobs/poster.prt";
    task.m_nPlanes = 4;
    task.m_nWidthDots = 7200;
    task.m_nRows = 6000;
    task.m_nFileXDpi = 720;
    task.m_nFileYDpi = 600;
    task.m_nResolutionIndex = 0;
    task.m_nPrintTypeIndex = 1;
    task.m_nSpeedIndex = 1;
    task.m_nDirectionIndex = 1;
    task.m_nPassIndex = 2;
    task.m_strTimeText = "00:10:00";
    task.m_nVertCopies = 2;
    task.m_nHoriCopies = 3;
    task.m_nMirrorIndex = 1;
    task.m_nInterpIndex = 0;
    task.m_nBitsPerDot = 2;
    task.m_nPrintedCount = 5;
    const Choices choices{{"none", "mirror"}, {"NO", "YES"}};
    const Row row = FillRow(task, *p, choices);
    const Row expected = {"",        "poster.prt", row[ColStatus], "4",  "254 * 254", "720 * 600",
                          "720*1200(8pass)", "Fast", "Uni",  "8",  "00:10:00", "2",
                          "3",       "mirror",     "NO",           "2",  "5"};
    EXPECT_EQ(row, expected);
    EXPECT_FALSE(row[ColStatus].empty());
    EXPECT_EQ(task.m_nPrintXDpi, 720);
    EXPECT_EQ(task.m_nPrintYDpi, 600);

    // A print type or resolution beyond its list shows its first entry; other
    // indexes beyond their lists show nothing.
    task.m_nPrintTypeIndex = 9;
    task.m_nResolutionIndex = 9;
    task.m_nSpeedIndex = 5;
    task.m_nMirrorIndex = 4;
    const Row odd = FillRow(task, *p, choices);
    EXPECT_EQ(odd[ColPrintType], "720*600(4pass)");
    EXPECT_EQ(task.m_nPrintXDpi, 720);
    EXPECT_EQ(odd[ColSpeed], "");
    EXPECT_EQ(odd[ColMirror], "");
    // A group task shows "Group" and its number only.
    task.m_bGroup = 1;
    task.m_strRipPath = "Group0012_345678.prtm";
    EXPECT_EQ(FillRow(task, *p, choices)[ColName], "Group0012");
}

TEST_F(TaskRowsTest, ReadBackTakesOnlyValidChoicesAndPositiveCopies) {
    const Choices choices{{"none", "mirror"}, {"NO", "YES"}};
    TaskItem task;
    task.m_nSpeedIndex = 0;
    task.m_nDirectionIndex = 0;
    task.m_nVertCopies = 4;
    task.m_nHoriCopies = 2;
    Row row;
    row[ColSpeed] = "Fast";
    row[ColDirection] = "Uni";
    row[ColVertCopies] = "0";
    row[ColHoriCopies] = "3";
    row[ColMirror] = "mirror";
    row[ColInterpolation] = "YES";
    ReadRowBack(task, row, *p, choices);
    EXPECT_EQ(task.m_nSpeedIndex, 1);
    EXPECT_EQ(task.m_nDirectionIndex, 1);
    EXPECT_EQ(task.m_nVertCopies, 4) << "0 copies keep the former value";
    EXPECT_EQ(task.m_nHoriCopies, 3);
    EXPECT_EQ(task.m_nMirrorIndex, 1);
    EXPECT_EQ(task.m_nInterpIndex, 1);
    for (const char* copies : {"-2", "abc", ""}) {
        row[ColVertCopies] = copies;
        ReadRowBack(task, row, *p, choices);
        EXPECT_EQ(task.m_nVertCopies, 4) << copies;
    }
    row[ColSpeed] = "Medium";  // no such choice
    row[ColMirror] = "?";
    ReadRowBack(task, row, *p, choices);
    EXPECT_EQ(task.m_nSpeedIndex, 1);
    EXPECT_EQ(task.m_nMirrorIndex, 1);
}

// Every save reads each row back into its task, the running one too, whose
// print reads the same fields on its own threads meanwhile: a row that says
// what the task holds writes nothing (under ThreadSanitizer a write is a
// race with the print's reads).
TEST_F(TaskRowsTest, ReadingBackAnUnchangedRowWritesNothingWhileAPrintReadsTheTask) {
    const Choices choices{{"none", "mirror"}, {"NO", "YES"}};
    TaskItem task;
    task.m_nSpeedIndex = 1;
    task.m_nDirectionIndex = 1;
    task.m_nVertCopies = 3;
    task.m_nHoriCopies = 2;
    task.m_nMirrorIndex = 1;
    task.m_nInterpIndex = 1;
    const Row row = FillRow(task, *p, choices);
    const TaskItem& printed = task;
    int seen = 0;
    std::thread print([&printed, &seen] {
        seen = printed.m_nSpeedIndex + printed.m_nDirectionIndex + printed.m_nVertCopies +
               printed.m_nHoriCopies + printed.m_nMirrorIndex + printed.m_nInterpIndex;
    });
    ReadRowBack(task, row, *p, choices);
    print.join();
    EXPECT_EQ(seen, 9);
    EXPECT_EQ(task.m_nSpeedIndex, 1);
    EXPECT_EQ(task.m_nDirectionIndex, 1);
    EXPECT_EQ(task.m_nVertCopies, 3);
    EXPECT_EQ(task.m_nHoriCopies, 2);
    EXPECT_EQ(task.m_nMirrorIndex, 1);
    EXPECT_EQ(task.m_nInterpIndex, 1);
}

TEST_F(TaskRowsTest, InterpolationSuitsTheFileResolutionOfTheRaster) {
    TaskItem task;
    const struct {
        int raster, fileX;
        bool suits;
    } cases[] = {{6350, 720, false}, {6350, 725, true}, {12700, 508, true}, {0, 720, true},
                 {0, 1440, true},    {0, 725, false},   {0, 360, false}};
    for (const auto& c : cases) {
        p->RasterRes = c.raster;
        task.m_nFileXDpi = c.fileX;
        EXPECT_EQ(InterpolationSuits(task, *p), c.suits) << c.raster << " " << c.fileX;
    }
}

// Whoever opens it (the operator, the hot folder), a file task takes the
// print type its resolution prints in: the store's when that one does, else
// the first that does. A job that no print type prints keeps the type of its
// resolution whose lines the heads cannot lay, else the store's, and Print
// refuses it with the reason.
TEST_F(TaskRowsTest, AFileTaskTakesThePrintTypeItsResolutionPrintsInWhoeverOpensIt) {
    p->Speed = 1;
    p->Direction = 1;
    RipPreviewInfo info;
    info.planes = 4;
    info.usedWidth = 7200;
    info.rows = 6000;
    info.bytesPerRow = 900;
    info.xDpi = 720;
    info.yDpi = 1200;
    info.bitsPerDot = 0;
    info.previewPath = "/w/p.jpg";
    info.ripPath = "/jobs/a.prt";
    p->PrintTypeID = 0;
    auto opened = MakeFileTask(info, *p, {});
    EXPECT_EQ(opened->m_nPrintTypeIndex, 1);
    EXPECT_EQ(opened->m_nResolutionIndex, 3);
    EXPECT_EQ(opened->m_nPrintXDpi, 720);
    EXPECT_EQ(opened->m_nPrintYDpi, 1200);
    EXPECT_EQ(opened->m_nBitsPerDot, 1);
    EXPECT_EQ(opened->m_nSpeedIndex, 1);
    EXPECT_EQ(opened->m_nDirectionIndex, 1);
    EXPECT_EQ(opened->m_nPassValue, 4);
    EXPECT_EQ(opened->m_nModeValue, 2);
    EXPECT_EQ(opened->m_strPreviewPath, "/w/p.jpg");
    EXPECT_EQ(opened->m_bSaved, 0);

    // A second type of 720 * 600, and one of 720 * 225, whose lines heads of
    // 150 cannot lay.
    p->ResolutionList.push_back("720*225");
    p->PrintTypeDisplayList.push_back("720*600(2pass)");
    p->PrintTypeParamList.push_back("0,0,1");
    p->PrintTypeDisplayList.push_back("720*225(2pass)");
    p->PrintTypeParamList.push_back("4,0,1");
    p->InvalidateLookupCaches();
    const struct {
        int store, xDpi, yDpi, type;
    } cases[] = {
        {0, 720, 1200, 1},  // the store's does not print it: the first that does
        {1, 720, 1200, 1},
        {2, 720, 600, 0},
        {3, 720, 600, 3},   // the store's prints it, though an earlier one does too
        {0, 720, 600, 0},
        {2, 360, 600, 2},
        {1, 720, 225, 4},   // none prints it: the type of its resolution
        {1, 720, 333, 1},   // none has it: the store's
        {2, 600, 1200, 2},
    };
    for (const auto& c : cases) {
        p->PrintTypeID = c.store;
        info.xDpi = c.xDpi;
        info.yDpi = c.yDpi;
        EXPECT_EQ(MakeFileTask(info, *p, {})->m_nPrintTypeIndex, c.type)
            << c.xDpi << "*" << c.yDpi << " with the store's " << c.store;
    }
}

// A task read back from the task list file takes its mode under the model
// in use: its stored mode when that mode prints it, else the mode the one
// rule gives a job of its resolution. Saved under another model, its mode
// index names another mode of this one. A task no mode prints shows so in
// its print type cell.
TEST_F(TaskRowsTest, ARestoredTaskTakesItsModeUnderTheModelInUse) {
    p->PrintTypeID = 0;
    const struct {
        int stored, fileX, fileY, interpolated, restored;
    } cases[] = {
        {1, 720, 1200, 0, 1},  // this model's mode 1 prints it: kept
        {1, 720, 600, 0, 0},   // index 1 was 720 * 600 elsewhere: the store's prints it
        {0, 360, 600, 0, 2},   // the store's does not: the first that does
        {7, 720, 1200, 0, 1},  // beyond this model's modes
        {0, 1440, 600, 1, 0},  // interpolated across: the stored mode prints it
        {2, 600, 600, 0, 0},   // no mode prints it: the store's, as for a file opened
    };
    const Choices choices = MakeChoices();
    for (const auto& c : cases) {
        TaskItem task;
        task.m_nPrintTypeIndex = c.stored;
        task.m_nResolutionIndex = 1;
        task.m_nFileXDpi = c.fileX;
        task.m_nFileYDpi = c.fileY;
        task.m_nInterpIndex = c.interpolated;
        RestorePrintType(task, *p);
        EXPECT_EQ(task.m_nPrintTypeIndex, c.restored) << c.stored << " " << c.fileX << "*" << c.fileY;
        TaskItem made;
        ApplyPrintType(made, *p, c.restored);
        EXPECT_EQ(task.m_nResolutionIndex, made.m_nResolutionIndex);
        EXPECT_EQ(task.m_nPassValue, made.m_nPassValue);
        EXPECT_EQ(task.m_nPassIndex, made.m_nPassIndex);
        const std::string shown = FillRow(task, *p, choices)[ColPrintType];
        if (c.fileX == 600)
            EXPECT_EQ(shown, TaskTexts::Text(kNoModePrints));
        else
            EXPECT_EQ(shown, p->PrintTypeDisplayList[static_cast<size_t>(c.restored)]);
    }
    EXPECT_FALSE(TaskTexts::Text(kNoModePrints).empty());
    // A mode the operator picked that does not print the job, though another
    // would, shows by its name: Print says why it refuses it.
    TaskItem picked;
    picked.m_nFileXDpi = 720;
    picked.m_nFileYDpi = 600;
    ApplyPrintType(picked, *p, 1);
    EXPECT_EQ(FillRow(picked, *p, choices)[ColPrintType], "720*1200(8pass)");
}

TEST(GroupMerge, TheGroupTakesTheWidestMemberAndAllRows) {
    TaskItem a, b;
    a.m_nPlanes = b.m_nPlanes = 4;
    a.m_nRows = 1000;
    a.m_nWidthDots = 5000;
    a.m_nBytesPerRow = 625;
    b.m_nRows = 3000;
    b.m_nWidthDots = 4000;
    b.m_nBytesPerRow = 700;
    a.m_nVertCopies = 3;
    b.m_nVertCopies = 2;
    a.m_nHoriCopies = 2;
    a.m_nSpeedIndex = 1;
    auto group = GroupMerge::MakeGroupTask({&a, &b});
    ASSERT_TRUE(group);
    EXPECT_EQ(group->m_nRows, 4000);
    EXPECT_EQ(group->m_nWidthDots, 5000);
    EXPECT_EQ(group->m_nBytesPerRow, 700);
    EXPECT_EQ(group->m_nSpeedIndex, 1);
    EXPECT_EQ(group->m_bGroup, 1);
    EXPECT_EQ(group->m_nVertCopies, 1);
    auto member = GroupMerge::MakeMember(a);
    EXPECT_EQ(member->m_nMemberCopies, 3);
    EXPECT_EQ(member->m_nVertCopies, 1);
    EXPECT_EQ(member->m_nHoriCopies, 1);
    EXPECT_EQ(member->m_bGroup, 1);

    b.m_nPlanes = 5;
    EXPECT_FALSE(GroupMerge::MakeGroupTask({&a, &b})) << "plane counts differ";
    b.m_nPlanes = 4;
    b.m_bGroup = 1;
    EXPECT_FALSE(GroupMerge::MakeGroupTask({&a, &b})) << "a group in a group";
}

TEST(GroupMerge, CompositeColumnsFollowTheGroupsShape) {
    const struct {
        int rows, width, members, columns;
    } cases[] = {
        {6000, 1000, 2, 2}, {6000, 1000, 5, 3}, {13000, 1000, 9, 6}, {8000, 1000, 9, 4},
        {11000, 1000, 9, 5}, {12000, 1000, 9, 5}, {4000, 1000, 9, 2}, {100, 0, 3, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupMerge::CompositeColumns(c.rows, c.width, c.members), c.columns) << c.rows;
}

TEST(UniqueNames, NamesMadeAtOnceNeverMeetAndSkipTakenFiles) {
    TempProgramFolder home;
    const std::string folder = home.Path();
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i) {
        const std::string path = UniqueNames::PreviewPath(folder, "job", "jpg");
        EXPECT_EQ(path.rfind(folder + "/job_", 0), 0u);
        EXPECT_TRUE(names.insert(path).second) << path;
        std::ofstream(path) << "x";  // taken from now on
    }
}

}  // namespace
