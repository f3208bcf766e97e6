/*
 * Edits the projects held by the shared PrintProjectSet through one form. ShowProject copies a
 * project into the widgets, and OnSave builds a complete project from them, stores it under the
 * selected index, makes it the default and applies it. Edits live only in the widgets until then,
 * so choosing another project drops them. The print mode and the feather lines are special: a
 * stored value that this machine does not offer or accept survives a save as long as the operator
 * leaves it alone.
 */
#include "ui/printsettings/CDiaologSetProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "device/DeviceGlobals.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "ui/common/ModelListTexts.h"
#include "ui/common/PrintModeList.h"
#include "ui/printsettings/CDialogInputConfirm.h"
#include "ui/printsettings/FormBuilder.h"
#include "ui/printsettings/PrintProjectSet.h"

namespace {

constexpr int kStrSaved = 62011;
constexpr int kStrPresetName = 62012;

// Nothing chosen (-1) counts as the first entry, so a negative index is never stored in a project.
int Index(const QComboBox* combo) { return std::max(0, combo->currentIndex()); }

}  // namespace

CDiaologSetProject::CDiaologSetProject(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("打印方案"));
    m_namePrompt = [this](const QString& prompt, const QString& initial, std::string& name) {
        return CDialogInputConfirm::RunNamePrompt(this, prompt, initial, name);
    };
    const CGlobalParam& p = *CGlobalParam::GetInstance();
    auto* g = new QGridLayout(this);
    m_pProject = form::Combo(this, "project");
    auto* add = form::Button(this, "add", "+");
    auto* remove = form::Button(this, "remove", "-");
    g->addWidget(m_pProject, 0, 0, 1, 2);
    g->addWidget(add, 0, 2);
    g->addWidget(remove, 0, 3);
    // Print modes: only those the heads lay, which Print can print in.
    m_pResolution = form::Combo(this, "resolution");
    PrintModeList::Fill(m_pResolution, p, -1);
    m_pUvLight = form::Combo(this, "uvLight",
                             {tr("半开"), tr("全开"), tr("全闭"), tr("半开(前)"), tr("单向打印全开"), tr("隔pass开")});
    m_pDirection = form::Combo(this, "direction", ModelListTexts::Shown(p.DirectionList));
    m_pNegative = form::Combo(this, "negative", {tr("正向"), tr("反向")});
    m_pSpeed = form::Combo(this, "speed", ModelListTexts::Shown(p.SpeedDisplayList));
    m_pFeather = form::Check(this, "feather", tr("是否羽化"));
    m_pFeatherLines = form::Edit(this, "featherLines");
    // Half the nozzles of all groups: 400 holes in 2 groups allow 0 to 400 lines. A negative
    // product is raised to 0 to keep the range valid.
    platform::qt::FieldBinder::SetRange(
        m_pFeatherLines, {0, static_cast<double>(std::max(0, p.HeadHoleNo * p.GroupNo / 2))});
    m_pWhite = form::Check(this, "printWhite", tr("打印白色"));
    m_pDataSource = form::Combo(this, "dataSource", {tr("自动生成"), tr("RIP文件")});
    m_pWhiteMode = form::Combo(this, "whiteMode",
                               {tr("盖面"), tr("打底"), tr("半幅盖面"), tr("半幅打底"), tr("彩白彩"), tr("彩白黑白彩")});
    form::Row(g, tr("打印方式"), m_pResolution);
    form::Row(g, tr("UV光闸模式"), m_pUvLight);
    form::Row(g, tr("打印方向"), m_pDirection);
    form::Row(g, tr("正反向"), m_pNegative);
    form::Row(g, tr("速度"), m_pSpeed);
    g->addWidget(m_pFeather, g->rowCount(), 0);
    form::Row(g, tr("羽化行数"), m_pFeatherLines);
    g->addWidget(m_pWhite, g->rowCount(), 0);
    form::Row(g, tr("数据来源"), m_pDataSource);
    form::Row(g, tr("打印模式"), m_pWhiteMode);
    auto* save = form::Button(this, "save", tr("保存"));
    auto* cancel = form::Button(this, "cancel", tr("取消"));
    // Taken once before either button is added. Adding the first one makes the grid a row longer,
    // so a second rowCount() would put Cancel below Save.
    const int row = g->rowCount();
    g->addWidget(save, row, 2);
    g->addWidget(cancel, row, 3);

    connect(m_pProject, &QComboBox::activated, this, [this](int n) { ShowProject(n, false); });
    connect(m_pFeather, &QCheckBox::clicked, this, [this] { EnableDependents(); });
    connect(m_pWhite, &QCheckBox::clicked, this, [this] { EnableDependents(); });
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ShowProject(PrintProjectSet::Instance()->GetDefaultProject(), true);
}

// Greys out settings that have no effect while their check box is off. Their values stay in the
// widgets and OnSave still stores them, so turning the option on again brings them back.
void CDiaologSetProject::EnableDependents() {
    m_pDataSource->setEnabled(m_pWhite->isChecked());
    m_pWhiteMode->setEnabled(m_pWhite->isChecked());
    m_pFeatherLines->setEnabled(m_pFeather->isChecked());
}

void CDiaologSetProject::ShowProject(int n, bool refill) {
    PrintProjectSet* projects = PrintProjectSet::Instance();
    // Rebuilds the name list only when projects were added or removed, or at the start. After a
    // choice in the combo box, the list is already right and only the settings follow.
    if (refill) {
        QStringList names;
        for (int i = 0; i < projects->GetCount(); ++i) {
            std::string name;
            projects->GetProjectName(i, name);
            names << QString::fromStdString(name);
        }
        form::Fill(m_pProject, names, n);
    }
    const OnePrintSet p = projects->GetProject(n);
    // Selected by mode, not by position as the lists below are: the combo box holds only the modes
    // offered, so a position in it does not tell the mode.
    PrintModeList::Select(m_pResolution, p.PrintResolution);
    form::Select(m_pUvLight, p.UVlight);
    form::Select(m_pDirection, p.WetherSingleWay);
    form::Select(m_pNegative, p.WetherNegtive);
    form::Select(m_pSpeed, p.PrintSpeed);
    form::Select(m_pDataSource, p.WhiteDataSource);
    form::Select(m_pWhiteMode, p.WhitePrintMode);
    m_pFeather->setChecked(p.WetherFeather != 0);
    m_pWhite->setChecked(p.PrintWhite != 0);
    // Remembered next to the text it produces, so that ReadFeatherLines can tell an untouched
    // field from an edited one.
    m_nShownFeatherLines = p.FeatherLineNum;
    m_pFeatherLines->setText(QString::asprintf("%d", p.FeatherLineNum));
    // Called explicitly because setChecked does not emit clicked, the signal that otherwise brings
    // the dependents up to date.
    EnableDependents();
}

bool CDiaologSetProject::ReadFeatherLines(int* lines) {
    // An untouched count skips the range check. A project holding 900 lines on a machine that
    // takes 800 can thus be saved after other changes, while a newly typed 900 goes to ReadInt and
    // its range.
    if (m_pFeatherLines->text() == QString::number(m_nShownFeatherLines)) {
        *lines = m_nShownFeatherLines;
        return true;
    }
    return platform::qt::FieldBinder::ReadInt(m_pFeatherLines, lines);
}

void CDiaologSetProject::OnSave() {
    PrintProjectSet* projects = PrintProjectSet::Instance();
    const int n = m_pProject->currentIndex();
    if (projects->GetCount() < 1 || n < 0) return;
    int featherLines = 0;
    // Checked before the project is touched, so a refused count leaves the stored project and the
    // default as they were.
    if (!ReadFeatherLines(&featherLines)) return;
    // Built from scratch, not from the stored project: a setting that is not filled in below would
    // fall back to its initial value at each save.
    OnePrintSet p;
    p.Name = m_pProject->currentText().toStdString();
    p.UVlight = Index(m_pUvLight);
    // A project whose mode is not offered keeps it while none is chosen.
    const int mode = PrintModeList::Selected(m_pResolution);
    p.PrintResolution = mode >= 0 ? mode : projects->GetProject(n).PrintResolution;
    p.WetherSingleWay = Index(m_pDirection);
    p.WetherNegtive = Index(m_pNegative);
    p.PrintSpeed = Index(m_pSpeed);
    p.WhiteDataSource = Index(m_pDataSource);
    p.WhitePrintMode = Index(m_pWhiteMode);
    p.WetherFeather = m_pFeather->isChecked() ? 1 : 0;
    p.PrintWhite = m_pWhite->isChecked() ? 1 : 0;
    p.FeatherLineNum = featherLines;
    // Stored before ApplyProject, which gets only the index and so must find the edited settings
    // in the set.
    projects->SetProject(n, p);
    projects->Save();
    projects->SetDefaultProject(n);
    projects->ApplyProject(n);
    platform::MessageBox(platform::LoadStringRes(kStrSaved), std::string(),
                         platform::MB_OK | platform::MB_ICONINFORMATION);
}

void CDiaologSetProject::OnAdd() {
    PrintProjectSet* projects = PrintProjectSet::Instance();
    std::string name;
    if (!m_namePrompt(QString::fromStdString(platform::LoadStringRes(kStrPresetName)),
                      QString::number(m_pProject->count() + 1), name))
        return;
    // Copies the default project as stored, which need not be the one shown; unsaved edits in the
    // form do not enter the copy.
    OnePrintSet copy = projects->GetProject(projects->GetDefaultProject());
    copy.Name = name;
    // A name with a control character would break the file: refused.
    if (!projects->AddProject(copy)) {
        platform::MessageBox(platform::LoadStringRes(platform::text::kInvalidName));
        return;
    }
    // The new project is taken to be the last. The refill is needed to bring its name into the
    // list.
    ShowProject(projects->GetCount() - 1, true);
    projects->Save();
}

void CDiaologSetProject::OnRemove() {
    PrintProjectSet* projects = PrintProjectSet::Instance();
    const int n = m_pProject->currentIndex();
    if (projects->GetCount() < 1 || n < 0) return;
    std::string name;
    projects->GetProjectName(n, name);
    const std::string question = platform::LoadStringRes(platform::text::kDeleteSelected) + "：" + name;
    if (platform::MessageBox(question, std::string(), platform::MB_OKCANCEL | platform::MB_ICONQUESTION) ==
        platform::IDOK) {
        projects->RemoveProject(n);
        // The default is asked for after the removal, since the indices may have moved, and the
        // list is refilled to drop the removed name.
        ShowProject(projects->GetDefaultProject(), true);
    }
    projects->Save();
}
