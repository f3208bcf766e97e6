/*
 * Builds the controls of the Ricoh waveform editor: a column with the selector, the point edits,
 * the flags, the head fields and the buttons, and the chart beside it. BuildControls sets the
 * member pointers that the dialog's other methods work through, so it must run before the fields
 * are bound and initialised. The number edits get their ranges here, and the buttons and the
 * selector are connected to the dialog's methods.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/FieldBinder.h"
#include "ui/headwave/CRicohWaveSettingDlg.h"
#include "ui/headwave/WaveBoard.h"
#include "ui/headwave/WaveChart.h"

using namespace headwave;

namespace {

// Object names by point, in the order of m_pTime and m_pVolt. They do not run in sequence, hence
// the tables: the second time edit is 1175, the third 1174.
constexpr int kTimeIds[kWavePoints] = {1762, 1175, 1174, 1173, 1172, 1176, 1177, 1178};
constexpr int kVoltIds[kWavePoints] = {1763, 1179, 1180, 1181, 1182, 1183, 1184, 1185};

using platform::qt::FieldBinder;

// Every field goes into one byte of the packet or the frame: its range is
// what the byte holds.
QLineEdit* NumberEdit(QWidget* parent, int id, FieldBinder::Kind kind) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setFixedWidth(72);
    // Head and sub-channel are whole numbers sent as they are. Volts and microseconds go out in
    // tenths, so 25.5 becomes 255, the most a byte holds.
    if (kind == FieldBinder::Kind::Int)
        FieldBinder::SetRange(edit, {0, kWaveSelectorMax}, kind);
    else
        FieldBinder::SetRange(edit, {0, kWaveValueMax}, kind);
    return edit;
}

}  // namespace

void CRicohWaveSettingDlg::BuildControls() {
    auto* top = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    top->addLayout(side);

    auto* waveRow = new QHBoxLayout;
    m_pWaveSel = new QComboBox(this);
    m_pWaveSel->setObjectName("1170");
    // The item's index, not its caption, addresses the table: the third item has index 2, and its
    // points start at 2 * 8 = 16.
    for (int w = 1; w <= kWaveforms; ++w) m_pWaveSel->addItem(tr("波形%1").arg(w));
    waveRow->addWidget(m_pWaveSel);
    waveRow->addStretch(1);
    side->addLayout(waveRow);

    auto* points = new QGridLayout;
    points->addWidget(new QLabel(tr("时间(us)"), this), 0, 1);
    points->addWidget(new QLabel(tr("电压"), this), 0, 2);
    // Row 0 holds the headings, so point j sits in row j + 1 and is labelled from 1.
    for (int j = 0; j < kWavePoints; ++j) {
        points->addWidget(new QLabel(QString::number(j + 1), this), j + 1, 0);
        m_pTime[j] = NumberEdit(this, kTimeIds[j], FieldBinder::Kind::Double);
        m_pVolt[j] = NumberEdit(this, kVoltIds[j], FieldBinder::Kind::Double);
        points->addWidget(m_pTime[j], j + 1, 1);
        points->addWidget(m_pVolt[j], j + 1, 2);
    }
    side->addLayout(points);

    auto* nm = new QHBoxLayout;
    // Only the first four points have a flag box; ExchangeWaveEdits stores 0 for the others.
    for (int k = 0; k < 4; ++k) {
        m_pNm[k] = new QCheckBox(QString("NM%1").arg(k), this);
        m_pNm[k]->setObjectName(QString::number(1769 + k));
        nm->addWidget(m_pNm[k]);
    }
    side->addLayout(nm);

    auto* fields = new QGridLayout;
    m_pHead = NumberEdit(this, 1804, FieldBinder::Kind::Int);
    m_pSub = NumberEdit(this, 1805, FieldBinder::Kind::Int);
    // The dialog binds this edit to a string, so ReadControls reads it once more as a number.
    m_pPlatform = NumberEdit(this, 1806, FieldBinder::Kind::Double);
    m_pStart = NumberEdit(this, 838, FieldBinder::Kind::Double);
    m_pGrey = new QComboBox(this);
    m_pGrey->setObjectName("1337");
    // The order matters: the level sent is the index plus 1, and a level read back selects the
    // index one below it.
    m_pGrey->addItems({"1", "2", "3"});
    fields->addWidget(new QLabel(tr("喷头序号"), this), 0, 0);
    fields->addWidget(m_pHead, 0, 1);
    fields->addWidget(new QLabel(tr("子通道"), this), 1, 0);
    fields->addWidget(m_pSub, 1, 1);
    fields->addWidget(new QLabel(tr("平台电压"), this), 2, 0);
    fields->addWidget(m_pPlatform, 2, 1);
    fields->addWidget(new QLabel(tr("启动时间"), this), 3, 0);
    fields->addWidget(m_pStart, 3, 1);
    fields->addWidget(new QLabel(tr("灰度级别"), this), 4, 0);
    fields->addWidget(m_pGrey, 4, 1);
    side->addLayout(fields);

    auto* flag = new QGroupBox(tr("波形标志"), this);
    auto* flagRow = new QHBoxLayout(flag);
    // Sharing the group box as parent makes the two buttons exclusive, so PacketHeader needs to
    // look at the formal one only.
    m_pTest = new QRadioButton(tr("测试"), flag);
    m_pFormal = new QRadioButton(tr("正式"), flag);
    m_pTest->setObjectName("1818");
    m_pFormal->setObjectName("1819");
    flagRow->addWidget(m_pTest);
    flagRow->addWidget(m_pFormal);
    side->addWidget(flag);

    auto* actions = new QGridLayout;
    // The slot's type is left open because the methods differ in it: OnGenerateWave returns bool,
    // the others void.
    auto add = [this, actions](int id, const QString& text, int row, int column, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::number(id));
        // Keeps Enter in a number field from clicking an action such as sending.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        actions->addWidget(b, row, column);
    };
    add(1760, tr("生成波形"), 0, 0, &CRicohWaveSettingDlg::OnGenerateWave);
    add(1807, tr("获取波形"), 0, 1, &CRicohWaveSettingDlg::QueryRicohWave);
    add(1768, tr("发送波形"), 1, 0, &CRicohWaveSettingDlg::SendRicohWave);
    add(1767, tr("导入数据"), 1, 1, &CRicohWaveSettingDlg::OnImport);
    add(1125, tr("保存数据"), 2, 0, &CRicohWaveSettingDlg::OnExport);
    side->addLayout(actions);
    side->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    // Both buttons just close the dialog; sending and saving have their own.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    side->addWidget(buttons);

    auto* chartBox = new QGroupBox(tr("波形显示"), this);
    auto* chartLayout = new QVBoxLayout(chartBox);
    m_pChart = new WaveChartWidget(chartBox);
    chartLayout->addWidget(m_pChart);
    // The stretch gives the chart the width gained when the dialog grows.
    top->addWidget(chartBox, 1);

    // Connected after everything is built: adding the first item already moves the selector from
    // -1 to 0, and OnWaveSelChange would then reach for edits and a chart not yet made.
    connect(m_pWaveSel, &QComboBox::currentIndexChanged, this,
            &CRicohWaveSettingDlg::OnWaveSelChange);
}
