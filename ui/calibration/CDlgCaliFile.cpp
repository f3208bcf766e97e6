/*
 * Manages the named calibration sets through the parameter store and keeps three things in step:
 * the names read from the store, the combo box rows and CaliFileCurIndex, all of which share one
 * order. The handlers address a set by its combo box text, and go on to the list, the index and
 * the success message only when the store call succeeds. After an addition or a deletion the list
 * is read again before a row is selected. The dialog is accepted through AcceptWith, which stores
 * a changed selection and records the frame command for the opener.
 */
#include "ui/calibration/CDlgCaliFile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "platform/MessageBox.h"
#include "platform/qt/ShownValues.h"
#include "ui/common/LinkLabel.h"

namespace {

// The dialog's own messages, through its translations.
constexpr const char* kNoMedia = QT_TRANSLATE_NOOP("CDlgCaliFile", "无介质！");
constexpr const char* kLoadSuccess = QT_TRANSLATE_NOOP("CDlgCaliFile", "加载成功！");
constexpr const char* kMediaNull = QT_TRANSLATE_NOOP("CDlgCaliFile", "介质为空！");
constexpr const char* kMediaListed = QT_TRANSLATE_NOOP("CDlgCaliFile", "介质名称已在列表中！");
constexpr const char* kAddSuccess = QT_TRANSLATE_NOOP("CDlgCaliFile", "添加成功！");
constexpr const char* kSaveSuccess = QT_TRANSLATE_NOOP("CDlgCaliFile", "保存成功！");
constexpr const char* kDeleteSuccess = QT_TRANSLATE_NOOP("CDlgCaliFile", "删除成功！");

// Translates at the time of the call. The context given here must match the one in the
// QT_TRANSLATE_NOOP marks above, or the text appears untranslated.
void Tell(const char* text) {
    platform::MessageBox(QCoreApplication::translate("CDlgCaliFile", text).toStdString(),
                         std::string(), platform::MB_OK);
}

QLabel* MakeLink(const QString& text, QWidget* parent) { return new LinkLabel(text, parent); }

}  // namespace

CDlgCaliFile::CDlgCaliFile(QWidget* parent)
    : QDialog(parent), m_pParam(CGlobalParam::GetInstance()) {
    setWindowTitle(tr("校准值控制"));
    BuildControls();
    InitList();
    // Taken after InitList, so that filling the list does not itself count as a change when the
    // dialog is accepted.
    m_loaded.Remember(this);
}

CDlgCaliFile::~CDlgCaliFile() = default;

void CDlgCaliFile::BuildControls() {
    m_pMediaList = new QComboBox(this);
    m_pNameEdit = new QLineEdit(this);
    // The name "添加介质" gives the new set; OK does not store it.
    platform::qt::ShownValues::MarkNotStored(m_pNameEdit);
    auto* apply = new QPushButton(tr("应用"), this);
    auto* add = new QPushButton(tr("添加介质"), this);
    auto* save = new QPushButton(tr("保存"), this);
    auto* remove = new QPushButton(tr("删除"), this);
    // Push buttons in a QDialog are auto-default, so Enter would press whichever of these has the
    // focus. With that off, Enter goes to the default button 确定.
    for (QPushButton* button : {apply, add, save, remove}) button->setAutoDefault(false);
    QLabel* hori = MakeLink(tr("水平校准"), this);
    QLabel* step = MakeLink(tr("步进校准"), this);
    hori->setObjectName(QStringLiteral("horiLink"));
    step->setObjectName(QStringLiteral("stepLink"));

    auto* grid = new QGridLayout;
    grid->addWidget(m_pMediaList, 0, 0);
    grid->addWidget(apply, 0, 1);
    grid->addWidget(save, 0, 2);
    grid->addWidget(remove, 0, 3);
    grid->addWidget(m_pNameEdit, 1, 0);
    grid->addWidget(add, 1, 1);
    auto* links = new QHBoxLayout;
    links->addWidget(hori);
    links->addWidget(step);
    links->addStretch();
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    for (const QString& text :
         {tr("应用: 将列表中当前所选介质的校准值应用到软件中"),
          tr("保存: 将软件中的校准值保存到当前所选介质中(覆盖旧数据)"), tr("删除: 删除当前介质"),
          tr("添加介质: 将软件中的校准值添加到一个新的介质中")})
        layout->addWidget(new QLabel(text, this));
    layout->addLayout(links);
    layout->addWidget(buttons);

    connect(apply, &QPushButton::clicked, this, &CDlgCaliFile::OnApply);
    connect(add, &QPushButton::clicked, this, &CDlgCaliFile::OnAddMedia);
    connect(save, &QPushButton::clicked, this, &CDlgCaliFile::OnSave);
    connect(remove, &QPushButton::clicked, this, &CDlgCaliFile::OnDelete);
    connect(hori, &QLabel::linkActivated, this, &CDlgCaliFile::OnHoriLink);
    connect(step, &QLabel::linkActivated, this, &CDlgCaliFile::OnStepLink);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgCaliFile::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected before InitList fills the list, which is why FillList has to block the signals of
    // the combo box.
    connect(m_pMediaList, &QComboBox::currentIndexChanged, this, [this] { ShowMembers(); });
}

// Reads the sets and brings the stored index into the range of the list. When the load fails the
// index becomes 0 and the combo box stays empty; nothing is saved in either case.
void CDlgCaliFile::InitList() {
    if (!m_pParam->LoadCaliList(m_names)) {
        {
            const auto write = StoreLock::Write();
            m_pParam->CaliFileCurIndex = 0;
        }
        return;
    }
    const int last = static_cast<int>(m_names.size()) - 1;
    {
        const auto write = StoreLock::Write();
        // An index of 7 with three sets becomes 2. std::clamp needs a lower bound no greater than
        // the upper one, so this relies on a successful load giving at least one name.
        m_pParam->CaliFileCurIndex = std::clamp(m_pParam->CaliFileCurIndex, 0, last);
    }
    FillList();
    SelectCurrent();
    // Called directly because selecting row 0 after a fill changes nothing and so sends no signal.
    ShowMembers();
}

// Leaves the selection to the caller, which must call SelectCurrent afterwards. OnDelete also
// replaces the index set here.
void CDlgCaliFile::Refill() {
    if (!m_pParam->LoadCaliList(m_names)) {
        {
            const auto write = StoreLock::Write();
            m_pParam->CaliFileCurIndex = 0;
        }
        m_pMediaList->clear();
        m_pParam->SaveParam();
        return;
    }
    // A new set is appended at the end of the list.
    {
        const auto write = StoreLock::Write();
        m_pParam->CaliFileCurIndex = static_cast<int>(m_names.size()) - 1;
    }
    FillList();
}

void CDlgCaliFile::FillList() {
    // The first item added to an empty combo box becomes current and would trigger ShowMembers in
    // the middle of the fill. The row selected afterwards is 0, whatever the stored index is.
    const QSignalBlocker quiet(m_pMediaList);
    m_pMediaList->clear();
    for (const std::string& name : m_names) m_pMediaList->addItem(QString::fromStdString(name));
}

// On an empty list the stored 0 matches no row and the combo box stays without a selection.
void CDlgCaliFile::SelectCurrent() { m_pMediaList->setCurrentIndex(m_pParam->CaliFileCurIndex); }

void CDlgCaliFile::ShowMembers() { m_pNameEdit->setText(QString::fromStdString(m_strNewMedia)); }

// More than a query: it also tells the operator that there is no medium, so callers just return.
bool CDlgCaliFile::ListIsEmpty() {
    if (m_pMediaList->count() > 0) return false;
    Tell(kNoMedia);
    return true;
}

void CDlgCaliFile::OnApply() {
    if (ListIsEmpty()) return;
    const int selected = m_pMediaList->currentIndex();
    if (selected < 0) return;
    // The current set is the one whose values the program uses.
    if (!m_pParam->LoadCaliSet(m_pMediaList->currentText().toStdString())) return;
    {
        const auto write = StoreLock::Write();
        m_pParam->CaliFileCurIndex = selected;
    }
    m_pParam->SaveParam();
    Tell(kLoadSuccess);
}

void CDlgCaliFile::OnAddMedia() {
    m_strNewMedia = m_pNameEdit->text().toStdString();
    if (m_strNewMedia.empty()) {
        Tell(kMediaNull);
        return;
    }
    // The comparison is exact, so names that differ only in case or in blanks count as different
    // media.
    for (int i = 0; i < m_pMediaList->count(); ++i) {
        if (m_pMediaList->itemText(i).toStdString() == m_strNewMedia) {
            Tell(kMediaListed);
            return;
        }
    }
    if (!m_pParam->SaveCaliSet(m_strNewMedia)) return;
    // Refill makes the last row current in the store, SelectCurrent then shows it, and SaveParam
    // writes the index out.
    Refill();
    SelectCurrent();
    m_pParam->SaveParam();
    // Cleared before ShowMembers so that the name box ends up empty, ready for another name.
    m_strNewMedia.clear();
    ShowMembers();
    Tell(kAddSuccess);
}

// Overwrites the selected set but leaves CaliFileCurIndex alone, so saving into a set does not
// make it the current one.
void CDlgCaliFile::OnSave() {
    if (ListIsEmpty()) return;
    if (m_pMediaList->currentIndex() < 0) return;
    if (!m_pParam->SaveCaliSet(m_pMediaList->currentText().toStdString())) return;
    Tell(kSaveSuccess);
}

void CDlgCaliFile::OnDelete() {
    if (ListIsEmpty()) return;
    // Noted before Refill, which rebuilds the combo box and loses the selection.
    const int selected = m_pMediaList->currentIndex();
    if (selected < 0) return;
    if (!m_pParam->DeleteCaliSet(m_pMediaList->currentText().toStdString())) return;
    Refill();
    // With no set left the index stays as the refill left it, within the
    // key's range.
    if (m_pMediaList->count() > 0) {
        const auto write = StoreLock::Write();
        // The set that moves up into the freed row becomes current, or the new last one when the
        // last was deleted. With four sets, deleting row 1 keeps index 1, while deleting row 3
        // gives min(3, 2) = 2.
        m_pParam->CaliFileCurIndex = std::min(selected, m_pMediaList->count() - 1);
    }
    SelectCurrent();
    m_pParam->SaveParam();
    Tell(kDeleteSuccess);
}

void CDlgCaliFile::AcceptWith(int frameCommand) {
    // No selection (an empty list) is no index to store; a list left as it
    // was opened stores nothing.
    if (m_loaded.AnyChanged(this)) {
        if (m_pMediaList->currentIndex() >= 0) {
            const auto write = StoreLock::Write();
            m_pParam->CaliFileCurIndex = m_pMediaList->currentIndex();
        }
        m_pParam->SaveParam();
    }
    // Set before accept(), which ends the modal run; the opener reads the request after that. It
    // is recorded whether or not the selection changed.
    m_nRequestedCommand = frameCommand;
    accept();
}

// 0 stands for no frame request.
void CDlgCaliFile::OnOK() { AcceptWith(0); }
void CDlgCaliFile::OnHoriLink() { AcceptWith(kShowCalibration); }
void CDlgCaliFile::OnStepLink() { AcceptWith(kStepCalibration); }
