// The controls of the PCIe debug dialog and their places; what they do is in
// CPcieZpDebugDlg.cpp.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "device/ui/CPcieZpDebugDlg.h"
#include "device/ui/PcieDebugPulses.h"

namespace {

// The label starts without a parent; the panel whose layout it is added to becomes its owner.
QLabel* Caption(const QString& text) { return new QLabel(text); }

}  // namespace

// Files a widget under its id, which is how Edit, Button and the other getters find it later. The
// map holds plain pointers and Qt's parent chain owns the widgets. Registering an id twice would
// leave the map with the later widget alone. The template's body is in this source file, so it can
// be used just from here.
template <typename W>
W* CPcieZpDebugDlg::Register(int id, W* widget) {
    // The object name makes the control findable from outside through Qt: the Send button is
    // "id1684".
    widget->setObjectName(QStringLiteral("id%1").arg(id));
    m_controls[id] = widget;
    return widget;
}

QLineEdit* CPcieZpDebugDlg::AddEdit(int id) { return Register(id, new QLineEdit); }

QPushButton* CPcieZpDebugDlg::AddButton(int id, const QString& caption,
                                        void (CPcieZpDebugDlg::*handler)()) {
    auto* button = Register(id, new QPushButton(caption));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit could
    // then press one of them, such as Send. With this off, Enter goes to OK, the default button.
    button->setAutoDefault(false);
    // The handler is called through a member pointer, so inherited functions such as reject fit
    // too. Passing this as the context ends the connection along with the dialog.
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    return button;
}

// Runs once, from the constructor, because OnInitDialog fills the controls made here and would
// find null pointers without them. The panels are built without a parent, and the dialog takes
// them over when their layouts are joined to the top one.
void CPcieZpDebugDlg::BuildLayout() {
    setWindowTitle(tr("Dialog"));
    auto* devices = new QHBoxLayout;
    devices->addWidget(Register(IDC_DEVICE_LIST, new QComboBox));
    devices->addWidget(Register(IDC_BAR_LIST, new QComboBox));

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(BuildFramePanel());
    left->addWidget(BuildRegisterPanel());
    auto* right = new QVBoxLayout;
    right->addWidget(BuildPulsePanel());
    right->addWidget(BuildDmaPanel());
    right->addWidget(BuildTestDataPanel());
    columns->addLayout(left);
    columns->addLayout(right);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // setDefault returns nothing, so the button is made first and then fetched by its id to be
    // placed.
    AddButton(IDOK_, tr("OK"), &CPcieZpDebugDlg::OnClickedOk)->setDefault(true);
    buttons->addWidget(Button(IDOK_));
    buttons->addWidget(AddButton(IDCANCEL_, tr("Cancel"), &CPcieZpDebugDlg::reject));

    // Giving this to the constructor installs the layout on the dialog; the layouts added to it
    // below hand their widgets to the dialog.
    auto* top = new QVBoxLayout(this);
    top->addLayout(devices);
    top->addLayout(columns);
    top->addLayout(buttons);
}

// The grid has eight columns, set by the first row: four captions, each followed by its edit. The
// rows below span several of these columns to line up with it.
QWidget* CPcieZpDebugDlg::BuildFramePanel() {
    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    const std::pair<int, const char*> fields[] = {
        {IDC_DST, "DST"}, {IDC_SRC, "SRC"}, {IDC_ID, "ID"}, {IDC_DLC, "DLC"}};
    int column = 0;
    // The column advances twice per field, so DST takes columns 0 and 1 and DLC ends in column 7.
    for (const auto& [id, caption] : fields) {
        grid->addWidget(Caption(QString::fromLatin1(caption)), 0, column++);
        grid->addWidget(AddEdit(id), 0, column++);
    }
    grid->addWidget(Caption(QStringLiteral("PARA")), 1, 0);
    // The parameter edit spans columns 1 to 5 and leaves 6 and 7 to the Send button.
    grid->addWidget(AddEdit(IDC_PARA), 1, 1, 1, 5);
    grid->addWidget(AddButton(IDC_SEND, tr("Send"), &CPcieZpDebugDlg::OnSendFrame), 1, 6, 1, 2);

    grid->addWidget(Caption(tr("发送间隔(ms)")), 2, 0, 1, 2);
    // One interval edit serves "Loop Send", "IncVal CMD" and both file buttons; it is read when
    // one of them is pressed.
    grid->addWidget(AddEdit(IDC_SEND_INTERVAL), 2, 2);
    grid->addWidget(AddButton(IDC_LOOP_SEND, tr("Loop Send"), &CPcieZpDebugDlg::OnLoopSend), 2, 3,
                    1, 2);
    grid->addWidget(AddButton(IDC_INCVAL_CMD, tr("IncVal CMD"), &CPcieZpDebugDlg::OnIncValCmd), 2,
                    5);
    grid->addWidget(AddButton(IDC_STOP_LOOP, tr("Stop"), &CPcieZpDebugDlg::OnStopLoop), 2, 6, 1, 2);

    grid->addWidget(Caption(tr("Command File")), 3, 0, 1, 2);
    grid->addWidget(AddEdit(IDC_COMMAND_FILE), 3, 2, 1, 4);
    // The field just shows the path of the loaded file. Typing here would not load anything, so
    // "Locate" is the way to change it.
    Edit(IDC_COMMAND_FILE)->setReadOnly(true);
    grid->addWidget(AddButton(IDC_LOCATE, tr("Locate"), &CPcieZpDebugDlg::OnLocateCommandFile), 3,
                    6, 1, 2);
    grid->addWidget(Caption(tr("文件间隔(ms)")), 4, 0, 1, 2);
    // This pause is read by "Loop File" alone; a file sent once has no second pass to wait for.
    grid->addWidget(AddEdit(IDC_FILE_INTERVAL), 4, 2);
    grid->addWidget(AddButton(IDC_SEND_FILE, tr("Send File"), &CPcieZpDebugDlg::OnSendFile), 4, 3);
    grid->addWidget(AddButton(IDC_LOOP_FILE, tr("Loop File"), &CPcieZpDebugDlg::OnLoopFile), 4, 4,
                    1, 2);
    grid->addWidget(AddButton(IDC_STOP_FILE, tr("StopFile"), &CPcieZpDebugDlg::OnStopFile), 4, 6, 1,
                    2);
    return box;
}

// Besides the FIFO fields, this panel must hold an edit for each entry of the "Read all" table:
// four marks, the gray scale and three fiber values make its eight.
QWidget* CPcieZpDebugDlg::BuildRegisterPanel() {
    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    grid->addWidget(AddButton(IDC_MSG_FIFO, tr("MSG_FIFO"), &CPcieZpDebugDlg::OnReadMsgFifo), 0, 0);
    grid->addWidget(AddEdit(IDC_MSG_FIFO_VALUE), 0, 1);
    grid->addWidget(
        AddButton(IDC_MSG_FIFO_DEPTH, tr("MSG_FIFO_DEPTH"), &CPcieZpDebugDlg::OnReadMsgFifoDepth),
        0, 2);
    grid->addWidget(AddEdit(IDC_MSG_FIFO_DEPTH_VALUE), 0, 3);

    const std::pair<int, const char*> marks[] = {{IDC_DBG_CTL, "DBG_CTL"},
                                                 {IDC_HW_MARK, "HW_MARK"},
                                                 {IDC_LW_MARK, "LW_MARK"},
                                                 {IDC_CUR_MARK, "CUR_MARK"}};
    int row = 1;
    // The four marks fill rows 1 to 4 of the first two columns, and the buttons added after the
    // loop stand beside them in column 2.
    for (const auto& [id, caption] : marks) {
        grid->addWidget(Caption(QString::fromLatin1(caption)), row, 0);
        grid->addWidget(AddEdit(id), row++, 1);
    }
    grid->addWidget(AddButton(IDC_READ_ALL, tr("Read all"), &CPcieZpDebugDlg::OnReadAll), 1, 2);
    grid->addWidget(AddButton(IDC_DDR_LOOP, tr("DDR loop"), &CPcieZpDebugDlg::OnDdrLoop), 2, 2);
    grid->addWidget(AddButton(IDC_FIBER_LOOP, tr("Fiber loop"), &CPcieZpDebugDlg::OnFiberLoop), 3,
                    2);
    grid->addWidget(AddButton(IDC_RESETN, tr("ResetN"), &CPcieZpDebugDlg::OnResetN), 4, 2);

    grid->addWidget(Caption(QStringLiteral("GRAY_SCALE_SEL")), 5, 0);
    // The same edit shows the value on "Read all" and supplies it to its "set" button.
    grid->addWidget(AddEdit(IDC_GRAY_SCALE_SEL), 5, 1);
    grid->addWidget(AddButton(IDC_SET_GRAY_SCALE, tr("set"), &CPcieZpDebugDlg::OnSetGrayScale), 5,
                    2);
    const std::pair<int, const char*> fiber[] = {{IDC_FIBER_CHANNEL, "FIBER_CHANNEL"},
                                                 {IDC_FIBER_LOOPBACK, "FIBER_LOOPBACK"},
                                                 {IDC_CB_DATA_SIZE, "CB_DATA_SIZE"}};
    // Rows 0 to 5 are taken by now, so the fiber fields go into rows 6 to 8.
    row = 6;
    for (const auto& [id, caption] : fiber) {
        grid->addWidget(Caption(QString::fromLatin1(caption)), row, 0);
        grid->addWidget(AddEdit(id), row++, 1);
    }
    // One button in the first fiber row writes all three fields.
    grid->addWidget(AddButton(IDC_SET_FIBER, tr("set"), &CPcieZpDebugDlg::OnSetFiber), 6, 2);
    return box;
}

QWidget* CPcieZpDebugDlg::BuildPulsePanel() {
    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    int row = 0;
    // Built from the table that ShowPulses and SetPulseRegisters walk, so a pulse added there gets
    // its edit here as well, and neither of them meets an id without a control.
    for (const PulseRegisterPair& pulse : kPulseRegisterPairs) {
        grid->addWidget(Caption(QString::fromLatin1(pulse.caption)), row, 0);
        grid->addWidget(AddEdit(pulse.editId), row++, 1);
    }
    // After the loop, row is one past the last pulse, which puts the button below the edits.
    grid->addWidget(AddButton(IDC_SET_PULSES, tr("set"), &CPcieZpDebugDlg::OnSetPulses), row, 1);
    return box;
}

QWidget* CPcieZpDebugDlg::BuildDmaPanel() {
    auto* packets = new QGroupBox(tr("Packet test"));
    auto* grid = new QGridLayout(packets);
    grid->addWidget(Caption(tr("Size")), 0, 0);
    grid->addWidget(AddEdit(IDC_PACKET_SIZE), 0, 1);
    grid->addWidget(Caption(tr("KB")), 0, 2);
    grid->addWidget(Caption(tr("Number")), 1, 0);
    grid->addWidget(AddEdit(IDC_PACKET_COUNT), 1, 1);
    grid->addWidget(Caption(tr("Data type")), 2, 0);
    auto* types = Register(IDC_DATA_TYPE, new QComboBox);
    // StartPacketTest passes the position in this list on as the data type, so entries must not be
    // reordered or inserted without changing those numbers too.
    types->addItems({tr("Increase"), tr("Decrease"), tr("Random")});
    grid->addWidget(types, 2, 1);
    grid->addWidget(AddButton(IDC_SEND_DATA, tr("Send data"), &CPcieZpDebugDlg::OnDmaSendData), 0,
                    3);
    grid->addWidget(AddButton(IDC_READ_DATA, tr("Read data"), &CPcieZpDebugDlg::OnDmaReadData), 1,
                    3);

    auto* single = new QGroupBox(tr("单发测试(数据)"));
    auto* rows = new QGridLayout(single);
    rows->addWidget(AddButton(IDC_DMA_FILE, tr("DMA file"), &CPcieZpDebugDlg::OnDmaFile), 0, 0);
    rows->addWidget(AddButton(IDC_FIBER_DMA, tr("Fiber DMA"), &CPcieZpDebugDlg::OnFiberDma), 0, 1);
    // The starting text stays until a worker reports through ShowLoopbackStatus. The label spans
    // three columns, leaving room for status texts longer than a percentage.
    rows->addWidget(Register(IDC_LOOPBACK_STATUS, new QLabel(QStringLiteral("0%"))), 1, 0, 1, 3);
    // Pressing this disables it until "Print End", which stops the stream and enables it again.
    rows->addWidget(AddButton(IDC_SEND_INCVAL, tr("Send IncVal"), &CPcieZpDebugDlg::OnSendIncVal),
                    2, 0);
    // ShowStreamCount replaces this text while the stream runs.
    rows->addWidget(Register(IDC_STREAM_COUNT, new QLabel(QStringLiteral("0MB"))), 2, 1);
    rows->addWidget(
        AddButton(IDC_PRINT_START, tr("Print Start"), &CPcieZpDebugDlg::OnPrintStartFrames), 3, 0);
    rows->addWidget(AddButton(IDC_PRINT_END, tr("Print End"), &CPcieZpDebugDlg::OnPrintEndFrames),
                    3, 1);

    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    // The panel is a bare holder for two group boxes; without its own margins they line up with
    // the boxes above and below.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(packets);
    layout->addWidget(single);
    return panel;
}

// Holds the five controls that ShowTestData fills and OnSaveTestData reads back; a setting added
// here needs a line in both.
QWidget* CPcieZpDebugDlg::BuildTestDataPanel() {
    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    grid->addWidget(Register(IDC_LOOP_ENABLE, new QCheckBox(tr("启用循环发送"))), 0, 0);
    grid->addWidget(Caption(tr("循环点数")), 0, 1);
    grid->addWidget(AddEdit(IDC_LOOP_POINTS), 0, 2);
    grid->addWidget(Register(IDC_AUTO_INC_DATA, new QCheckBox(tr("自动递增数据"))), 1, 0);
    grid->addWidget(Register(IDC_DUMP_DATA, new QCheckBox(tr("保存文件"))), 1, 1);
    // Takes the data words as hexadecimal numbers separated by blanks, such as "FF 10".
    grid->addWidget(AddEdit(IDC_TEST_DATA), 2, 0, 1, 3);
    // Saves the settings and leaves the dialog open; OK saves them as well before it closes.
    grid->addWidget(AddButton(IDC_SAVE_TEST_DATA, tr("保存"), &CPcieZpDebugDlg::OnSaveTestData), 3,
                    2);
    return box;
}
