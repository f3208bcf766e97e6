// The PCIe debug dialog, offscreen, against the board stand-in: what it
// shows at opening, register reads and writes, hand-made frames and command
// files on the wire, the loopback test through its buttons, the test-data
// settings in the store, and its threads ending before it goes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <random>

#include "PcieDebugTestSupport.h"
#include "device/CKtPCIE.h"
#include "device/FrameHex.h"
#include "device/PcieCard.h"
#include "device/ui/CPcieZpDebugDlg.h"
#include "platform/qt/QtTestApp.h"

namespace {

using Dlg = CPcieZpDebugDlg;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

class PcieDebugDialogTest : public PcieDebugTest {
protected:
    // The dialog, shown (and so initialised) without a modal loop.
    std::unique_ptr<Dlg> Open(CVornDeviceInterface* device = nullptr) {
        // The test owns the dialog as a local, so it is destroyed before the fixture's board and
        // parameters, also when an ASSERT leaves the test early.
        auto dlg = std::make_unique<Dlg>(device);
        dlg->show();
        return dlg;
    }

    static void SetText(Dlg& dlg, int id, const char* text) {
        dlg.Edit(id)->setText(QString::fromUtf8(text));
    }
    static std::string TextOf(Dlg& dlg, int id) { return dlg.Edit(id)->text().toStdString(); }
    // click() runs the connected handlers before it returns, so direct results can be checked on
    // the next line. Qt ignores the click on a disabled button.
    static void Press(Dlg& dlg, int id) { dlg.Button(id)->click(); }

    // Needs StartBoard first, since board is null until then. The result is a copy, so frames that
    // arrive later do not change it.
    std::vector<std::string> FramesOnCard0() {
        std::vector<std::string> frames;
        for (const auto& f : board->Frames(0)) frames.push_back(ToHex(f.bytes, 16));
        return frames;
    }
};

TEST_F(PcieDebugDialogTest, WithoutACardItSaysSoAndStillShowsItsSettings) {
    // Set before Open, which fills the controls from it. The first entry is the loop check box,
    // the second the loop points in decimal, the rest the test data in hex without leading zeros:
    // 10 and 255 show as "A FF".
    param->TestDexDataList = {1, 200, 10, 255};
    param->IfDumpDexData = 1;
    param->IfAutoIncData = 0;
    auto dlg = Open();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Vorn 设备未找到"});
    EXPECT_EQ(dlg->m_pCard, nullptr);
    EXPECT_FALSE(dlg->Button(Dlg::IDC_SEND)->isEnabled());
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_PACKET_SIZE), "4");
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_PACKET_COUNT), "1");
    EXPECT_EQ(dlg->Combo(Dlg::IDC_DATA_TYPE)->currentText().toStdString(), "Increase");
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_SEND_INTERVAL), "10");
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_FILE_INTERVAL), "10");
    EXPECT_EQ(dlg->Combo(Dlg::IDC_DEVICE_LIST)->count(), 0);
    EXPECT_TRUE(dlg->Check(Dlg::IDC_LOOP_ENABLE)->isChecked());
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_LOOP_POINTS), "200");
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_TEST_DATA), "A FF");
    EXPECT_TRUE(dlg->Check(Dlg::IDC_DUMP_DATA)->isChecked());
    EXPECT_FALSE(dlg->Check(Dlg::IDC_AUTO_INC_DATA)->isChecked());
    Press(*dlg, Dlg::IDC_SEND_INCVAL);  // nothing to run without a card
    EXPECT_EQ(dlg->RunningThreads(), 0u);
}

TEST_F(PcieDebugDialogTest, OpeningListsTheCardsAndReadsTheRegisters) {
    StartBoard({0, 1});
    PcieCard* card = g_pcieDeviceList.GetDevice(0);
    // The registers are seeded before the dialog opens, because the checks below look at what
    // opening alone reads.
    card->WriteRegister(0x14, 0x1F);
    card->WriteRegister(0x60, 12);
    card->WriteRegister(0x64, 8);
    card->WriteRegister(0x68, 0xFFFFFFFF);
    auto dlg = Open();
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(dlg->m_pCard, card);
    EXPECT_EQ(dlg->m_pSecondCard, g_pcieDeviceList.GetDevice(1));
    ASSERT_EQ(dlg->Combo(Dlg::IDC_DEVICE_LIST)->count(), 2);
    EXPECT_EQ(dlg->Combo(Dlg::IDC_DEVICE_LIST)->itemText(1).toStdString(), "Device 1");
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(board->Card(c).Units().readUnit, 128);
        EXPECT_EQ(board->Card(c).Units().writeUnit, 128);
    }
    EXPECT_EQ(dlg->Combo(Dlg::IDC_BAR_LIST)->itemText(0).toStdString(), "Bars 0: f0000000(10000)");
    EXPECT_EQ(dlg->Combo(Dlg::IDC_BAR_LIST)->count(), 3);
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_HW_MARK), "0000001F");
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_DBG_CTL), "00000000");
    for (int id : {Dlg::IDC_DST, Dlg::IDC_SRC, Dlg::IDC_ID, Dlg::IDC_DLC, Dlg::IDC_PARA})
        EXPECT_EQ(TextOf(*dlg, id), "0");
    // One pulse value is spread over two registers, high four bits first: 12 in 0x60 and 8 in 0x64
    // give 12 * 16 + 8 = 200. The all-ones value in 0x68 is taken as a failed read and leaves its
    // edit empty instead of showing a number.
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_PULSE2_1_WIDTH), "200");
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_PULSE2_1_TO_PULSE1_1), "") << "an unreadable pair";
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_PULSE1_1_WIDTH), "0");

    // The value read shows as it goes back: "set" writes 31.
    SetText(*dlg, Dlg::IDC_GRAY_SCALE_SEL, "0000001F");
    Press(*dlg, Dlg::IDC_SET_GRAY_SCALE);
    EXPECT_EQ(board->Card(0).PeekRegister(0x40), 31u);
    // These edits are read as hex without a prefix: "a" is 10 and "1000" is 0x1000, not one
    // thousand.
    SetText(*dlg, Dlg::IDC_FIBER_CHANNEL, "3");
    SetText(*dlg, Dlg::IDC_FIBER_LOOPBACK, "a");
    SetText(*dlg, Dlg::IDC_CB_DATA_SIZE, "1000");
    Press(*dlg, Dlg::IDC_SET_FIBER);
    EXPECT_EQ(board->Card(0).PeekRegister(0xA0), 3u);
    EXPECT_EQ(board->Card(0).PeekRegister(0xA4), 10u);
    EXPECT_EQ(board->Card(0).PeekRegister(0xA8), 0x1000u);
    EXPECT_EQ(board->Card(1).PeekRegister(0xA8), 0u) << "all traffic goes to card 0";

    board->QueueMessage(0, {0x55, 0x20, 0x01, 0x03, 0x20});
    // Reading the FIFO takes a word out, reading its depth does not: the depth goes from 4 to 3
    // over one FIFO read and two depth reads. The word shows the first four bytes with the first
    // one highest, 55 20 01 03 as 55200103.
    Press(*dlg, Dlg::IDC_MSG_FIFO_DEPTH);
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_MSG_FIFO_DEPTH_VALUE), "00000004");
    Press(*dlg, Dlg::IDC_MSG_FIFO);
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_MSG_FIFO_VALUE), "55200103");
    Press(*dlg, Dlg::IDC_MSG_FIFO_DEPTH);
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_MSG_FIFO_DEPTH_VALUE), "00000003");
}

TEST_F(PcieDebugDialogTest, PulseValuesGoIntoTheirRegisterHalves) {
    StartBoard();
    auto dlg = Open();
    // 200 is 0xC8, so 12 and 8 go to 0x60 and 0x64. The empty edit is skipped without an error,
    // and 256 no longer fits two halves of four bits. Writing stops there, but what was written
    // before it stays; nothing is rolled back.
    SetText(*dlg, Dlg::IDC_PULSE2_1_WIDTH, "200");
    SetText(*dlg, Dlg::IDC_PULSE2_1_TO_PULSE1_1, "");
    SetText(*dlg, Dlg::IDC_PULSE1_1_WIDTH, "256");
    SetText(*dlg, Dlg::IDC_PULSE1_1_DELAY, "17");
    Press(*dlg, Dlg::IDC_SET_PULSES);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Out of range!"});
    EXPECT_EQ(board->Card(0).PeekRegister(0x60), 12u);
    EXPECT_EQ(board->Card(0).PeekRegister(0x64), 8u);
    EXPECT_EQ(board->Card(0).PeekRegister(0x78), 0u)
        << "the edits after the bad one are not written";
    SetText(*dlg, Dlg::IDC_PULSE1_1_WIDTH, "-1");
    EXPECT_FALSE(dlg->SetPulseRegisters()) << "a negative value counts as above 255";
    // With the bad edit emptied, and so skipped, the write gets as far as the delay: 17 is 0x11,
    // which puts 1 into both 0x78 and 0x7C.
    SetText(*dlg, Dlg::IDC_PULSE1_1_WIDTH, "");
    EXPECT_TRUE(dlg->SetPulseRegisters());
    EXPECT_EQ(board->Card(0).PeekRegister(0x78), 1u);
    EXPECT_EQ(board->Card(0).PeekRegister(0x7C), 1u);
}

TEST_F(PcieDebugDialogTest, HandMadeFramesGoOutWithTheirCrcUnderTheBoardsLock) {
    StartBoard();
    // Declared before the dialog, so that it outlives the dialog that was given its address.
    CKtPCIE device;
    device.RescanDevices();
    auto dlg = Open(&device);
    // All five edits are hex. The id is split over two bytes: 0x392 gives 92, then 03, whose high
    // four bits are the length 0 and whose low four are the top of the id.
    SetText(*dlg, Dlg::IDC_DST, "20");
    SetText(*dlg, Dlg::IDC_SRC, "f0");
    SetText(*dlg, Dlg::IDC_ID, "392");
    SetText(*dlg, Dlg::IDC_DLC, "0");
    SetText(*dlg, Dlg::IDC_PARA, "0");
    Press(*dlg, Dlg::IDC_SEND);
    Press(*dlg, Dlg::IDC_PRINT_START);
    Press(*dlg, Dlg::IDC_PRINT_END);
    // The first frame is the send button's, the other seven come from the two print buttons. The
    // whole list is compared, so both the order and the absence of extra frames count.
    EXPECT_EQ(FramesOnCard0(),
              (std::vector<std::string>{Sealed("55 20 92 03 F0"), Sealed("55 11 90 03 F0"),
                                        Sealed("55 20 90 03 F0"), Sealed("55 30 90 03 F0"),
                                        Sealed("55 20 91 03 F0"), Sealed("55 11 91 03 F0"),
                                        Sealed("55 20 92 03 F0"), Sealed("55 11 92 03 F0")}));

    // The dialog's frame waits while the board object holds its command
    // lock, so a frame of the board object never falls between its words.
    board->ClearFrames();
    // Without this flag the click below could take the lock before the holder does, and the test
    // would prove nothing.
    std::atomic<bool> held{false};
    // Starts at a value that fails the check, so a count that was never taken cannot pass for 0.
    // It needs no lock, as it is read only after join().
    std::size_t framesWhileHeld = 99;
    std::thread holder([&] {
        std::lock_guard lock(device.CommandLock());
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Counted inside the lock's scope, after the pause has given the click time to reach the
        // lock.
        framesWhileHeld = board->Frames(0).size();
    });
    while (!held) std::this_thread::yield();
    Press(*dlg, Dlg::IDC_SEND);
    holder.join();
    EXPECT_EQ(framesWhileHeld, 0u);
    EXPECT_EQ(FramesOnCard0(), std::vector<std::string>{Sealed("55 20 92 03 F0")});
}

TEST_F(PcieDebugDialogTest, LoopSendStampsTheCounterIntoEveryFrame) {
    StartBoard();
    auto dlg = Open();
    SetText(*dlg, Dlg::IDC_DST, "20");
    SetText(*dlg, Dlg::IDC_SRC, "f0");
    SetText(*dlg, Dlg::IDC_ID, "110");
    SetText(*dlg, Dlg::IDC_DLC, "a");
    // The last two bytes, 9 and a, are placeholders: the counter overwrites them, low byte first,
    // so they go out as 00 00, 01 00, 02 00. Id 110 with length a gives the header bytes 10 A1.
    SetText(*dlg, Dlg::IDC_PARA, "1 2 3 4 5 6 7 8 9 a");
    SetText(*dlg, Dlg::IDC_SEND_INTERVAL, "1");
    Press(*dlg, Dlg::IDC_LOOP_SEND);
    EXPECT_FALSE(dlg->Button(Dlg::IDC_LOOP_SEND)->isEnabled());
    EXPECT_FALSE(dlg->Button(Dlg::IDC_INCVAL_CMD)->isEnabled());
    ASSERT_TRUE(board->WaitForFrames(0, 3, std::chrono::seconds(5)));
    Press(*dlg, Dlg::IDC_STOP_LOOP);
    EXPECT_TRUE(dlg->Button(Dlg::IDC_LOOP_SEND)->isEnabled());
    // The stop button frees the controls at once, while the thread may still be sending. It has to
    // be gone before ClearFrames below, or a late frame of this loop would be taken for the first
    // of the next.
    ASSERT_TRUE(ProcessEventsUntil([&] { return dlg->RunningThreads() == 0; }));
    const auto frames = FramesOnCard0();
    EXPECT_EQ(frames[0], Sealed("55 20 10 A1 F0 01 02 03 04 05 06 07 08 00 00"));
    EXPECT_EQ(frames[1], Sealed("55 20 10 A1 F0 01 02 03 04 05 06 07 08 01 00"));
    EXPECT_EQ(frames[2], Sealed("55 20 10 A1 F0 01 02 03 04 05 06 07 08 02 00"));

    board->ClearFrames();
    Press(*dlg, Dlg::IDC_INCVAL_CMD);
    ASSERT_TRUE(board->WaitForFrames(0, 2, std::chrono::seconds(5)));
    Press(*dlg, Dlg::IDC_STOP_LOOP);
    const auto counters = FramesOnCard0();
    // This command ignores the edits above and has its own destination 10 and length 8. The
    // counter starts at 0 again and fills the eight data bytes as well as the two counter bytes,
    // so the second frame carries eight times 01, then 01 00.
    EXPECT_EQ(counters[0], Sealed("55 10 10 81 F0 00 00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(counters[1], Sealed("55 10 10 81 F0 01 01 01 01 01 01 01 01 01 00"));
}

TEST_F(PcieDebugDialogTest, CommandFilesAreLoadedAndSentInOrder) {
    StartBoard();
    auto dlg = Open();
    std::string chosen;
    // Takes the place of the file dialog. It captures chosen by reference, so changing that string
    // changes the next answer; an empty one stands for Cancel.
    dlg->SetFileChooser([&](const QString& filter) {
        EXPECT_EQ(filter.toStdString(), "Txt Files(*.txt)");
        return chosen;
    });
    Press(*dlg, Dlg::IDC_SEND_FILE);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"请检查命令文件是否正确!"});

    chosen = home.Write("cmds.txt",
                        "55 11 90 03 F0 00 00 00 00 00 00 00 00 00 00\r\n"
                        "55 20 90 03 F0 00 00 00 00 00 00 00 00 00 00\r\n");
    Press(*dlg, Dlg::IDC_LOCATE);
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_COMMAND_FILE), chosen);
    ASSERT_EQ(dlg->m_commandFrames.size(), 2u);

    // Cancel keeps what was loaded; a file that does not open empties the path.
    const std::string loaded = chosen;
    chosen.clear();
    Press(*dlg, Dlg::IDC_LOCATE);
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_COMMAND_FILE), loaded);
    EXPECT_EQ(dlg->m_commandFrames.size(), 2u);

    SetText(*dlg, Dlg::IDC_SEND_INTERVAL, "0");
    SetText(*dlg, Dlg::IDC_FILE_INTERVAL, "0");
    Press(*dlg, Dlg::IDC_LOOP_FILE);
    EXPECT_FALSE(dlg->Button(Dlg::IDC_LOCATE)->isEnabled());
    // Five frames from a file of two lines mean that it was started over twice.
    ASSERT_TRUE(board->WaitForFrames(0, 5, std::chrono::seconds(5)));
    Press(*dlg, Dlg::IDC_STOP_FILE);
    EXPECT_TRUE(dlg->Button(Dlg::IDC_SEND_FILE)->isEnabled());
    ASSERT_TRUE(ProcessEventsUntil([&] { return dlg->RunningThreads() == 0; }));
    const auto looped = FramesOnCard0();
    // Stopping may cut a pass short, so only the alternation is checked, not the number of frames.
    for (std::size_t i = 0; i < looped.size(); ++i)
        EXPECT_EQ(looped[i], Sealed(i % 2 == 0 ? "55 11 90 03 F0" : "55 20 90 03 F0")) << i;

    board->ClearFrames();
    Press(*dlg, Dlg::IDC_SEND_FILE);
    ASSERT_TRUE(ProcessEventsUntil([&] { return dlg->RunningThreads() == 0; }));
    EXPECT_EQ(FramesOnCard0(),
              (std::vector<std::string>{Sealed("55 11 90 03 F0"), Sealed("55 20 90 03 F0")}));

    chosen = home.PathOf("missing.txt");
    Press(*dlg, Dlg::IDC_LOCATE);
    EXPECT_EQ(Boxes().back(), "无法打开请检查文件是否正确!");
    EXPECT_TRUE(dlg->m_strCommandFile.empty());
}

TEST_F(PcieDebugDialogTest, DdrLoopThenDmaFileBringsTheFileBack) {
    StartBoard();
    auto dlg = Open();
    Press(*dlg, Dlg::IDC_FIBER_LOOP);
    Press(*dlg, Dlg::IDC_READ_ALL);
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_DBG_CTL), "0000011E");
    Press(*dlg, Dlg::IDC_RESETN);
    // Counts over all register writes since the board started, so opening the dialog and the fiber
    // loop must not write 0 to 0x28 either.
    int releases = 0;
    for (const auto& w : board->Card(0).RegisterWrites())
        if (w.offset == 0x28 && w.value == 0) ++releases;
    EXPECT_EQ(releases, 2) << "the pipe is released twice";
    Press(*dlg, Dlg::IDC_DDR_LOOP);
    Press(*dlg, Dlg::IDC_READ_ALL);
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_DBG_CTL), "0000011F");
    EXPECT_EQ(board->Card(0).PeekRegister(0x08), 31u);

    std::mt19937 random(3);
    // 307205 bytes, five more than a whole number of KB, so the last piece is a partial one. The
    // comparison below then catches a lost tail as well as padding left in the copy. The fixed
    // seed gives the same bytes in each run.
    std::string data(300 * 1024 + 5, '\0');
    for (char& c : data) c = static_cast<char>(random());
    // The folder has a dot and the file has no extension: "_dmatest" must go to the end of the
    // file name, not before the last dot of the path.
    const std::string path = home.Write("jobs/v1.0/image", data);
    dlg->SetFileChooser([&](const QString& filter) {
        EXPECT_EQ(filter.toStdString(), "All Files(*.*)");
        return path;
    });
    // The edit already shows 0000011F from the step before, so without emptying it the wait for
    // that text would succeed at once.
    SetText(*dlg, Dlg::IDC_DBG_CTL, "");  // "Read all" fills it again after the test
    Press(*dlg, Dlg::IDC_DMA_FILE);
    QLabel* status = dlg->Static(Dlg::IDC_LOOPBACK_STATUS);
    ASSERT_TRUE(ProcessEventsUntil([&] { return status->text().contains("from device"); }));
    const std::string lines = status->text().toStdString();
    EXPECT_EQ(lines.rfind("DMA to device: (", 0), 0u) << lines;
    EXPECT_NE(lines.find("M/s)\r\nDMA from device: ("), std::string::npos) << lines;
    EXPECT_EQ(home.Read("jobs/v1.0/image_dmatest"), data);
    ASSERT_TRUE(ProcessEventsUntil([&] { return TextOf(*dlg, Dlg::IDC_DBG_CTL) == "0000011F"; }));
    EXPECT_EQ(dlg->RunningThreads(), 0u);
}

TEST_F(PcieDebugDialogTest, PacketTestsRefuseOnlyANegativeSizeAndReportOnTheDialogsThread) {
    StartBoard();
    auto dlg = Open();
    SetText(*dlg, Dlg::IDC_PACKET_SIZE, "-4");
    Press(*dlg, Dlg::IDC_SEND_DATA);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Out of range!"});
    EXPECT_FALSE(home.Exists("Test/DMA_Write.bin"));

    // A negative count makes the file and nothing else.
    SetText(*dlg, Dlg::IDC_PACKET_SIZE, "4");
    SetText(*dlg, Dlg::IDC_PACKET_COUNT, "-2");
    Press(*dlg, Dlg::IDC_SEND_DATA);
    ASSERT_TRUE(ProcessEventsUntil([&] { return dlg->RunningThreads() == 0; }));
    ASSERT_TRUE(ProcessEventsUntil([&] { return home.Exists("Test/DMA_Write.bin"); }));
    // Without this a box still waiting in the queue would be missed, and the count of one box
    // below would pass wrongly.
    DrainUiQueue();  // the box the thread posted before it ended
    EXPECT_EQ(home.Read("Test/DMA_Write.bin").size(), 0u);
    EXPECT_EQ(Boxes().size(), 1u);

    // Sizes beyond a piece of print data are taken.
    SetText(*dlg, Dlg::IDC_PACKET_SIZE, "20000");
    SetText(*dlg, Dlg::IDC_PACKET_COUNT, "0");
    Press(*dlg, Dlg::IDC_SEND_DATA);
    // The text is built on the worker thread but shown through the event loop, so the test has to
    // pump events to see it.
    ASSERT_TRUE(ProcessEventsUntil([&] { return Boxes().size() == 2; }));
    EXPECT_EQ(Boxes()[1], "Write ok!\nPacket size = 20000KB\nPacket num = 0\nTotal KB = 0");
}

TEST_F(PcieDebugDialogTest, ClosingEndsEveryThreadFirst) {
    StartBoard();
    auto dlg = Open();
    // Far longer than the limit checked below: closing has to wake the sending thread out of its
    // pause, not wait for the pause to end.
    SetText(*dlg, Dlg::IDC_SEND_INTERVAL, "100000");
    Press(*dlg, Dlg::IDC_LOOP_SEND);
    Press(*dlg, Dlg::IDC_SEND_INCVAL);
    EXPECT_FALSE(dlg->Button(Dlg::IDC_SEND_INCVAL)->isEnabled());
    // Waits until data has really moved, so that the dialog is closed in the middle of a transfer
    // and not before the thread got going.
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return dlg->Static(Dlg::IDC_STREAM_COUNT)->text() != "0MB"; }));
    EXPECT_EQ(dlg->RunningThreads(), 2u);
    QElapsedTimer timer;
    timer.start();
    dlg->reject();
    // Checked with no event processing in between: reject() itself must wait for the threads.
    EXPECT_EQ(dlg->RunningThreads(), 0u);
    EXPECT_LT(timer.elapsed(), 3000) << "a long pause does not hold the dialog";
    dlg.reset();
}

TEST_F(PcieDebugDialogTest, PrintEndStopsTheDataStream) {
    StartBoard();
    auto dlg = Open();
    Press(*dlg, Dlg::IDC_SEND_INCVAL);
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return dlg->Static(Dlg::IDC_STREAM_COUNT)->text() != "0MB"; }));
    Press(*dlg, Dlg::IDC_PRINT_END);
    // The button is free again as soon as the stop is asked for; the thread's end is waited for
    // separately.
    EXPECT_TRUE(dlg->Button(Dlg::IDC_SEND_INCVAL)->isEnabled());
    ASSERT_TRUE(ProcessEventsUntil([&] { return dlg->RunningThreads() == 0; }));
}

TEST_F(PcieDebugDialogTest, TestDataSettingsAreSavedToTheModelFile) {
    param->TestDexDataList = {1, 200, 10, 255};
    auto dlg = Open();
    // Saving untouched controls must give back the same list, which checks that showing and
    // parsing agree: "A FF" becomes 10 and 255 again.
    Press(*dlg, Dlg::IDC_SAVE_TEST_DATA);
    EXPECT_EQ(param->TestDexDataList, (std::vector<int>{1, 200, 10, 255}));

    dlg->Check(Dlg::IDC_LOOP_ENABLE)->setChecked(false);
    SetText(*dlg, Dlg::IDC_LOOP_POINTS, "-3");
    // Blanks at the ends and doubled ones add no entries, while a word that is not hex keeps its
    // place as 0: the result is 0x1F, 0, 7. The negative number of loop points is stored as typed.
    SetText(*dlg, Dlg::IDC_TEST_DATA, " 1f  x 7 ");
    dlg->Check(Dlg::IDC_DUMP_DATA)->setChecked(true);
    dlg->Check(Dlg::IDC_AUTO_INC_DATA)->setChecked(true);
    SetText(*dlg, Dlg::IDC_PACKET_SIZE, "four");
    Press(*dlg, Dlg::IDOK_);
    // back() is needed because the first box is the one about the missing card from opening.
    EXPECT_EQ(Boxes().back(), "Please enter an integer.");
    EXPECT_TRUE(dlg->isVisible()) << "the dialog stays open, the settings are saved";
    SetText(*dlg, Dlg::IDC_PACKET_SIZE, "8");
    Press(*dlg, Dlg::IDOK_);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->m_nPacketSizeKB, 8);

    // The old object would only show what is in memory; a new instance has to load the values from
    // the saved file. The param pointer must be fetched again, as the object it pointed to is
    // gone.
    CGlobalParam::DestroyInstance();
    param = CGlobalParam::GetInstance();
    EXPECT_EQ(param->TestDexDataList, (std::vector<int>{0, -3, 0x1F, 0, 7}));
    EXPECT_EQ(param->IfDumpDexData, 1);
    EXPECT_EQ(param->IfAutoIncData, 1);
}

TEST_F(PcieDebugDialogTest, AShortTestDataListLeavesTheControlsAlone) {
    // One entry is too few for the check box and the loop points, so opening skips the whole
    // group, the two flags included, although both are set to 1 here.
    param->TestDexDataList = {1};
    param->IfDumpDexData = 1;
    param->IfAutoIncData = 1;
    auto dlg = Open();
    EXPECT_FALSE(dlg->Check(Dlg::IDC_LOOP_ENABLE)->isChecked());
    EXPECT_FALSE(dlg->Check(Dlg::IDC_DUMP_DATA)->isChecked());
    EXPECT_EQ(TextOf(*dlg, Dlg::IDC_LOOP_POINTS), "");
    Press(*dlg, Dlg::IDC_SAVE_TEST_DATA);
    // Saving takes the controls as they stand: an unchecked box and an empty edit give 0 and 0, no
    // data follows, and the flags that were 1 become 0.
    EXPECT_EQ(param->TestDexDataList, (std::vector<int>{0, 0}));
    EXPECT_EQ(param->IfDumpDexData, 0);
    EXPECT_EQ(param->IfAutoIncData, 0);
    dlg->reject();
}

}  // namespace
