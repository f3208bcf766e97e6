// The main frame's test-print commands: the family each layout gets, the
// refusals that start nothing, and a print that runs to its end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MachineTestSupport.h"
#include "NoPatternLanguages.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/qt/LanguageModule.h"
#include "shell/TestFamilyChoice.h"
#include "shell/TestPrintCommands.h"
#include "TestPaths.h"
#include "testprint/TestPrintTexts.h"

namespace {

using F = TestFamily;

TEST(TestFamilyChoiceTable, FirstMatchingRowDecides) {
    struct Case {
        int type;
        int printVer;
        const char* maker;
        int groups, colours, white, whitePos, wcv, verOffset, level;
        F family;
    };
    const Case cases[] = {
        // An old board gets the Kt family for the nozzle check whatever its heads.
        {6, 2, "Polaris512", 4, 8, 4, 0, 0, 0, 1, F::Kt},
        {6, 3, "KM1024i", 2, 8, 2, 0, 1, 5, 0, F::WCV},
        {6, 3, "KM1024i", 2, 8, 2, 0, 0, 5, 0, F::EightColor},
        {6, 4, "Polaris512", 2, 4, 0, 0, 0, 0, 0, F::Polaris},
        {6, 4, "Polaris512", 4, 8, 4, 0, 0, 0, 1, F::FourWhite},
        {6, 4, "Polaris512", 4, 8, 2, 0, 0, 0, 1, F::Konica},
        {6, 4, "Polaris512", 2, 8, 2, 0, 0, 0, 1, F::None},
        {6, 3, "SG1024-2C", 4, 8, 0, 0, 0, 0, 0, F::EightColor},
        {6, 3, "KM1024i", 4, 4, 0, 0, 0, 0, 0, F::RowCross},
        {6, 3, "KM1024i", 2, 4, 0, 0, 0, 0, 0, F::EightColor},
        {8, 3, "KM1024i", 2, 8, 2, 0, 0, 9, 3, F::Kt},
        {9, 3, "KM1024i", 2, 8, 2, 0, 0, 5, 0, F::VerOffset},
        {9, 3, "KM1024i", 2, 8, 0, 0, 0, 0, 1, F::EightColor},
        {9, 3, "KM1024i", 2, 6, 0, 0, 0, 0, 1, F::Konica},
        {9, 3, "KM1024i", 3, 6, 0, 0, 0, 0, 1, F::None},
        {9, 3, "KM1024i", 3, 6, 0, 0, 0, 0, 2, F::Konica},
        {9, 3, "KM1024i", 3, 6, 0, 0, 0, 0, 3, F::EightColor},
        {9, 3, "KM1024i", 2, 5, 1, 0, 0, 0, 0, F::xWhiteHeadHoriArray},
        {9, 3, "KM1024i", 2, 5, 1, 1, 0, 0, 0, F::Kt},
        {9, 3, "KM1024i", 2, 6, 2, 1, 0, 0, 0, F::FourWhite},
        {9, 3, "KM1024i", 2, 7, 3, 1, 0, 0, 0, F::None},
        {5, 3, "KM1024i", 2, 8, 2, 0, 0, 5, 0, F::xWhiteHeadHoriArray},
        {5, 2, "KM1024i", 4, 8, 4, 0, 0, 0, 1, F::FourWhite},
        {5, 2, "KM1024i", 2, 8, 4, 0, 0, 0, 1, F::None},
        {5, 2, "KM1024i", 2, 8, 4, 0, 0, 0, 0, F::Kt},
        {5, 4, "Polaris512", 2, 4, 0, 0, 0, 0, 0, F::Kt},
        {5, 4, "Polaris512", 3, 4, 0, 0, 0, 0, 0, F::Polaris},
        {5, 3, "KM1024i", 4, 8, 4, 0, 0, 0, 1, F::EightColor},
        {5, 3, "KM1024i", 4, 6, 4, 0, 0, 0, 1, F::FourWhite},
        {5, 3, "KM1024i", 4, 6, 2, 0, 0, 0, 1, F::Konica},
        {5, 3, "KM1024i", 2, 6, 2, 0, 0, 0, 1, F::Konica},
        {5, 3, "KM1024i", 3, 6, 2, 0, 0, 0, 1, F::None},
        {7, 2, "KM1024i", 2, 6, 0, 0, 0, 0, 0, F::None},
    };
    for (const Case& c : cases) {
        TestLayout l;
        l.printVer = c.printVer;
        l.headManufacturer = c.maker;
        l.groupNo = c.groups;
        l.colorNo = c.colours;
        l.whiteColorNo = c.white;
        l.whiteHeadVerPos = c.whitePos;
        l.wcvMode = c.wcv;
        l.maxVerOffset = c.verOffset;
        l.level = c.level;
        EXPECT_EQ(TestFamilyChoice::Choose(c.type, l), c.family)
            << "type " << c.type << " ver " << c.printVer << " " << c.maker << " G" << c.groups
            << " C" << c.colours << " W" << c.white << " level " << c.level << ": got "
            << TestFamilyChoice::Name(TestFamilyChoice::Choose(c.type, l));
    }
}

class TestPrintCommandsTest : public MachineTest {
protected:
    TestPrintCommandsTest() {
        previous = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                std::lock_guard lock(mutex);
                messages.push_back(text);
                return platform::IDOK;
            });
        commands = std::make_unique<TestPrintCommands>(
            *machine, [this](uint8_t op) { return machine->TryEnterOperation(op); });
        commands->m_strGlyphFolder = stelmar_test::BinDir();
        commands->m_nRestMs = 0;
    }
    ~TestPrintCommandsTest() override {
        commands.reset();
        platform::SetMessageBoxHandler(previous);
    }
    std::vector<std::string> Messages() {
        std::lock_guard lock(mutex);
        return messages;
    }

    platform::ScopedClockScale fast{200};
    platform::MessageBoxHandler previous;
    std::mutex mutex;
    std::vector<std::string> messages;
    std::unique_ptr<TestPrintCommands> commands;
};

// The refusal is told in the language in use, as the program's other texts
// are: Chinese built in, English and Turkish from their modules.
TEST_F(TestPrintCommandsTest, ALayoutWithoutItsFamilyLeavesTheMachineReady) {
    // Polaris heads on an even board with one head level and two groups:
    // no family prints this layout's nozzle check.
    param->PrintVer = 4;
    param->HeadManufacturer = "Polaris512";
    param->GroupNo = 2;
    param->HeadLevelList.assign(param->HeadLevelList.size(), 1);
    param->VerOffset.assign(param->VerOffset.size(), 0);
    for (const stelmar_test::NoPatternLanguage& l : stelmar_test::kNoPatternLanguages) {
        platform::qt::LanguageModule module;
        if (l.module) {
            ASSERT_TRUE(module.Load(std::string(stelmar_test::BinDir()) + "/" + l.module));
        }
        {
            std::lock_guard lock(mutex);
            messages.clear();
        }
        Put(MS_READY, TXT_READY);
        EXPECT_FALSE(commands->Start(6));
        EXPECT_EQ(State(), MS_READY);
        EXPECT_EQ(Messages(), (std::vector<std::string>{l.expected}));
        EXPECT_TRUE(board->Calls().empty());
    }
}

TEST_F(TestPrintCommandsTest, ARefusedGateStartsNothing) {
    param->PrintVer = 2;
    Put(MS_PRINTING, TXT_PRINTING);
    EXPECT_FALSE(commands->Start(6));
    commands->Join();
    EXPECT_EQ(State(), MS_PRINTING);
    EXPECT_TRUE(board->Calls().empty());
}

TEST_F(TestPrintCommandsTest, TheNozzleCheckRunsOfflineToItsEnd) {
    param->PrintVer = 2;
    param->OfflineDebugMode = 1;
    machine->Gate().FillAllowedOps(1);
    Put(MS_READY, TXT_READY);
    ASSERT_TRUE(commands->Start(6));
    commands->Join();
    // Offline the pattern runs through the engine and the machine ends offline.
    EXPECT_EQ(State(), MS_OFFLINE);
    EXPECT_EQ(Text(), 192);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    for (const std::string& call : board->Calls())
        EXPECT_NE(call.rfind("3013", 0), 0u) << "no print start offline: " << call;
}

}  // namespace
