/*
 * Builds the dialog's whole widget tree in code and connects its buttons to the class's slots. The
 * read-only head fields come from a table and are kept in m_fields under their numeric ids, while
 * the controls for channel, Vtrim, waveform, bank, path and progress have members of their own.
 * BuildControls has to run before anything uses those pointers, and the dialog owns the widgets
 * through Qt's parent chain.
 */
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/FieldBinder.h"
#include "ui/headwave/CXaar382CommandDlg.h"

namespace {

struct FieldRow {
    const char* label;
    // Serves as the key into m_fields and, in decimal, as the edit's object name, so ids must be
    // unique: a repeated one would replace the earlier edit in m_fields.
    int id;
};

// The head information fields, as the template lays them out.
constexpr FieldRow kInfoFields[] = {
    {QT_TRANSLATE_NOOP("CXaar382CommandDlg", "喷头地址"), 1236}, {"SerNo", 1237},       {"FirmVer", 1238},     {"Type", 1239},
    {"WaveformID1", 1240}, {"WaveformID2", 1241}, {"WaveformID3", 1242}, {"WaveformID4", 1243},
    {"Temp", 1221},     {"PWM", 1222},         {"Errors", 1223},      {"Vtrim", 1224},
    {"InkOffset", 1225}, {"TableOffset", 1226}, {"Chksum", 1227},     {QT_TRANSLATE_NOOP("CXaar382CommandDlg", "BANK模式"), 838},
};

// An edit with an up/down pair that steps its integer within the range.
QWidget* SteppedEdit(QWidget* parent, QLineEdit* edit, int low, int high) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Adding the edit to this layout reparents it to the box, which then owns it whatever parent
    // it was created with.
    row->addWidget(edit);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    for (int step : {1, -1}) {
        auto* b = new QToolButton(box);
        b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        // Step and range are captured by value because a click comes after this function has
        // returned; edit as the context object ends the connection when the edit is destroyed.
        QObject::connect(b, &QToolButton::clicked, edit, [edit, step, low, high] {
            int value = 0;
            platform::qt::FieldBinder::ParseInt(edit->text(), &value);
            // The step is applied before the clamp, and typed text is brought into range only by a
            // click: with 0 to 127, a typed 500 and a down click give 499, then 127.
            edit->setText(QString::number(std::clamp(value + step, low, high)));
        });
        arrows->addWidget(b);
    }
    row->addLayout(arrows);
    return box;
}

}  // namespace

void CXaar382CommandDlg::BuildControls() {
    auto* top = new QVBoxLayout(this);
    auto* info = new QGroupBox(tr("喷头信息"), this);
    auto* grid = new QGridLayout(info);
    int i = 0;
    for (const FieldRow& f : kInfoFields) {
        auto* edit = new QLineEdit(info);
        edit->setReadOnly(true);
        edit->setObjectName(QString::number(f.id));
        m_fields[f.id] = edit;
        // Fills eight rows, then moves on by two columns, one for labels and one for edits: the
        // tenth field, i = 9, lands in row 1 with its label in column 2 and its edit in column 3.
        grid->addWidget(new QLabel(tr(f.label), info), i % 8, (i / 8) * 2);
        grid->addWidget(edit, i % 8, (i / 8) * 2 + 1);
        ++i;
    }
    // The status read's copy of the head address has no place of its own.
    auto* address = new QLineEdit(info);
    address->setObjectName("1220");
    // Being in no layout, it would otherwise be drawn over the group's top left corner.
    address->hide();
    m_fields[1220] = address;
    auto* query = new QPushButton(tr("查询"), info);
    grid->addWidget(query, 8, 3);
    top->addWidget(info);

    auto* controls = new QGridLayout;
    m_pChannel = new QLineEdit(this);
    m_pChannel->setObjectName("1076");
    m_pVtrim = new QLineEdit(this);
    m_pVtrim->setObjectName("1539");
    m_pWave = new QComboBox(this);
    m_pWave->setObjectName("1170");
    m_pWave->addItems({"0", "1", "2", "3"});
    m_pBank = new QComboBox(this);
    m_pBank->setObjectName("1337");
    m_pBank->addItems({tr("双Bank"), tr("单Bank")});
    auto arrow = [this] {
        auto* b = new QPushButton(">>", this);
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* channelSet = arrow();
    QPushButton* vtrimSet = arrow();
    QPushButton* waveSet = arrow();
    QPushButton* bankSet = arrow();
    controls->addWidget(new QLabel(tr("喷头通道"), this), 0, 0);
    controls->addWidget(SteppedEdit(this, m_pChannel, 0, 127), 0, 1);
    controls->addWidget(channelSet, 0, 2);
    controls->addWidget(new QLabel(tr("Vtrim调节"), this), 1, 0);
    controls->addWidget(SteppedEdit(this, m_pVtrim, -128, 127), 1, 1);
    controls->addWidget(vtrimSet, 1, 2);
    controls->addWidget(new QLabel(tr("波形选择"), this), 2, 0);
    controls->addWidget(m_pWave, 2, 1);
    controls->addWidget(waveSet, 2, 2);
    controls->addWidget(new QLabel(tr("Bank模式"), this), 3, 0);
    controls->addWidget(m_pBank, 3, 1);
    controls->addWidget(bankSet, 3, 2);
    auto* reset = new QPushButton(tr("复位"), this);
    controls->addWidget(reset, 4, 2);
    top->addLayout(controls);

    auto* file = new QHBoxLayout;
    m_pPath = new QLineEdit(this);
    m_pPath->setObjectName("1523");
    auto* browse = new QPushButton(tr("浏览"), this);
    auto* apply = new QPushButton(tr("应用"), this);
    file->addWidget(m_pPath, 1);
    file->addWidget(browse);
    file->addWidget(apply);
    top->addLayout(file);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName("1542");
    top->addWidget(m_pProgress);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    top->addWidget(buttons);

    // Qt makes push buttons in a dialog auto-default, so Enter in an edit could press one of these
    // and start a command; with that off here and on the >> buttons, Enter is left to the OK
    // button.
    for (QPushButton* b : {query, reset, browse, apply}) b->setAutoDefault(false);
    connect(query, &QPushButton::clicked, this, &CXaar382CommandDlg::QueryXaarHeadInfo);
    connect(channelSet, &QPushButton::clicked, this, &CXaar382CommandDlg::SetXaarHeadChannel);
    connect(vtrimSet, &QPushButton::clicked, this, &CXaar382CommandDlg::SetXaarVtrim);
    connect(waveSet, &QPushButton::clicked, this, &CXaar382CommandDlg::SelectXaarWaveform);
    connect(bankSet, &QPushButton::clicked, this, &CXaar382CommandDlg::SetXaarBankMode);
    connect(reset, &QPushButton::clicked, this, &CXaar382CommandDlg::ResetXaarHead);
    connect(browse, &QPushButton::clicked, this, &CXaar382CommandDlg::BrowseXaarWaveFile);
    connect(apply, &QPushButton::clicked, this, &CXaar382CommandDlg::TransferXaarWaveFile);
}
