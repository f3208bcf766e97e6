#include "ui/machine/CDialogUpgradeHardware.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#include "MachineDialogFrame.h"
#include "MachineSheetHome.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimTestSupport.h"
#include "device/DeviceGlobals.h"
#include "platform/Clock.h"
#include "platform/qt/QtTestApp.h"
#include "ui/machine/FirmwareUpload.h"

namespace {

using boardsim::SimRegisterWrite;

class CDialogUpgradeHardwareTest : public MachineSheetHome {
protected:
    void SetUp() override {
        MachineSheetHome::SetUp();
        Store();
        platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned flags) {
                boxes.push_back(text);
                icons.push_back(flags & platform::MB_ICONMASK);
                return (flags & platform::MB_BUTTONMASK) == platform::MB_YESNO ? answer
                                                                               : platform::IDOK;
            });
    }
    void TearDown() override {
        dialog.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
        MachineSheetHome::TearDown();
    }
    void StartCard() {
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        sim = std::make_unique<boardsim::BoardSim>(options);
        ASSERT_TRUE(sim->Start());
        g_pcieDeviceList.Rescan();
    }
    std::vector<uint8_t> WriteImage(const std::string& name, std::size_t size) {
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(i * 7 + 1));
        home.Write(name, bytes);
        return {bytes.begin(), bytes.end()};
    }
    CDialogUpgradeHardware& Open(const std::string& name) {
        dialog = std::make_unique<CDialogUpgradeHardware>(&frame);
        dialog->PathEdit()->setText(QString::fromStdString(home.PathOf(name)));
        return *dialog;
    }
    // Runs the dialog's timer until the upload has ended and been reported.
    bool WaitForEnd() {
        return stelmar_test::ProcessEventsUntil(
            [this] { return !dialog->Upload().Busy() && dialog->SendButton()->isEnabled(); },
            20000);
    }
    std::vector<SimRegisterWrite> UpgradeWrites() {
        std::vector<SimRegisterWrite> writes;
        for (const SimRegisterWrite& w : sim->Card(0).RegisterWrites())
            if (w.bar == 3 && (w.offset == 0x10 || w.offset == 0x60)) writes.push_back(w);
        return writes;
    }

    MachineDialogFrame frame;
    TempDeviceFolder devices;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::unique_ptr<CDialogUpgradeHardware> dialog;
    std::vector<unsigned> icons;
    int answer = platform::IDYES;
};

TEST(FirmwareUploadTest, TheTokenCountsInTheFileNameOnly) {
    struct Case {
        const char* path;
        int kind;
        bool match;
    };
    const Case cases[] = {
        {"/fw/FPGA_PCIE_V21.bin", 0, true},        {"FPGA_PCIE_.bin", 0, true},
        {"/fw/FPGA_PCIE_dir/other.bin", 0, false}, {"/fw/fpga_pcie_v2.bin", 0, false},
        {"C:\\fw\\FPGA_PCIE_V2.bin", 0, true},     {"ABCD", 0, false},
        {"/fw/FPGA_PCIE_V21.bin", 1, false},       {"/fw/FPGA_PCIE_V21.bin", 8, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirmwareUpload::MatchFirmwareFileToBoard(c.path, c.kind), c.match) << c.path;
}

TEST(FirmwareUploadTest, WordsAreBigEndianWithTheLastOnePadded) {
    const std::vector<uint8_t> image = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    EXPECT_EQ(FirmwareUpload::ImageWords(image), (std::vector<uint32_t>{0x01020304, 0x05060000}));
    EXPECT_EQ(FirmwareUpload::ImageWords({0xAA}), (std::vector<uint32_t>{0xAA000000}));
    EXPECT_TRUE(FirmwareUpload::ImageWords({}).empty());
}

TEST(FirmwareUploadTest, OnlyARegularNonEmptyFileOfASaneSizeIsRead) {
    TempProgramFolder home;
    std::vector<uint8_t> image;
    EXPECT_FALSE(FirmwareUpload::ReadImage(home.PathOf("missing.bin"), image));
    home.Write("empty.bin", "");
    EXPECT_FALSE(FirmwareUpload::ReadImage(home.PathOf("empty.bin"), image));
    std::filesystem::create_directories(home.PathOf("FPGA_PCIE_dir.bin"));
    EXPECT_FALSE(FirmwareUpload::ReadImage(home.PathOf("FPGA_PCIE_dir.bin"), image));
    home.Write("big.bin", "x");
    std::filesystem::resize_file(home.PathOf("big.bin"), FirmwareUpload::kMaxImageBytes + 1);
    EXPECT_FALSE(FirmwareUpload::ReadImage(home.PathOf("big.bin"), image));
    EXPECT_TRUE(image.empty());
    home.Write("ok.bin", "abc");
    ASSERT_TRUE(FirmwareUpload::ReadImage(home.PathOf("ok.bin"), image));
    EXPECT_EQ(image, (std::vector<uint8_t>{'a', 'b', 'c'}));
}

// The whole upload against the stand-in's card: the register sequence, the
// image as the card received it, the progress and the result.
TEST_F(CDialogUpgradeHardwareTest, UploadsTheImageThroughTheUpgradeRegisters) {
    platform::ScopedClockScale fast(200);
    StartCard();
    const std::vector<uint8_t> image = WriteImage("FPGA_PCIE_V3.bin", 10);
    Open("FPGA_PCIE_V3.bin");
    EXPECT_TRUE(dialog->Progress()->isHidden());
    ASSERT_TRUE(dialog->OnSend());
    // Busy and locked from the press on, before the thread has done anything.
    EXPECT_FALSE(dialog->SendButton()->isEnabled());
    EXPECT_FALSE(dialog->BoardList()->isEnabled());
    EXPECT_FALSE(dialog->Progress()->isHidden());
    dialog->OnTimer();
    EXPECT_FALSE(dialog->SendButton()->isEnabled());
    ASSERT_TRUE(WaitForEnd());

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("文件：FPGA_PCIE_V3.bin\n大小：10 字节\nSHA-256："),
              std::string::npos);
    EXPECT_EQ(boxes[1], "发送成功！");
    EXPECT_EQ(icons[1], platform::MB_ICONINFORMATION);
    EXPECT_EQ(dialog->Progress()->value(), 51);
    EXPECT_EQ(dialog->Percent()->text(), "51%");
    EXPECT_TRUE(dialog->Progress()->isHidden());

    std::vector<uint8_t> padded = image;
    padded.resize(12, 0);
    EXPECT_EQ(sim->Card(0).FirmwareImage(), padded);
    const auto writes = UpgradeWrites();
    ASSERT_EQ(writes.size(), 5u);
    EXPECT_EQ(writes[0].offset, 0x10u);
    EXPECT_EQ(writes[0].value, 10u);
    EXPECT_EQ(writes[1].value, 10u);
    EXPECT_EQ(writes[2].offset, 0x60u);
    EXPECT_EQ(writes[2].value, 0x01080F16u);
    EXPECT_EQ(writes[4].value, 0x39400000u);
}

TEST_F(CDialogUpgradeHardwareTest, TheConfirmationNamesTheFileItsSizeAndItsHash) {
    const std::vector<uint8_t> abc = {'a', 'b', 'c'};
    EXPECT_EQ(CDialogUpgradeHardware::ConfirmationText("/fw/FPGA_PCIE_1.bin", abc),
              "文件：FPGA_PCIE_1.bin\n大小：3 字节\nSHA-256："
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n\n"
              "是否将此映像发送到主板？");
}

TEST_F(CDialogUpgradeHardwareTest, FailuresOfTheCardEndTheUploadWithTheirText) {
    platform::ScopedClockScale fast(200);
    StartCard();
    WriteImage("FPGA_PCIE_V3.bin", 8);
    Open("FPGA_PCIE_V3.bin");
    sim->Card(0).FailFirmwareClear(true);
    ASSERT_TRUE(dialog->OnSend());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(boxes.back(), "清除FPGA错误！");
    for (const SimRegisterWrite& w : UpgradeWrites()) EXPECT_NE(w.offset, 0x60u);

    sim->Card(0).FailFirmwareClear(false);
    sim->Card(0).RefuseFirmware(true);
    ASSERT_TRUE(dialog->OnSend());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(boxes.back(), "FPGA超时错误！");
    EXPECT_EQ(icons.back(), platform::MB_ICONWARNING);
}

TEST_F(CDialogUpgradeHardwareTest, NothingStartsUnlessEverythingIsInPlace) {
    WriteImage("FPGA_PCIE_V3.bin", 8);
    WriteImage("firmware.bin", 8);
    home.Write("FPGA_PCIE_empty.bin", "");
    struct Case {
        const char* file;
        bool card;
        uint8_t state;
        int board;
        int answerYesNo;
        const char* box;
    };
    const Case cases[] = {
        {"firmware.bin", true, 2, 0, platform::IDYES, "固件文件与目标板不匹配！"},
        {"FPGA_PCIE_V3.bin", true, 2, 1, platform::IDYES, "固件文件与目标板不匹配！"},
        {"FPGA_PCIE_empty.bin", true, 2, 0, platform::IDYES, "打开FPGA文件错误！"},
        {"FPGA_PCIE_missing.bin", true, 2, 0, platform::IDYES, "打开FPGA文件错误！"},
        {"FPGA_PCIE_V3.bin", true, 10, 0, platform::IDYES, "注意:请在机器空闲状态下进行升级操作"},
        {"FPGA_PCIE_V3.bin", false, 2, 0, platform::IDYES, "未找到PCIE卡！"},
        {"FPGA_PCIE_V3.bin", true, 2, 0, platform::IDNO, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.card) {
            StartCard();
        } else {
            sim.reset();
            g_pcieDeviceList.Rescan();
        }
        frame.state = c.state;
        answer = c.answerYesNo;
        boxes.clear();
        Open(c.file);
        dialog->BoardList()->setCurrentIndex(c.board);
        EXPECT_FALSE(dialog->OnSend());
        EXPECT_TRUE(dialog->SendButton()->isEnabled());
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], c.box);
        }
        if (sim) {
            EXPECT_FALSE(sim->Card(0).FirmwareUpgradeStarted());
        }
    }
}

}  // namespace
