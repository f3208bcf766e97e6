/*
 * Builds the general print page and fills it from the store in two passes. LoadFromSettings first
 * sets the lists, covering, feathering and bound numbers, then FillMaskPresets lays the default
 * mask preset over the feather controls. ConnectHandlers routes the user's changes either to
 * Modified or to a handler for controls that affect others. The m_bLoading flag tells a load from
 * a user's change, because some of the connected signals fire for both.
 */
#include "ui/printsettings/CPrintSettingCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "config/ValueHelpers.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "engine/mask/MaskConfigSet.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/KeyRanges.h"
#include "ui/common/PrintModeList.h"
#include "ui/common/ModelListTexts.h"
#include "ui/printsettings/CDialogMaskProject.h"
#include "ui/printsettings/FormBuilder.h"

namespace {

// LoadFeathering treats a mode outside 0 to 4 as 0.
bool IsFeatherMode(int mode) { return mode >= 0 && mode <= 4; }

}  // namespace

CPrintSettingCommon::CPrintSettingCommon(DialogFrame* frame, QWidget* parent)
    : PrintSettingsPage(tr("一般设置"), frame, parent), m_pParam(CGlobalParam::GetInstance()) {
    // The default preset editor ignores the widget it is given and runs the dialog as a local
    // object, which is gone once DoModal returns.
    m_presetEditor = [](QWidget*) {
        CDialogMaskProject editor;
        editor.DoModal();
    };
}

void CPrintSettingCommon::CreateControls() {
    QGridLayout* g = nullptr;
    // Two columns, so that the page fits a screen of 1000 pixels.
    auto* layout = new QGridLayout(this);

    auto* print = form::Box(this, tr("打印"), &g);
    m_pPrinter = form::Combo(this, "printer");
    // The page watches this list's events so that eventFilter can swallow the wheel. StrongFocus
    // accepts focus by Tab and click but not by wheel, so scrolling over the list does not give it
    // the focus either.
    m_pPrinter->installEventFilter(this);
    m_pPrinter->setFocusPolicy(Qt::StrongFocus);
    form::Row(g, tr("打印机"), m_pPrinter);
    m_pPrintMode = form::Combo(this, "printMode");
    form::Row(g, tr("打印方式"), m_pPrintMode);
    m_pSpeed = form::Combo(this, "speed");
    form::Row(g, tr("速度"), m_pSpeed);
    m_pDirection = form::Combo(this, "direction");
    form::Row(g, tr("方向"), m_pDirection);
    m_pPrintDirection = form::Combo(this, "printDirection", {tr("正向"), tr("反向")});
    form::Row(g, tr("打印方向"), m_pPrintDirection);
    layout->addWidget(print, 0, 0);

    auto* flash = form::Box(this, tr("闪喷"), &g);
    m_pFlashPeriod = form::Edit(this, "flashPeriod");
    form::Row(g, tr("闪喷频率"), m_pFlashPeriod, new QLabel(tr("秒")));
    m_pFlashInterval = form::Edit(this, "flashInterval");
    form::Row(g, tr("闪喷间隔"), m_pFlashInterval);
    QStringList percent;
    // Item 0 is 100% and each further item takes off 10, so item 3 is 70% and item 9, the last,
    // 10%. FlashIntensity is the item's position and not the percentage.
    for (int p = 100; p >= 10; p -= 10) percent << QString("%1%").arg(p);
    m_pFlashIntensity = form::Combo(this, "flashIntensity", percent);
    form::Row(g, tr("闪喷强度"), m_pFlashIntensity);
    m_pPurgeFrequency = form::Edit(this, "purgeFrequency");
    m_pPurgeFrequencyLabel = form::Row(g, tr("清洗频率"), m_pPurgeFrequency);
    m_pPurgeInterval = form::Edit(this, "purgeInterval");
    m_pPurgeIntervalLabel = form::Row(g, tr("清洗间隔"), m_pPurgeInterval);
    // The purge edits and their labels are hidden but remain bound, so their stored values still
    // pass through m_fields.
    for (QWidget* w : {static_cast<QWidget*>(m_pPurgeFrequency), static_cast<QWidget*>(m_pPurgeInterval),
                       static_cast<QWidget*>(m_pPurgeFrequencyLabel),
                       static_cast<QWidget*>(m_pPurgeIntervalLabel)})
        w->hide();
    layout->addWidget(flash, 1, 0);

    auto* feather = form::Box(this, tr("羽化方案"), &g);
    m_pMaskPreset = form::Combo(this, "maskPreset");
    form::Row(g, tr("羽化方案"), m_pMaskPreset,
              form::Button(this, "editPresets", tr("修改")));
    m_pFeatherMode = form::Combo(this, "featherMode", {tr("无羽化"), tr("羽化"), tr("波浪羽化")});
    form::Row(g, tr("羽化模式"), m_pFeatherMode);
    m_pFeatherLines = form::Edit(this, "featherLines");
    m_pMaxLines = form::Label(this, "maxLines", tr("(最大:%1)").arg(0));
    form::Row(g, tr("羽化行数"), m_pFeatherLines, m_pMaxLines);
    m_pFeatherBoost = form::Combo(this, "featherBoost", {tr("无"), tr("低"), tr("中"), tr("高")});
    form::Row(g, tr("精细羽化"), m_pFeatherBoost);
    m_pSolidColor =
        form::Combo(this, "solidColor", {tr("顺序1"), tr("顺序2"), tr("随机1"), tr("随机2")});
    form::Row(g, tr("SC模式"), m_pSolidColor);
    layout->addWidget(feather, 0, 1);

    auto* cover = form::Box(this, tr("增强打印"), &g);
    m_pCoverCount = form::Combo(this, "coverCount", form::Numbers(1, 8));
    form::Row(g, tr("覆盖次数"), m_pCoverCount);
    m_pWhiteCover = form::Check(this, "whiteCover", tr("白色覆盖次数"));
    m_pWhiteCoverCount = form::Combo(this, "whiteCoverCount", form::Numbers(1, 8));
    g->addWidget(m_pWhiteCover, g->rowCount(), 0);
    // Adding the check box has just created a row, so the count less one is that same row and the
    // list stands beside its box.
    g->addWidget(m_pWhiteCoverCount, g->rowCount() - 1, 1);
    m_pImproveMask = form::Check(this, "improveMask", tr("蒙板改进"));
    g->addWidget(m_pImproveMask, g->rowCount(), 0);
    layout->addWidget(cover, 2, 0);

    auto* hot = form::Box(this, tr("自动搜索文件夹"), &g);
    m_pHotFolder = form::Check(this, "hotFolder", tr("启用"));
    m_pJustOpen = form::Check(this, "justOpen", tr("仅打开"));
    m_pByTime = form::Check(this, "byTime", tr("按时间排序"));
    m_pKeepOnCancel = form::Check(this, "keepOnCancel", tr("取消打印不删除文件"));
    g->addWidget(m_pHotFolder, 0, 0);
    g->addWidget(m_pJustOpen, 0, 1);
    g->addWidget(m_pByTime, 1, 0);
    g->addWidget(m_pKeepOnCancel, 1, 1);
    m_pPath = form::Edit(this, "path");
    g->addWidget(m_pPath, 2, 0, 1, 2);
    g->addWidget(form::Button(this, "browse", tr("浏览")), 2, 2);
    g->addWidget(new QLabel(tr("此功能将会直接使用本页面中的其他打印参数进行打印")), 3, 0, 1, 3);
    // Spans grid rows 1 and 2 of the right column, next to the flash and covering boxes.
    layout->addWidget(hot, 1, 1, 2, 1);
    layout->setRowStretch(3, 1);

    // The period is stored in tenths of a second.
    using key_ranges::KeyRange;
    // The edit takes whole seconds, so the store's upper limit in tenths is divided by 10 and
    // rounded down: a limit of 605 would allow 60 seconds.
    m_fields.Bind(m_pFlashPeriod, &m_nFlashPeriod,
                  {0, static_cast<double>(static_cast<int>(KeyRange("FlashFrequency").max) / 10)});
    m_fields.Bind(m_pFlashInterval, &m_nFlashInterval, KeyRange("FlashAlternation"));
    m_fields.Bind(m_pPurgeFrequency, &m_nPurgeFrequency, KeyRange("PurgeFrequency"));
    m_fields.Bind(m_pPurgeInterval, &m_nPurgeInterval, KeyRange("PurgeAlternation"));
    // Bound without a range, because the highest line count comes from the store; LoadFeathering
    // sets the range at each load.
    m_fields.Bind(m_pFeatherLines, &m_nFeatherLines);
    m_fields.Bind(m_pPath, &m_strPath);
    // Has to come last, as it connects the widget members and finds the two buttons by the names
    // given above.
    ConnectHandlers();
}

void CPrintSettingCommon::ConnectHandlers() {
    // currentIndexChanged fires for changes made by code too, so the flag is tested at the moment
    // of the signal to keep LoadFromSettings from calling Modified.
    auto modifies = [this](QComboBox* combo) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_bLoading) Modified();
        });
    };
    for (QComboBox* c : {m_pSpeed, m_pPrintMode, m_pDirection, m_pFeatherBoost, m_pSolidColor,
                         m_pCoverCount, m_pWhiteCoverCount, m_pFlashIntensity})
        modifies(c);
    for (QLineEdit* e : {m_pFlashPeriod, m_pFlashInterval, m_pPurgeFrequency, m_pPurgeInterval,
                         m_pFeatherLines})
        connect(e, &QLineEdit::textEdited, this, [this] { Modified(); });
    // activated is emitted only when the user picks an item, so filling and selecting in LoadLists
    // does not count as a change of printer.
    connect(m_pPrinter, &QComboBox::activated, this, [this](int index) { OnPrinterChange(index); });
    connect(m_pFeatherMode, &QComboBox::activated, this, [this] { OnFeatherModeChange(); });
    connect(m_pWhiteCover, &QCheckBox::clicked, this, [this] { OnWhiteCoverCheck(); });
    connect(m_pMaskPreset, &QComboBox::activated, this, [this] { OnMaskPresetChange(); });
    connect(findChild<QPushButton*>("editPresets"), &QPushButton::clicked, this,
            [this] { OnEditMaskPresets(); });
    connect(findChild<QPushButton*>("browse"), &QPushButton::clicked, this,
            [this] { OnBrowseFolder(); });
}

// The printer model is never switched by the mouse wheel.
bool CPrintSettingCommon::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the event before the list sees it; other events go on to the base class.
    if (watched == m_pPrinter && event->type() == QEvent::Wheel) return true;
    return PrintSettingsPage::eventFilter(watched, event);
}

// The order matters: the starting printer can be read only after the load has filled and selected
// the list, and FillMaskPresets comes last because it overwrites the feather controls that the
// load has just set.
bool CPrintSettingCommon::OnInitDialog() {
    LoadFromSettings();
    m_nStartPrinter = m_pPrinter->currentIndex();
    FillMaskPresets();
    return true;
}

// Gives -1 when nothing is selected, so a caller has to test the result before using it as an
// index.
int CPrintSettingCommon::Sel(QComboBox* combo) const { return combo->currentIndex(); }

int CPrintSettingCommon::MaxFeatherLines() const { return m_pParam->MaxFeatherLines(); }

void CPrintSettingCommon::LoadLists() {
    const CGlobalParam& p = *m_pParam;
    form::Fill(m_pPrinter, form::Texts(p.PrinterList), p.Printer);
    // Turkish is in use when the position of "TUR" in the language list equals the stored
    // language. The speed list then shows three fixed words instead of the model's texts, still
    // selected by p.Speed.
    const bool turkish = FindStringIndex(p.LanguageList, "TUR") == p.Language;
    form::Fill(m_pSpeed,
               turkish ? QStringList{"Yavas", "Orta", "Hizli"} : ModelListTexts::Shown(p.SpeedDisplayList),
               p.Speed);
    PrintModeList::Fill(m_pPrintMode, p, p.PrintTypeID);
    form::Fill(m_pDirection, ModelListTexts::Shown(p.DirectionList), p.Direction);
}

// With white ink present, colour and white have separate counts, and the white list is enabled
// only while its box is checked. Without it the single PassCoverNum applies and the white controls
// are greyed and reset. Counts start at 1 and list positions at 0, hence the -1: a stored 3
// selects position 2, which reads 3.
void CPrintSettingCommon::LoadCovering() {
    const CGlobalParam& p = *m_pParam;
    if (p.WhiteColorNo != 0) {
        m_pWhiteCover->setEnabled(true);
        form::Select(m_pCoverCount, p.PassCoverNumForColor - 1);
        m_pWhiteCover->setChecked(p.IfUsePassCoverForWhite == 1);
        form::Select(m_pWhiteCoverCount, p.PassCoverNumForWhite - 1);
        m_pWhiteCoverCount->setEnabled(p.IfUsePassCoverForWhite == 1);
    } else {
        m_pWhiteCover->setEnabled(false);
        m_pWhiteCoverCount->setEnabled(false);
        form::Select(m_pCoverCount, p.PassCoverNum - 1);
        m_pWhiteCover->setChecked(false);
        form::Select(m_pWhiteCoverCount, 0);
    }
}

// Mode 0, a negative mode and a mode beyond the list have no lines. Other counts are held to the
// current maximum: 30 lines with a maximum of 24 give 24. The inner max keeps the upper bound from
// falling below 0, which std::clamp does not allow.
int CPrintSettingCommon::FeatherLinesOfMode(int mode) const {
    const auto& lines = m_feather.FeatherLinesList;
    const int value = mode <= 0 || mode >= static_cast<int>(lines.size())
                          ? 0
                          : lines[static_cast<std::size_t>(mode)];
    return std::clamp(value, 0, std::max(0, MaxFeatherLines()));
}

// m_feather goes through CalcFeatherOffsets before its mode and line counts are read. An unknown
// mode is shown as 0, and the line count then follows that mode and becomes 0 as well.
void CPrintSettingCommon::LoadFeathering() {
    m_pParam->CalcFeatherOffsets(m_feather, 1, false);
    const int mode = IsFeatherMode(m_feather.FeatherMode) ? m_feather.FeatherMode : 0;
    form::Select(m_pFeatherMode, mode);
    m_nFeatherLines = FeatherLinesOfMode(mode);
    form::Select(m_pFeatherBoost, m_pParam->FeatherBoostMode);
    m_pMaxLines->setText(tr("(最大:%1)").arg(MaxFeatherLines()));
    // A count beyond the most is refused with it rather than stored as it.
    platform::qt::FieldBinder::SetRange(
        m_pFeatherLines, {0, static_cast<double>(std::max(0, MaxFeatherLines()))});
}

void CPrintSettingCommon::LoadFromSettings() {
    const CGlobalParam& p = *m_pParam;
    // Stays set until the last line, so that the selections made in between are not taken for the
    // user's; an early return added here would have to clear it.
    m_bLoading = true;
    LoadLists();
    // The whole-number division drops the tenths: a stored 25 is shown as 2.
    m_nFlashPeriod = p.FlashFrequency / 10;
    m_nFlashInterval = p.FlashAlternation;
    m_nPurgeFrequency = p.PurgeFrequency;
    m_nPurgeInterval = p.PurgeAlternation;
    form::Select(m_pFlashIntensity, p.FlashIntensity);
    m_pImproveMask->setChecked(p.ImproveMaskRev != 0);
    LoadCovering();
    LoadFeathering();
    const bool kq = p.PrinterSeries == "KQ";
    for (QWidget* w : {static_cast<QWidget*>(m_pPurgeFrequency), static_cast<QWidget*>(m_pPurgeInterval),
                       static_cast<QWidget*>(m_pPurgeFrequencyLabel),
                       static_cast<QWidget*>(m_pPurgeIntervalLabel)})
        w->setEnabled(kq);
    form::Select(m_pPrintDirection, p.ForcePrintYDir);
    m_pHotFolder->setChecked(p.AutoDetectFilePrintIfUse != 0);
    m_pJustOpen->setChecked(p.AutoDetectFileJustOpen != 0);
    m_pByTime->setChecked(p.AutoDetectFileOrderByTime != 0);
    m_pKeepOnCancel->setChecked(p.AutoDetectKeepFileWhenCancel != 0);
    m_strPath = p.AutoDetectFilePrintPath;
    form::Select(m_pSolidColor, p.SolidColorMode);
    // Has to follow LoadFeathering, which sets both the feather line count and the range of its
    // edit.
    m_fields.Load();
    m_bLoading = false;
}

// Overrides what LoadFeathering has shown: the mode, boost, line count and solid colour mode now
// come from the default preset.
void CPrintSettingCommon::FillMaskPresets() {
    MaskConfigSet* masks = MaskConfigSet::GetInstance();
    const int index = masks->GetDefaultIndex();
    form::Fill(m_pMaskPreset, form::Texts(masks->Names()), index);
    // As this model holds it: preset 0 shows the model's own feathering.
    const OneMaskConfig preset = masks->ShownConfig(index);
    form::Select(m_pFeatherMode, preset.nFeatherMode);
    form::Select(m_pFeatherBoost, preset.nFeatherBoost);
    // Goes into the edit and not into m_nFeatherLines, which still holds the count from
    // LoadFeathering until the fields are stored.
    m_pFeatherLines->setText(QString::number(preset.nFeatherLine));
    form::Select(m_pSolidColor, preset.nSCMode);
    // Preset 0 is the operator's own; the others rule the feather controls.
    const bool own = index == 0;
    // With preset 2 as the default, for instance, its four values are shown but greyed; with
    // preset 0 they can be edited.
    for (QWidget* w : {static_cast<QWidget*>(m_pFeatherMode), static_cast<QWidget*>(m_pFeatherBoost),
                       static_cast<QWidget*>(m_pSolidColor), static_cast<QWidget*>(m_pFeatherLines)})
        w->setEnabled(own);
}
