#include "ui/headwave/CRicohWaveSettingDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <array>
#include <cstdio>

#include "platform/MessageBox.h"
#include "platform/qt/ShownValues.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/DialogKeyForwarder.h"
#include "ui/headwave/HeadwaveMessages.h"
#include "ui/headwave/RicohWaveCsv.h"
#include "ui/headwave/WaveBoard.h"
#include "ui/headwave/WaveChart.h"

using namespace headwave;

namespace {

QString TwoDecimals(double value) { return QString::asprintf("%.2f", value); }

}  // namespace

CRicohWaveSettingDlg::CRicohWaveSettingDlg(QWidget* parent, DialogFrame* frame)
    : QDialog(parent), m_pFrame(frame) {
    setWindowTitle(tr("理光喷头波形设置"));
    BuildControls();
    m_binder.Bind(m_pHead, &m_nHeadIndex);
    m_binder.Bind(m_pSub, &m_nSubChannel);
    m_binder.Bind(m_pPlatform, &m_strPlatformVoltage);
    m_binder.Bind(m_pStart, &m_dStartTime);
    new DialogKeyForwarder(this, frame);
    QCoreApplication::instance()->installEventFilter(this);
    OnInitDialog();
    // The editor keeps no setting: every input goes with its buttons
    // (generate, send, export).
    for (QWidget* input : platform::qt::ShownValues::Controls(this)) platform::qt::ShownValues::MarkNotStored(input);
}

CRicohWaveSettingDlg::~CRicohWaveSettingDlg() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void CRicohWaveSettingDlg::OnInitDialog() {
    m_pWaveSel->setCurrentIndex(0);
    m_nHeadIndex = 0;
    m_nSubChannel = 0;
    m_dStartTime = 0;
    m_strPlatformVoltage = "17.0";
    m_pGrey->setCurrentIndex(1);
    m_pFormal->setChecked(true);
    WriteControls();
    ExchangeWaveEdits(false);
    Redraw();
}

bool CRicohWaveSettingDlg::ReadControls() {
    // The platform voltage is kept as the text shown, and read as a number
    // within the packet's byte.
    double volts = 0;
    return m_binder.Store() && platform::qt::FieldBinder::ReadDouble(m_pPlatform, &volts);
}

void CRicohWaveSettingDlg::WriteControls() { m_binder.Load(); }

bool CRicohWaveSettingDlg::ExchangeWaveEdits(bool store) {
    if (store) {
        if (!ReadControls()) return false;
        // Every point is read before the waveform takes any of them.
        std::array<double, kWavePoints> times{};
        std::array<double, kWavePoints> volts{};
        for (int j = 0; j < kWavePoints; ++j)
            if (!platform::qt::FieldBinder::ReadDouble(m_pTime[j], &times[j]) ||
                !platform::qt::FieldBinder::ReadDouble(m_pVolt[j], &volts[j]))
                return false;
        const int base = kWavePoints * m_nCurWave;
        for (int j = 0; j < kWavePoints; ++j) {
            m_table.Time[base + j] = times[j];
            m_table.Voltage[base + j] = volts[j];
            m_table.NM[base + j] = j < 4 && m_pNm[j]->isChecked() ? 1 : 0;
        }
        return true;
    }
    const int base = kWavePoints * std::max(0, m_pWaveSel->currentIndex());
    for (int j = 0; j < kWavePoints; ++j) {
        m_pTime[j]->setText(TwoDecimals(m_table.Time[base + j]));
        m_pVolt[j]->setText(TwoDecimals(m_table.Voltage[base + j]));
        if (j < 4) m_pNm[j]->setChecked(m_table.NM[base + j] != 0);
    }
    return true;
}

void CRicohWaveSettingDlg::Redraw() {
    m_nCurWave = std::max(0, m_pWaveSel->currentIndex());
    m_pChart->Show(m_table, m_nCurWave);
}

bool CRicohWaveSettingDlg::OnGenerateWave() {
    if (!ExchangeWaveEdits(true)) return false;
    Redraw();
    return true;
}

void CRicohWaveSettingDlg::OnWaveSelChange(int) {
    // Into the previous waveform; a refused field keeps it selected, so that
    // what was typed is neither lost nor taken as another number.
    if (!ExchangeWaveEdits(true)) {
        const QSignalBlocker block(m_pWaveSel);
        m_pWaveSel->setCurrentIndex(m_nCurWave);
        return;
    }
    ExchangeWaveEdits(false);
    Redraw();
    WriteControls();
}

WavePacketHeader CRicohWaveSettingDlg::PacketHeader() const {
    WavePacketHeader h;
    h.waveFlag = m_pFormal->isChecked() ? 1 : 0;
    h.greyLevel = m_pGrey->currentIndex() + 1;
    h.platformByte = PlatformVoltageTenths(TextToDouble(m_strPlatformVoltage));
    h.startByte = StartTimeTenths(m_dStartTime);
    return h;
}

void CRicohWaveSettingDlg::SendRicohWave() {
    // Every field is read as typed before anything is sent: a refused one
    // (no number, or beyond what its byte holds) sends nothing.
    if (!OnGenerateWave()) return;
    const WavePacketHeader header = PacketHeader();
    // A table read from a file may still hold a voltage above 25.5 V or a
    // time above 25.5 us, which does not fit the packet's byte: the head
    // would get another wave, so nothing goes out.
    std::string wrong = WaveVoltagesOutOfRange(m_table, header.platformByte);
    if (wrong.empty()) wrong = WaveTimesOutOfRange(m_table, header.startByte);
    if (!wrong.empty()) {
        Show(wrong);
        return;
    }
    const WavePacket packet = BuildWavePacket(m_table, header);
    Show(SendWaveTable(m_pFrame ? m_pFrame->Device() : nullptr, packet, m_nHeadIndex,
                       m_nSubChannel));
}

void CRicohWaveSettingDlg::QueryRicohWave() {
    if (!ReadControls()) return;
    WavePacket packet{};
    std::string failure;
    if (!QueryWaveTable(m_pFrame ? m_pFrame->Device() : nullptr, m_pGrey->currentIndex() + 1,
                        m_nHeadIndex, m_nSubChannel, packet, failure)) {
        Show(failure);
        return;
    }
    Show(tr("波形查询成功！").toStdString());
    char platform[32];
    std::snprintf(platform, sizeof platform, "%.1f", packet[3] / 10.0 + 0.001);
    m_strPlatformVoltage = platform;
    m_dStartTime = packet[5] / 10.0;
    // A grey level the selector does not list leaves it as it is.
    if (packet[2] >= 1 && packet[2] <= 3) m_pGrey->setCurrentIndex(packet[2] - 1);
    ReadWavePacket(packet, m_table);
    WriteControls();
    ExchangeWaveEdits(false);
    Redraw();
}

void CRicohWaveSettingDlg::SaveWaveCsv(const std::string& path) {
    if (!ExchangeWaveEdits(true) || path.empty()) return;
    Show((RicohWaveCsv::Write(path, m_table) ? tr("保存文件成功") : tr("保存文件失败")).toStdString());
}

void CRicohWaveSettingDlg::LoadWaveCsv(const std::string& path) {
    if (!RicohWaveCsv::HasCsvExtension(path)) return;
    if (!RicohWaveCsv::Read(path, m_table)) return;
    ExchangeWaveEdits(false);
    Redraw();
}

void CRicohWaveSettingDlg::OnExport() {
    const QString path = QFileDialog::getSaveFileName(this, QString(), "wave.csv",
                                                      tr("文件 (*.csv)"));
    SaveWaveCsv(path.toStdString());
}

void CRicohWaveSettingDlg::OnImport() {
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), tr("CSV文件(*.csv);;所有文件(*.*)"));
    LoadWaveCsv(path.toStdString());
}

bool CRicohWaveSettingDlg::ForwardShortcut(int key) {
    if (!m_pFrame) return false;
    switch (key) {
        case Qt::Key_P:
            m_pFrame->OnPrintStart();
            return true;
        case Qt::Key_C:
            m_pFrame->OnPrintCancel();
            return true;
        case Qt::Key_R:
            m_pFrame->OnPrintReset();
            return true;
        case Qt::Key_B:
            m_pFrame->OnCleanReturn();
            return true;
        case Qt::Key_L:
            m_pFrame->OnFlashSpray();
            return true;
        default:
            return false;
    }
}

// Ctrl with P, C, R, B or L runs the main frame's print start, cancel,
// reset, return and flash; the keys still go to the frame's jog as well.
bool CRicohWaveSettingDlg::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // A key climbs from the focus widget to its parents: act once.
    if (!(widget->hasFocus() || (widget == this && !QApplication::focusWidget()))) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (type == QEvent::KeyRelease) {
        if (key == Qt::Key_Control) m_bCtrlHeld = false;
        return false;
    }
    if (key == Qt::Key_Control) {
        m_bCtrlHeld = true;
    } else if (m_bCtrlHeld && ForwardShortcut(key)) {
        m_bCtrlHeld = false;
    }
    return false;
}
