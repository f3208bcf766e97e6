#pragma once

// The service engineer's window onto the PCIe controller board: registers
// read and written by hand, hand-made frames sent once or in a timed loop,
// command files, the message FIFO, the loopback and reset switches, the DMA
// tests, and the three test-data settings of the printer model file.
//
// It works on card 0 of the device list directly, beside the board object;
// each of its frames takes the board object's command lock, so its words
// never mix with those of the board object's frames. Its worker threads end
// before the dialog goes: closing it stops and joins them.
//
// Opened by the main frame's "PCIE Debug" command:
//     CPcieZpDebugDlg dlg(m_pDevice);
//     dlg.DoModal();

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/DeviceFrame.h"
#include "device/ui/DebugFrameBuilder.h"
#include "device/ui/DebugThreadSet.h"
#include "device/ui/DmaTestHost.h"
#include "platform/Event.h"

class CVornDeviceInterface;
class DebugFrameWriter;
class PcieCard;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CPcieZpDebugDlg : public QDialog, private DmaTestHost {
    Q_OBJECT

public:
    // Control ids, as the dialog template numbers them.
    enum ControlId {
        IDOK_ = 1,
        IDCANCEL_ = 2,
        IDC_PULSE1_1_WIDTH = 838,
        IDC_DATA_TYPE = 848,
        IDC_LOOP_ENABLE = 853,
        IDC_TEST_DATA = 1076,
        IDC_SAVE_TEST_DATA = 1115,
        IDC_LOOP_FILE = 1118,
        IDC_STOP_FILE = 1119,
        IDC_READ_ALL = 1125,
        IDC_HW_MARK = 1169,
        IDC_DEVICE_LIST = 1170,
        IDC_LW_MARK = 1171,
        IDC_SRC = 1172,
        IDC_PARA = 1173,
        IDC_CUR_MARK = 1174,
        IDC_ID = 1175,
        IDC_DLC = 1176,
        IDC_FIBER_LOOPBACK = 1177,
        IDC_CB_DATA_SIZE = 1178,
        IDC_DMA_FILE = 1208,
        IDC_RESETN = 1209,
        IDC_LOOP_POINTS = 1220,
        IDC_PULSE2_1_TO_PULSE1_1 = 1335,
        IDC_BAR_LIST = 1337,
        IDC_STOP_LOOP = 1476,
        IDC_PULSE1_2_DELAY = 1592,
        IDC_DDR_LOOP = 1680,
        IDC_DBG_CTL = 1681,
        IDC_LOOPBACK_STATUS = 1682,
        IDC_DST = 1683,
        IDC_SEND = 1684,
        IDC_MSG_FIFO = 1685,
        IDC_MSG_FIFO_VALUE = 1686,
        IDC_MSG_FIFO_DEPTH = 1687,
        IDC_MSG_FIFO_DEPTH_VALUE = 1688,
        IDC_SEND_INCVAL = 1695,
        IDC_PRINT_START = 1696,
        IDC_PRINT_END = 1697,
        IDC_INCVAL_CMD = 1698,
        IDC_FIBER_LOOP = 1699,
        IDC_FIBER_DMA = 1700,
        IDC_STREAM_COUNT = 1717,
        IDC_SET_PULSES = 1723,
        IDC_SEND_DATA = 1744,
        IDC_GRAY_SCALE_SEL = 1756,
        IDC_SET_GRAY_SCALE = 1757,
        IDC_DUMP_DATA = 1774,
        IDC_AUTO_INC_DATA = 1775,
        IDC_PULSE2_1_WIDTH = 1820,
        IDC_PACKET_COUNT = 1880,
        IDC_PACKET_SIZE = 1881,
        IDC_READ_DATA = 1883,
        IDC_PULSE1_1_DELAY = 1905,
        IDC_PULSE2_2_WIDTH = 1906,
        IDC_PULSE2_2_TO_PULSE1_2 = 1907,
        IDC_PULSE1_2_WIDTH = 1908,
        IDC_LOOP_SEND = 1919,
        IDC_SEND_INTERVAL = 1920,
        IDC_FILE_INTERVAL = 1921,
        IDC_COMMAND_FILE = 1922,
        IDC_FIBER_CHANNEL = 1957,
        IDC_SET_FIBER = 1958,
        IDC_LOCATE = 1967,
        IDC_SEND_FILE = 1968,
    };

    // device: the program's board object (may be null); its command lock
    // guards the dialog's frames when it is the PCIe board object.
    explicit CPcieZpDebugDlg(CVornDeviceInterface* device = nullptr, QWidget* parent = nullptr);
    ~CPcieZpDebugDlg() override;

    // Runs the dialog modally (OnInitDialog first) and gives QDialog's result.
    int DoModal();

    // Finds the card, fills the lists and fields from the card and the store.
    // Runs by itself when the dialog is first shown.
    void OnInitDialog();

    // ---- handlers (the buttons' slots) ------------------------------------
    void OnReadAll();
    void OnReadMsgFifo();
    void OnReadMsgFifoDepth();
    void OnSetGrayScale();
    void OnSetFiber();
    void OnSetPulses();
    void OnDdrLoop();
    void OnFiberLoop();
    void OnResetN();
    void OnSendFrame();
    void OnLoopSend();
    void OnIncValCmd();
    void OnStopLoop();
    void OnLocateCommandFile();
    void OnSendFile();
    void OnLoopFile();
    void OnStopFile();
    void OnPrintStartFrames();
    void OnPrintEndFrames();
    void OnDmaSendData();
    void OnDmaReadData();
    void OnDmaFile();
    void OnFiberDma();
    void OnSendIncVal();
    void OnSaveTestData();
    void OnClickedOk();

    // ---- logic the handlers use ---------------------------------------------
    // Reads the command file at path into the command list; false (and an
    // empty path) when it does not open or a read fails.
    bool LoadCommandFile(const std::string& path);
    DeviceCommandFrame BuildFrame() const;
    // The pulse edits into their register pairs; false at a value above 255.
    bool SetPulseRegisters();
    void StartDmaFileTest(const std::string& path, bool normalPriority);

    // Chooses a file to open (filter text, pattern); empty for Cancel. A
    // file dialog by default; tests put their own in.
    using FileChooser = std::function<std::string(const QString& filter)>;
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // ---- state ------------------------------------------------------------
    PcieCard* m_pCard = nullptr;
    PcieCard* m_pSecondCard = nullptr;
    std::vector<DeviceCommandFrame> m_commandFrames;
    std::string m_strCommandFile;
    int m_nPacketSizeKB = 0;
    int m_nPacketCount = 0;

    QWidget* Control(int id) const;
    QLineEdit* Edit(int id) const;
    QPushButton* Button(int id) const;
    QCheckBox* Check(int id) const;
    QComboBox* Combo(int id) const;
    QLabel* Static(int id) const;
    // Worker threads that have not yet ended.
    std::size_t RunningThreads() const { return m_threads.Running(); }

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    // DmaTestHost: the worker threads' view of the dialog.
    void ShowMessage(const std::string& text) override;
    void ShowLoopbackStatus(const std::string& text) override;
    void ShowStreamCount(const std::string& text) override;
    void RefreshRegisters() override;
    bool WaitClosing(int ms) override;

    void BuildLayout();
    QWidget* BuildFramePanel();
    QWidget* BuildRegisterPanel();
    QWidget* BuildPulsePanel();
    QWidget* BuildDmaPanel();
    QWidget* BuildTestDataPanel();
    QLineEdit* AddEdit(int id);
    QPushButton* AddButton(int id, const QString& caption, void (CPcieZpDebugDlg::*handler)());
    template <typename W>
    W* Register(int id, W* widget);

    void OpenCard();
    void ShowBars();
    void ShowPulses();
    void ShowTestData();
    void SetDefaults();
    bool ReadRegister(uint32_t offset, uint32_t* value);
    void WriteRegister(uint32_t offset, uint32_t value);
    void ShowRegister(int editId, uint32_t offset);
    void SetLoopButtons(bool enabled);
    void SetFileButtons(bool enabled);
    unsigned SendInterval() const;
    unsigned FileInterval() const;
    void StartPacketTest(int direction);
    void StopThreads();
    std::string EditText(int id) const;
    // Runs fn on the dialog's thread, dropped when the dialog is gone.
    void OnUiThread(std::function<void()> fn);

    CVornDeviceInterface* m_pDevice;
    // The cards stay alive while the dialog and its threads use them, even
    // when the main frame rescans the card list meanwhile.
    std::shared_ptr<PcieCard> m_cardHold;
    std::shared_ptr<PcieCard> m_secondCardHold;
    std::unique_ptr<DebugFrameWriter> m_writer;
    std::map<int, QWidget*> m_controls;
    FileChooser m_chooseFile;
    platform::Event m_evtClosing{true};
    DebugThreadSet m_threads;
    bool m_initialised = false;
};
