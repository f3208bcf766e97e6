/*
 * Shows the presets of the shared MaskConfigSet one at a time and writes edits back to it. Numbers
 * travel between the edits and m_shown through m_fields, while the combo boxes are set by
 * ShowPreset and read directly by OnSave. Index 0 is the operator's own preset: its feathering is
 * the model's, it cannot be removed here, and it takes over when the preset in use is removed.
 * Adding, saving and removing change the set first and call SaveAll last, so a refused or
 * cancelled action returns before anything is saved.
 */
#include "ui/printsettings/CDialogMaskProject.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "config/CGlobalParam.h"
#include "device/DeviceGlobals.h"
#include "engine/mask/MaskConfigSet.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "ui/printsettings/CDialogInputConfirm.h"
#include "ui/printsettings/FormBuilder.h"
#include "ui/printsettings/PresetName.h"

namespace {

constexpr int kStrMaskName = 62304;

using Range = platform::qt::FieldBinder::Range;

// What the mask builder takes: shares in percent, big dots of up to 100 dots
// or rows (0 where the kind uses none, as the shipped "no feather" preset
// has) and a jitter of up to 200 (0 for none).
constexpr Range kPercent{0, 100};
constexpr Range kBigDot{0, 100};
constexpr Range kNoise{0, 200};

}  // namespace

CDialogMaskProject::CDialogMaskProject(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("羽化数据"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_pPreset = form::Combo(this, "preset");
    top->addWidget(new QLabel(tr("蒙版选择")));
    top->addWidget(m_pPreset, 1);
    top->addWidget(form::Button(this, "add", "+"));
    top->addWidget(form::Button(this, "remove", "-"));
    layout->addLayout(top);

    QGridLayout* g = nullptr;
    auto* basic = form::Box(this, tr("基本设置"), &g);
    m_pFeatherMode = form::Combo(this, "featherMode", {tr("无羽化"), tr("羽化"), tr("波浪羽化")});
    form::Row(g, tr("羽化模式"), m_pFeatherMode);
    m_pFeatherBoost = form::Combo(this, "featherBoost", {tr("无"), tr("低"), tr("中"), tr("高")});
    form::Row(g, tr("精细羽化"), m_pFeatherBoost);
    m_pMaxLines = form::Label(this, "maxLines", tr("最大:%1").arg(0));
    form::Row(g, tr("羽化行数"), form::Edit(this, "featherLine"), m_pMaxLines);
    m_pSolidColor =
        form::Combo(this, "solidColor", {tr("顺序1"), tr("顺序2"), tr("随机1"), tr("随机2")});
    form::Row(g, tr("SC模式"), m_pSolidColor);
    layout->addWidget(basic);

    // This call points g at the second box's grid, so the rows below go there and no longer into
    // the basic settings.
    auto* advanced = form::Box(this, tr("高级设置"), &g);
    m_pMaskKind = form::Combo(this, "maskKind",
                              {tr("随机蒙版"), tr("平均蒙版"), tr("cos蒙版"), tr("立方蒙版"),
                               tr("图像蒙版"), tr("大点蒙版")});
    form::Row(g, tr("羽化类型"), m_pMaskKind);
    form::Row(g, tr("起始浓度(0-100)"), form::Edit(this, "startPercent"));
    form::Row(g, tr("大点宽度(1-100)"), form::Edit(this, "bigX"));
    form::Row(g, tr("大点长度(1-100)"), form::Edit(this, "bigY"));
    form::Row(g, tr("大点噪音(8-200)"), form::Edit(this, "noise"));
    form::Row(g, tr("抽点占比(0-100)"), form::Edit(this, "addScale"));
    layout->addWidget(advanced);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(form::Button(this, "save", tr("保存")));
    buttons->addWidget(form::Button(this, "cancel", tr("取消")));
    layout->addLayout(buttons);

    // The activated signal comes only from the operator's choice, not from code that sets the
    // index, so ShowPreset can fill and select in this combo box without calling itself.
    connect(m_pPreset, &QComboBox::activated, this, [this](int i) { ShowPreset(i, false); });
    connect(findChild<QPushButton*>("save"), &QPushButton::clicked, this, [this] { OnSave(); });
    connect(findChild<QPushButton*>("add"), &QPushButton::clicked, this, [this] { OnAddPreset(); });
    connect(findChild<QPushButton*>("remove"), &QPushButton::clicked, this,
            [this] { OnRemovePreset(); });
    connect(findChild<QPushButton*>("cancel"), &QPushButton::clicked, this, &QDialog::reject);
    m_namePrompt = [this](const QString& prompt, const QString& initial, std::string& name) {
        return CDialogInputConfirm::RunNamePrompt(this, prompt, initial, name);
    };
    // The order matters: OnInitDialog ends in m_fields.Load(), which needs the fields already
    // bound to m_shown.
    BindFields();
    OnInitDialog();
}

void CDialogMaskProject::BindFields() {
    // A negative maximum becomes 0, so the range is never upside down: -4 would give 0 to 0. The
    // limit is taken once, when the dialog is built, while the label beside the field is worked
    // out again each time a preset is shown.
    const int maxLines = std::max(0, GetMaxFeatherLines(*CGlobalParam::GetInstance()));
    m_fields.Bind(Field("featherLine"), &m_shown.nFeatherLine, Range{0, static_cast<double>(maxLines)});
    m_fields.Bind(Field("startPercent"), &m_shown.nStartPercent, kPercent);
    m_fields.Bind(Field("bigX"), &m_shown.nBigX, kBigDot);
    m_fields.Bind(Field("bigY"), &m_shown.nBigY, kBigDot);
    m_fields.Bind(Field("noise"), &m_shown.nNiose, kNoise);
    m_fields.Bind(Field("addScale"), &m_shown.nAddScale, kPercent);
}

QLineEdit* CDialogMaskProject::Field(const char* name) const { return findChild<QLineEdit*>(name); }

bool CDialogMaskProject::OnInitDialog() {
    ShowPreset(MaskConfigSet::GetInstance()->GetDefaultIndex(), true);
    return true;
}

// With refill the preset list is rebuilt, as needed at the start and after adding or removing.
// Without it the operator has just picked index in the combo box, so only the fields below change.
void CDialogMaskProject::ShowPreset(int index, bool refill) {
    MaskConfigSet* masks = MaskConfigSet::GetInstance();
    if (refill) {
        form::Fill(m_pPreset, form::Texts(masks->Names()), index);
        findChild<QPushButton*>("save")->setEnabled(true);
    }
    // As this model holds it: a value of another model's never reaches the
    // fields.
    m_shown = masks->ShownConfig(index);
    form::Select(m_pFeatherMode, m_shown.nFeatherMode);
    form::Select(m_pFeatherBoost, m_shown.nFeatherBoost);
    form::Select(m_pSolidColor, m_shown.nSCMode);
    form::Select(m_pMaskKind, m_shown.nMaskKind);
    m_fields.Load();
    m_pMaxLines->setText(
        tr("最大:%1").arg(GetMaxFeatherLines(*CGlobalParam::GetInstance())));
}

void CDialogMaskProject::OnSave() {
    const int i = m_pPreset->currentIndex();
    MaskConfigSet* masks = MaskConfigSet::GetInstance();
    // An empty combo box reports -1. The upper check keeps the list shown from indexing past the
    // end of the shared set.
    if (i < 0 || i >= masks->GetCount()) return;
    // Every number as typed, within what the masks take, before anything is
    // written: a refused one says its range and the preset stays as it was.
    if (!m_fields.Store()) return;
    masks->SetDefaultIndex(i);
    // Starts from the stored preset and overwrites only what the dialog edits, so the rest, such
    // as the name, is kept.
    OneMaskConfig preset = masks->GetConfig(i);
    preset.nStartPercent = m_shown.nStartPercent;
    preset.nAddScale = m_shown.nAddScale;
    preset.nBigX = m_shown.nBigX;
    preset.nBigY = m_shown.nBigY;
    preset.nNiose = m_shown.nNiose;
    // A combo box with nothing chosen reports -1; it is stored as 0, the first entry.
    preset.nMaskKind = std::max(0, m_pMaskKind->currentIndex());
    preset.nFeatherMode = std::max(0, m_pFeatherMode->currentIndex());
    preset.nFeatherBoost = std::max(0, m_pFeatherBoost->currentIndex());
    preset.nSCMode = std::max(0, m_pSolidColor->currentIndex());
    preset.nFeatherLine = m_shown.nFeatherLine;
    if (i == 0) {
        // The operator's own preset is the model's feathering: what was
        // changed of it here becomes the model's.
        masks->ApplyOwnFeathering(preset);
        // Read back after ApplyOwnFeathering, so that preset 0 is stored with the four feathering
        // values as the set now reports them for this model, not as the dialog sent them. The
        // other values of the preset stay as edited.
        const OneMaskConfig own = masks->ShownConfig(0);
        preset.nFeatherMode = own.nFeatherMode;
        preset.nFeatherBoost = own.nFeatherBoost;
        preset.nFeatherLine = own.nFeatherLine;
        preset.nSCMode = own.nSCMode;
        masks->SetConfig(0, preset);
        masks->ApplyConfig(0);
    } else {
        masks->SetConfig(i, preset);
        masks->ApplyConfig(i);
    }
    masks->SaveAll();
}

void CDialogMaskProject::OnAddPreset() {
    MaskConfigSet* masks = MaskConfigSet::GetInstance();
    // Checked before the prompt, so the operator is not asked for a name that could not be used.
    if (masks->GetCount() >= MaskConfigSet::kMostPresets) {
        platform::MessageBox(
            tr("最多保留 %1 个预设：请先删除一个再添加。").arg(MaskConfigSet::kMostPresets).toStdString());
        return;
    }
    std::string name;
    if (!m_namePrompt(QString::fromStdString(platform::LoadStringRes(kStrMaskName)),
                      QString::number(masks->GetCount() + 1), name))
        return;
    for (int i = 0; i < masks->GetCount(); ++i) {
        std::string existing;
        masks->GetConfigName(i, existing);
        if (existing == name) {
            platform::MessageBox(tr("名称已存在！").toStdString());
            return;
        }
    }
    // A copy of the operator's own preset carries this model's feathering.
    const int from = masks->GetDefaultIndex();
    OneMaskConfig copy = from == 0 ? masks->ShownConfig(0) : masks->GetConfig(from);
    copy.Name = name;
    // The name is tested first, so AddConfig is not called with an unacceptable one. A refusal by
    // either gives the same message and leaves the shown preset alone.
    if (!preset_name::IsAcceptable(name) || !masks->AddConfig(copy)) {
        platform::MessageBox(platform::LoadStringRes(platform::text::kInvalidName));
        return;
    }
    // The copy is expected at the end of the set. It is only shown here; this method does not make
    // it the default, which happens when the operator saves it.
    ShowPreset(masks->GetCount() - 1, true);
    masks->SaveAll();
}

void CDialogMaskProject::OnRemovePreset() {
    MaskConfigSet* masks = MaskConfigSet::GetInstance();
    const int i = m_pPreset->currentIndex();
    // Refuses three cases at once: a set with a single preset, nothing selected (-1), and the
    // operator's own preset at 0.
    if (masks->GetCount() <= 1 || i <= 0) return;
    std::string name;
    masks->GetConfigName(i, name);
    const std::string question = platform::LoadStringRes(platform::text::kDeleteSelected) + "：" + name;
    if (platform::MessageBox(question, std::string(),
                             platform::MB_OKCANCEL | platform::MB_ICONQUESTION) == platform::IDOK) {
        // Read before the removal, while it and i still count the same list. With preset 3 in use,
        // removing 1 moves it to 2, removing 3 falls back to 0, and removing 4 leaves it at 3.
        const int inUse = masks->GetDefaultIndex();
        masks->RemoveConfig(i);
        // The preset in use stays in use where it now stands; the one removed
        // gives way to the operator's own, and the store follows either.
        const int next = inUse > i ? inUse - 1 : inUse == i ? 0 : inUse;
        masks->SetDefaultIndex(next);
        masks->ApplyConfig(next);
        ShowPreset(next, true);
        masks->SaveAll();
    }
}
