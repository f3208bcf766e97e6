/*
 * Lets an operator drive a PCIe card by hand: button handlers read the edits on the UI thread,
 * then either touch registers at once or hand copied values to a worker thread. Frames go out
 * through m_writer, while the DMA tests and the stream get the card itself and report back through
 * calls queued to the UI thread. Workers are stopped by the global g_bStop flags and by
 * m_evtClosing, which closing the dialog sets before it joins them. The constructor builds the
 * controls, and OnInitDialog must then open the card before handlers that need one do anything.
 */
#include "device/ui/CPcieZpDebugDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <cstring>

#include "config/CGlobalParam.h"
#include "device/CDevicePCIE.h"
#include "device/DeviceGlobals.h"
#include "device/FrameBatch.h"
#include "device/PcieCard.h"
#include "device/ui/CommandFileParser.h"
#include "device/ui/DebugFrameSender.h"
#include "device/ui/DebugFrameWriter.h"
#include "device/ui/DmaLoopbackTest.h"
#include "device/ui/DmaPacketTest.h"
#include "device/ui/IncValStream.h"
#include "device/ui/PcieDebugGlobals.h"
#include "device/ui/PcieDebugPulses.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/qt/QueuedCall.h"

namespace {

constexpr uint16_t kTransferUnit = 128;
constexpr uint32_t kDebugControl = 0x10;
constexpr uint32_t kResetAll = 31;
constexpr uint32_t kDdrLoop = 287;
constexpr uint32_t kFiberLoop = 286;
constexpr int kReleasePauseMs = 30;
// A PCI read that no device answers comes back as all ones, so ShowPulses takes this value as no
// reading.
constexpr uint32_t kUnreadable = 0xFFFFFFFF;
constexpr int kPrintStartNumber = 912;
constexpr int kPrintStopNumber = 913;
constexpr int kPrintEndNumber = 914;

// The register views of "Read all", in the order they are read.
struct RegisterView {
    int editId;
    uint32_t offset;
};

constexpr RegisterView kRegisterViews[] = {
    {CPcieZpDebugDlg::IDC_DBG_CTL, 0x10},        {CPcieZpDebugDlg::IDC_HW_MARK, 0x14},
    {CPcieZpDebugDlg::IDC_LW_MARK, 0x18},        {CPcieZpDebugDlg::IDC_CUR_MARK, 0x1C},
    {CPcieZpDebugDlg::IDC_GRAY_SCALE_SEL, 0x40}, {CPcieZpDebugDlg::IDC_FIBER_CHANNEL, 0xA0},
    {CPcieZpDebugDlg::IDC_FIBER_LOOPBACK, 0xA4}, {CPcieZpDebugDlg::IDC_CB_DATA_SIZE, 0xA8},
};

// The fiber "set" button: edit and register, in the order written.
constexpr RegisterView kFiberRegisters[] = {
    {CPcieZpDebugDlg::IDC_FIBER_CHANNEL, 0xA0},
    {CPcieZpDebugDlg::IDC_FIBER_LOOPBACK, 0xA4},
    {CPcieZpDebugDlg::IDC_CB_DATA_SIZE, 0xA8},
};

// Pads with zeros to eight digits, so 0x1F shows as 0000001F.
QString Hex8(uint32_t value) {
    return QStringLiteral("%1").arg(value, 8, 16, QChar('0')).toUpper();
}

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.c_str()); }

// The cast gives null both for a null device and for a board object of another type; the writer is
// then built without a lock.
std::mutex* CommandLockOf(CVornDeviceInterface* device) {
    auto* pcie = dynamic_cast<CDevicePCIE*>(device);
    return pcie ? &pcie->CommandLock() : nullptr;
}

void Box(const char* text) { platform::MessageBox(text); }

}  // namespace

CPcieZpDebugDlg::CPcieZpDebugDlg(CVornDeviceInterface* device, QWidget* parent)
    : QDialog(parent), m_pDevice(device) {
    g_bStopIncValSend = 0;
    // A writer without a card stands in until OpenCard replaces it, so m_writer is not null even
    // when no card is found.
    m_writer = std::make_unique<DebugFrameWriter>(nullptr, nullptr);
    // Cancel makes Qt return a null string, which becomes the empty path that the handlers take as
    // "nothing chosen".
    m_chooseFile = [this](const QString& filter) {
        return QFileDialog::getOpenFileName(this, QString(), QString(), filter).toStdString();
    };
    BuildLayout();
}

// The workers hold this and use m_writer, the card and the closing event, so they must have ended
// before the members are destroyed.
CPcieZpDebugDlg::~CPcieZpDebugDlg() { StopThreads(); }

int CPcieZpDebugDlg::DoModal() {
    // Initialising before exec means the fields are filled before the window appears; showEvent
    // then finds m_initialised set and does not repeat it.
    if (!m_initialised) OnInitDialog();
    return exec();
}

void CPcieZpDebugDlg::showEvent(QShowEvent* event) {
    // Shown again after a close, its threads may run again.
    m_evtClosing.Reset();
    if (!m_initialised) OnInitDialog();
    QDialog::showEvent(event);
}

// OK, Cancel and the window's close button all come through here, so the workers are joined before
// the dialog reports its result.
void CPcieZpDebugDlg::done(int result) {
    StopThreads();
    QDialog::done(result);
}

void CPcieZpDebugDlg::StopThreads() {
    // The event and the three flags are set before the join, because JoinAll holds up the UI
    // thread until the workers return. For the same reason a worker must not wait for the UI
    // thread to answer: its reports are queued instead, see OnUiThread.
    m_evtClosing.Set();
    g_bStopLoopSend = 1;
    g_bStopFileSend = 1;
    g_bStopIncValSend = 1;
    m_threads.JoinAll();
}

// ---------------------------------------------------------------------------
// Opening.

void CPcieZpDebugDlg::OnInitDialog() {
    m_initialised = true;
    m_evtClosing.Reset();
    const int cards = g_pcieDeviceList.Count();
    // Without a card the dialog still opens: the test-data settings belong to the parameter store
    // and can be edited regardless.
    if (cards <= 0) {
        Box("Vorn 设备未找到");
        Button(IDC_SEND)->setEnabled(false);
    } else {
        for (int i = 0; i < cards; ++i)
            Combo(IDC_DEVICE_LIST)->addItem(QStringLiteral("Device %1").arg(i));
        Combo(IDC_DEVICE_LIST)->setCurrentIndex(0);
        OpenCard();
        // Card 1 is held and gets the same transfer unit in both directions; the handlers below
        // work on card 0.
        if (cards >= 2) {
            m_secondCardHold = g_pcieDeviceList.ShareDevice(1);
            m_pSecondCard = m_secondCardHold.get();
            if (m_pSecondCard && m_pSecondCard->IsOpen()) {
                m_pSecondCard->SetTransferUnit(kTransferUnit, true);
                m_pSecondCard->SetTransferUnit(kTransferUnit, false);
            }
        }
        // A card can be counted in the list and still not be handed out, so the pointer is tested
        // again here.
        if (m_pCard) {
            ShowBars();
            OnReadAll();
            for (int id : {IDC_DST, IDC_SRC, IDC_ID, IDC_DLC, IDC_PARA})
                Edit(id)->setText(QStringLiteral("0"));
        } else {
            Button(IDC_SEND)->setEnabled(false);
        }
    }
    ShowTestData();
    SetDefaults();
    ShowPulses();
}

void CPcieZpDebugDlg::OpenCard() {
    // The shared pointer keeps the card alive; m_pCard is the plain view of it that the handlers
    // test for null.
    m_cardHold = g_pcieDeviceList.ShareDevice(0);
    m_pCard = m_cardHold.get();
    if (!m_pCard) return;
    m_pCard->SetTransferUnit(kTransferUnit, true);
    m_pCard->SetTransferUnit(kTransferUnit, false);
    // The writer has to be replaced before a worker runs, since the send loops dereference
    // m_writer. The handlers that start them return while m_pCard is null, which holds until this
    // function has run.
    m_writer = std::make_unique<DebugFrameWriter>(m_pCard, CommandLockOf(m_pDevice));
}

void CPcieZpDebugDlg::ShowBars() {
    // The block holds three 64-bit addresses from byte 0 and three 32-bit lengths from byte 24.
    // For k = 2 the address is read at 16 and the length at 32, so the loop uses 36 of the 40
    // bytes.
    uint8_t info[40] = {};
    if (!m_pCard->GetBarInfo(info)) return;
    for (int k = 0; k < 3; ++k) {
        uint32_t address = 0;
        uint32_t length = 0;
        std::memcpy(&address, info + 8 * k, sizeof address);  // low half of the 64-bit address
        std::memcpy(&length, info + 24 + 4 * k, sizeof length);
        Combo(IDC_BAR_LIST)
            ->addItem(
                QStringLiteral("Bars %1: %2(%3)").arg(k).arg(address, 0, 16).arg(length, 0, 16));
    }
    Combo(IDC_BAR_LIST)->setCurrentIndex(0);
}

void CPcieZpDebugDlg::ShowTestData() {
    const CGlobalParam& param = *CGlobalParam::GetInstance();
    const std::vector<int>& list = param.TestDexDataList;
    // Entry 0 is the loop switch, entry 1 the number of points, and the data words follow. A list
    // without the first two leaves all five controls as they are.
    if (list.size() < 2) return;
    QStringList values;
    // The list {1, 5, 255, 16} ticks the loop box, shows 5 points and gives the text "FF 10". The
    // cast to unsigned keeps a word with its top bit set from showing as a negative number.
    for (std::size_t i = 2; i < list.size(); ++i)
        values << QString::number(static_cast<uint32_t>(list[i]), 16).toUpper();
    Edit(IDC_TEST_DATA)->setText(values.join(' '));
    Check(IDC_LOOP_ENABLE)->setChecked(list[0] == 1);
    Edit(IDC_LOOP_POINTS)->setText(QString::number(list[1]));
    Check(IDC_DUMP_DATA)->setChecked(param.IfDumpDexData == 1);
    Check(IDC_AUTO_INC_DATA)->setChecked(param.IfAutoIncData == 1);
}

void CPcieZpDebugDlg::SetDefaults() {
    Edit(IDC_PACKET_SIZE)->setText(QStringLiteral("4"));
    Edit(IDC_PACKET_COUNT)->setText(QStringLiteral("1"));
    Combo(IDC_DATA_TYPE)->setCurrentIndex(0);
    Edit(IDC_SEND_INTERVAL)->setText(QStringLiteral("10"));
    Edit(IDC_FILE_INTERVAL)->setText(QStringLiteral("10"));
}

// Each pulse value is split over two registers of four bits. A high part of 10 and a low part of 5
// give 0xA5, shown as 165. If either reads as all ones the field is left empty, and
// SetPulseRegisters skips empty fields, so a value that was not read is not written back.
void CPcieZpDebugDlg::ShowPulses() {
    if (!m_pCard) return;
    uint32_t high = 0;
    uint32_t low = 0;
    for (const PulseRegisterPair& pulse : kPulseRegisterPairs) {
        ReadRegister(pulse.high, &high);
        ReadRegister(pulse.low, &low);
        const bool unreadable = high == kUnreadable || low == kUnreadable;
        Edit(pulse.editId)
            ->setText(unreadable ? QString() : QString::number(((high << 4) | low) & 0xFF));
    }
}

// ---------------------------------------------------------------------------
// Registers.

bool CPcieZpDebugDlg::ReadRegister(uint32_t offset, uint32_t* value) {
    // Without a card the read counts as failed, so ShowRegister clears the field instead of
    // showing its initial zero.
    return m_pCard && m_pCard->ReadRegister(offset, value);
}

void CPcieZpDebugDlg::WriteRegister(uint32_t offset, uint32_t value) {
    if (m_pCard) m_pCard->WriteRegister(offset, value);
}

// A read that fails shows an empty field rather than a value nobody read.
void CPcieZpDebugDlg::ShowRegister(int editId, uint32_t offset) {
    uint32_t value = 0;
    Edit(editId)->setText(ReadRegister(offset, &value) ? Hex8(value) : QString());
}

void CPcieZpDebugDlg::OnReadAll() {
    if (!m_pCard) return;
    // Runs on the UI thread even when a worker asks for it, because it fills edits; see
    // RefreshRegisters.
    for (const RegisterView& view : kRegisterViews) ShowRegister(view.editId, view.offset);
}

void CPcieZpDebugDlg::OnReadMsgFifo() {
    if (m_pCard) ShowRegister(IDC_MSG_FIFO_VALUE, VIRTEX5_MSG_FIFO);
}

void CPcieZpDebugDlg::OnReadMsgFifoDepth() {
    if (m_pCard) ShowRegister(IDC_MSG_FIFO_DEPTH_VALUE, VIRTEX5_MSG_FIFO_DEPTH);
}

void CPcieZpDebugDlg::OnSetGrayScale() {
    // The edit is parsed as hexadecimal, the form in which ShowRegister displays it, so a value
    // that was read can be edited and set again.
    WriteRegister(VIRTEX5_HEAD_TYPE,
                  DebugFrameBuilder::ParseHexToken(EditText(IDC_GRAY_SCALE_SEL)));
}

void CPcieZpDebugDlg::OnSetFiber() {
    for (const RegisterView& r : kFiberRegisters)
        WriteRegister(r.offset, DebugFrameBuilder::ParseHexToken(EditText(r.editId)));
}

void CPcieZpDebugDlg::OnSetPulses() { SetPulseRegisters(); }

// Takes decimal values and writes pair by pair, so when one is out of range the pairs before it
// have already been written. Without a card it returns true and writes nothing.
bool CPcieZpDebugDlg::SetPulseRegisters() {
    if (!m_pCard) return true;
    for (const PulseRegisterPair& pulse : kPulseRegisterPairs) {
        const std::string text = EditText(pulse.editId);
        // An empty edit means "leave this pulse alone", not zero.
        if (text.empty()) continue;
        const auto value = static_cast<uint32_t>(DebugFrameBuilder::ParseSigned(text));
        // One comparison covers both ends of the range: the cast turns -1 into 4294967295, which
        // is above 255 as well.
        if (value > 255) {
            Box("Out of range!");
            return false;
        }
        // The value 200 is 0xC8, so 12 goes to the high register and 8 to the low one. ShowPulses
        // puts them together again.
        WriteRegister(pulse.high, (value >> 4) & 15);
        WriteRegister(pulse.low, value & 15);
    }
    return true;
}

void CPcieZpDebugDlg::OnDdrLoop() {
    // The reset is written before the loop is selected; OnFiberLoop keeps the same order and
    // differs in the control value alone.
    WriteRegister(VIRTEX5_PIPE_RESET, kResetAll);
    WriteRegister(kDebugControl, kDdrLoop);
}

void CPcieZpDebugDlg::OnFiberLoop() {
    WriteRegister(VIRTEX5_PIPE_RESET, kResetAll);
    WriteRegister(kDebugControl, kFiberLoop);
}

void CPcieZpDebugDlg::OnResetN() {
    // WriteRegister does its own check for a card; this one also spares the UI thread the pause
    // when there is none.
    if (!m_pCard) return;
    WriteRegister(VIRTEX5_PIPE_RELEASE, 0);
    platform::Clock::Sleep(kReleasePauseMs);
    WriteRegister(VIRTEX5_PIPE_RELEASE, 0);
}

// ---------------------------------------------------------------------------
// Frames.

DeviceCommandFrame CPcieZpDebugDlg::BuildFrame() const {
    // The five texts are passed as typed; turning them into numbers and frame bytes is left to the
    // builder.
    return DebugFrameBuilder::Build({EditText(IDC_DST), EditText(IDC_SRC), EditText(IDC_ID),
                                     EditText(IDC_DLC), EditText(IDC_PARA)});
}

void CPcieZpDebugDlg::OnSendFrame() {
    if (m_pCard) m_writer->Write(BuildFrame());
}

void CPcieZpDebugDlg::OnLoopSend() {
    if (!m_pCard) return;
    SetLoopButtons(false);
    // The frame and the interval are read from the edits here, because a worker must not touch
    // widgets. It gets copies, so later typing does not change a running loop.
    DeviceCommandFrame frame = BuildFrame();
    frame[13] = 0;
    frame[14] = 0;
    const unsigned interval = SendInterval();
    // An earlier Stop or a closed dialog leaves this flag at 1, so it has to be cleared before a
    // new loop starts.
    g_bStopLoopSend = 0;
    m_threads.Start(platform::ThreadPriority::BelowNormal, [this, frame, interval] {
        DebugFrameSender::LoopSend(*m_writer, frame, false, interval, m_evtClosing);
    });
}

void CPcieZpDebugDlg::OnIncValCmd() {
    if (!m_pCard) return;
    SetLoopButtons(false);
    // Just the low eight bits of the interval are kept for this loop: 300 becomes 44 and 256
    // becomes 0.
    const unsigned interval = SendInterval() & 0xFF;
    g_bStopLoopSend = 0;
    m_threads.Start(platform::ThreadPriority::BelowNormal, [this, interval] {
        DebugFrameSender::LoopSend(*m_writer, DebugFrameBuilder::IncValFrame(), true, interval,
                                   m_evtClosing);
    });
}

void CPcieZpDebugDlg::OnStopLoop() {
    // Both send loops watch this one flag, so a single Stop ends whichever is running. The call
    // does not wait for the thread; joining is left to StopThreads.
    g_bStopLoopSend = 1;
    SetLoopButtons(true);
}

void CPcieZpDebugDlg::OnPrintStartFrames() {
    if (!m_pCard) return;
    for (uint8_t target : {kUnitFire, kUnitMain, kUnitHead})
        m_writer->Write(DebugFrameBuilder::Plain(target, kPrintStartNumber));
}

void CPcieZpDebugDlg::OnPrintEndFrames() {
    if (m_pCard) {
        // Main and fire units both get the stop number before either gets the end number.
        m_writer->Write(DebugFrameBuilder::Plain(kUnitMain, kPrintStopNumber));
        m_writer->Write(DebugFrameBuilder::Plain(kUnitFire, kPrintStopNumber));
        m_writer->Write(DebugFrameBuilder::Plain(kUnitMain, kPrintEndNumber));
        m_writer->Write(DebugFrameBuilder::Plain(kUnitFire, kPrintEndNumber));
    }
    // Outside the card check on purpose of state: the stream's flag is set and its button,
    // disabled by OnSendIncVal, is enabled again even when no frame could be sent.
    g_bStopIncValSend = 1;
    Button(IDC_SEND_INCVAL)->setEnabled(true);
}

// The two loop buttons go together because their loops share one stop flag: while one loop runs,
// neither can be started until Stop.
void CPcieZpDebugDlg::SetLoopButtons(bool enabled) {
    Button(IDC_LOOP_SEND)->setEnabled(enabled);
    Button(IDC_INCVAL_CMD)->setEnabled(enabled);
}

// ---------------------------------------------------------------------------
// Command files.

bool CPcieZpDebugDlg::LoadCommandFile(const std::string& path) {
    m_strCommandFile = path;
    // The old frames go before the file is read, so commands of two files cannot mix in the list.
    m_commandFrames.clear();
    if (!CommandFileParser::Load(path, m_commandFrames)) {
        m_strCommandFile.clear();
        return false;
    }
    return true;
}

void CPcieZpDebugDlg::OnLocateCommandFile() {
    const std::string path = m_chooseFile(QStringLiteral("Txt Files(*.txt)"));
    // Cancel returns before LoadCommandFile, so the frames already loaded stay usable.
    if (path.empty()) return;
    if (LoadCommandFile(path))
        Edit(IDC_COMMAND_FILE)->setText(FromUtf8(m_strCommandFile));
    else
        Box("无法打开请检查文件是否正确!");
}

void CPcieZpDebugDlg::OnSendFile() {
    if (m_commandFrames.empty()) {
        Box("请检查命令文件是否正确!");
        return;
    }
    if (!m_pCard) return;
    // Sending once and looping share this flag, so "StopFile" ends either of them. Sending once
    // leaves the file buttons enabled; only OnLoopFile disables them.
    g_bStopFileSend = 0;
    // The thread sends its own copy: a new "Locate" cannot change it.
    auto frames = std::make_shared<const std::vector<DeviceCommandFrame>>(m_commandFrames);
    const unsigned send = SendInterval();
    m_threads.Start(platform::ThreadPriority::BelowNormal, [this, frames, send] {
        DebugFrameSender::SendFrames(*m_writer, frames, send, m_evtClosing);
    });
}

void CPcieZpDebugDlg::OnLoopFile() {
    if (m_commandFrames.empty()) {
        Box("请检查命令文件是否正确!");
        return;
    }
    if (!m_pCard) return;
    SetFileButtons(false);
    g_bStopFileSend = 0;
    // The worker owns a share of this constant copy, so loading another file while it loops does
    // not touch the frames it is reading.
    auto frames = std::make_shared<const std::vector<DeviceCommandFrame>>(m_commandFrames);
    const unsigned send = SendInterval();
    // Two pauses are handed over: one for the frames within a pass, one for the passes over the
    // file.
    const unsigned file = FileInterval();
    m_threads.Start(platform::ThreadPriority::BelowNormal, [this, frames, send, file] {
        DebugFrameSender::LoopFrames(*m_writer, frames, send, file, m_evtClosing);
    });
}

void CPcieZpDebugDlg::OnStopFile() {
    g_bStopFileSend = 1;
    SetFileButtons(true);
}

void CPcieZpDebugDlg::SetFileButtons(bool enabled) {
    Button(IDC_LOCATE)->setEnabled(enabled);
    Button(IDC_LOOP_FILE)->setEnabled(enabled);
    Button(IDC_SEND_FILE)->setEnabled(enabled);
}

// ---------------------------------------------------------------------------
// DMA tests.

void CPcieZpDebugDlg::OnDmaSendData() { StartPacketTest(DmaPacketTestRequest::kWrite); }

void CPcieZpDebugDlg::OnDmaReadData() { StartPacketTest(DmaPacketTestRequest::kRead); }

// Checks the input on the UI thread and packs it into a request, so the worker needs nothing from
// the edits. Both directions use the same path and differ in the request's direction and file
// path.
void CPcieZpDebugDlg::StartPacketTest(int direction) {
    if (!m_pCard) return;
    DmaPacketTestRequest request;
    request.sizeKB = DebugFrameBuilder::ParseSigned(EditText(IDC_PACKET_SIZE));
    request.count = DebugFrameBuilder::ParseSigned(EditText(IDC_PACKET_COUNT));
    // A negative size would ask for a packet of more than 4 GB.
    if (!DmaPacketTest::Accepts(request.sizeKB)) {
        Box("Out of range!");
        return;
    }
    request.direction = direction;
    // The list position serves directly as the data type, so the order of the entries in
    // BuildDmaPanel matters. Qt gives -1 when nothing is selected, and that is taken as random.
    const int type = Combo(IDC_DATA_TYPE)->currentIndex();
    request.dataType = type < 0 ? DmaPacketTestRequest::kRandom : type;
    request.path = DmaPacketTest::FilePath(direction);
    // The request is captured by value because the local one is gone once this handler returns;
    // the dialog itself is passed as the host for messages.
    m_threads.Start(platform::ThreadPriority::BelowNormal,
                    [this, request] { DmaPacketTest::Run(*m_pCard, request, *this); });
}

void CPcieZpDebugDlg::OnDmaFile() {
    if (!m_pCard) return;
    const std::string path = m_chooseFile(QStringLiteral("All Files(*.*)"));
    if (!path.empty()) StartDmaFileTest(path, false);
}

void CPcieZpDebugDlg::OnFiberDma() {
    if (!m_pCard) return;
    const std::string path = m_chooseFile(QStringLiteral("All Files(*.*)"));
    if (!path.empty()) StartDmaFileTest(path, true);
}

void CPcieZpDebugDlg::StartDmaFileTest(const std::string& path, bool normalPriority) {
    // Callers outside the handlers can reach this function, so it makes its own check for a card.
    if (!m_pCard) return;
    const auto priority =
        normalPriority ? platform::ThreadPriority::Normal : platform::ThreadPriority::BelowNormal;
    // The test object is built on the worker thread and lives until Run returns; the path is
    // captured by copy.
    m_threads.Start(priority, [this, path] { DmaLoopbackTest(*m_pCard, *this, path).Run(); });
}

void CPcieZpDebugDlg::OnSendIncVal() {
    if (!m_pCard) return;
    // Cleared here rather than by the stream: a "Print End" pressed before
    // the thread runs still stops it.
    g_bStopIncValSend = 0;
    Button(IDC_SEND_INCVAL)->setEnabled(false);
    m_threads.Start(platform::ThreadPriority::BelowNormal,
                    [this] { IncValStream::Run(*m_pCard, *this); });
}

// ---------------------------------------------------------------------------
// Test-data settings and closing.

void CPcieZpDebugDlg::OnSaveTestData() {
    CGlobalParam& param = *CGlobalParam::GetInstance();
    // Rebuilds the list in the order ShowTestData reads it: switch, points, then the words. With
    // the loop box ticked, 5 points and "FF 10", the list becomes {1, 5, 255, 16}.
    param.TestDexDataList.clear();
    param.TestDexDataList.push_back(Check(IDC_LOOP_ENABLE)->isChecked() ? 1 : 0);
    param.TestDexDataList.push_back(DebugFrameBuilder::ParseSigned(EditText(IDC_LOOP_POINTS)));
    for (const std::string& token : DebugFrameBuilder::SplitBlanks(EditText(IDC_TEST_DATA)))
        param.TestDexDataList.push_back(static_cast<int>(DebugFrameBuilder::ParseHexToken(token)));
    param.IfDumpDexData = Check(IDC_DUMP_DATA)->isChecked() ? 1 : 0;
    param.IfAutoIncData = Check(IDC_AUTO_INC_DATA)->isChecked() ? 1 : 0;
    param.SaveBoardParam();
}

void CPcieZpDebugDlg::OnClickedOk() {
    // The test data is saved before the two numbers are checked, so it is kept even when a bad
    // number holds the dialog open.
    OnSaveTestData();
    bool sizeOk = false;
    bool countOk = false;
    // Surrounding blanks are allowed, but the rest must be a whole number: "4k" or an empty field
    // fails. Both members are set only after both numbers have passed.
    const int size = Edit(IDC_PACKET_SIZE)->text().trimmed().toInt(&sizeOk);
    const int count = Edit(IDC_PACKET_COUNT)->text().trimmed().toInt(&countOk);
    if (!sizeOk || !countOk) {
        Box("Please enter an integer.");
        return;
    }
    m_nPacketSizeKB = size;
    m_nPacketCount = count;
    // Leads to done, which stops and joins the workers before the dialog closes.
    accept();
}

// ---------------------------------------------------------------------------
// The worker threads' view of the dialog.

void CPcieZpDebugDlg::OnUiThread(std::function<void()> fn) {
    platform::qt::PostQueued(this, std::move(fn));
}

void CPcieZpDebugDlg::ShowMessage(const std::string& text) {
    // The text is captured by copy, since the worker's string may be gone by the time the UI
    // thread runs the call.
    OnUiThread([text] { platform::MessageBox(text); });
}

void CPcieZpDebugDlg::ShowLoopbackStatus(const std::string& text) {
    OnUiThread([this, text] { Static(IDC_LOOPBACK_STATUS)->setText(FromUtf8(text).trimmed()); });
}

void CPcieZpDebugDlg::ShowStreamCount(const std::string& text) {
    OnUiThread([this, text] { Static(IDC_STREAM_COUNT)->setText(FromUtf8(text)); });
}

void CPcieZpDebugDlg::RefreshRegisters() {
    // The registers are read when the queued call runs, not at the moment the worker asks.
    OnUiThread([this] { OnReadAll(); });
}

// A worker that pauses here instead of sleeping is woken when StopThreads sets the event, so a
// long pause does not hold up closing.
bool CPcieZpDebugDlg::WaitClosing(int ms) { return m_evtClosing.Wait(ms); }

// ---------------------------------------------------------------------------
// Controls.

unsigned CPcieZpDebugDlg::SendInterval() const {
    // Reads a widget, so the handlers call it on the UI thread before they start a worker and pass
    // the number on.
    return DebugFrameBuilder::ParseUnsigned(EditText(IDC_SEND_INTERVAL), 10);
}

unsigned CPcieZpDebugDlg::FileInterval() const {
    return DebugFrameBuilder::ParseUnsigned(EditText(IDC_FILE_INTERVAL), 10);
}

std::string CPcieZpDebugDlg::EditText(int id) const { return Edit(id)->text().toStdString(); }

// An unknown id gives null, and the typed getters below also give null when the control is of
// another kind. Their callers use the result unchecked, so an id used in this class must be
// registered in the layout with the matching widget type.
QWidget* CPcieZpDebugDlg::Control(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

QLineEdit* CPcieZpDebugDlg::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
QPushButton* CPcieZpDebugDlg::Button(int id) const {
    return qobject_cast<QPushButton*>(Control(id));
}
QCheckBox* CPcieZpDebugDlg::Check(int id) const { return qobject_cast<QCheckBox*>(Control(id)); }
QComboBox* CPcieZpDebugDlg::Combo(int id) const { return qobject_cast<QComboBox*>(Control(id)); }
QLabel* CPcieZpDebugDlg::Static(int id) const { return qobject_cast<QLabel*>(Control(id)); }
