/*
 * Shows the list settings of the store as lines of text and writes the editable ones back. One
 * table, kRows, drives everything: its index is also the index into m_texts and m_edits, so the
 * three must stay in step. Loading joins each list into its text and lets the binder fill the
 * edits; storing runs the other way, edits to texts to lists. Both also work before the controls
 * exist, on the texts alone.
 */
#include "ui/machine/CSystemSettingList.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <cstring>
#include <variant>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "config/ValueHelpers.h"
#include "ui/common/DialogKeyForwarder.h"

namespace {

using TextList = std::vector<std::string> CGlobalParam::*;
using IntList = std::vector<int> CGlobalParam::*;
using RealList = std::vector<double> CGlobalParam::*;

// The pointer to member picks the list inside the store, and the variant's type decides how that
// list is joined and split.
struct ListRow {
    const char* caption;
    const char* key;
    std::variant<TextList, IntList, RealList> list;
    int decimals;   // real lists
    bool editable;  // the lists StoreValues writes back
};

// The order here is the order on the page and of Keys(). The 2-bit speeds must directly follow the
// speed list, because CreateControls puts them on the line just used.
const ListRow kRows[] = {
    {"打印方式显示列表：", "PrintTypeDisplayList", &CGlobalParam::PrintTypeDisplayList, 0, false},
    {"打印方式参数列表：", "PrintTypeParamList", &CGlobalParam::PrintTypeParamList, 0, false},
    {"分辨率列表项：", "ResolutionList", &CGlobalParam::ResolutionList, 0, false},
    {"水平分辨率列表：", "HoriPrintResolutionList", &CGlobalParam::HoriPrintResolutionList, 0,
     false},
    {"打印速度列表项：", "TotalSpeedList", &CGlobalParam::TotalSpeedList, 0, true},
    {"2bit", "TotalSpeedListFor2Bits", &CGlobalParam::TotalSpeedListFor2Bits, 0, true},
    {"总PASS数列表：", "ToTalPassList", &CGlobalParam::ToTalPassList, 0, true},
    {"PASS数列表项：", "PassList", &CGlobalParam::PassList, 0, true},
    {"色条宽度列表项：", "StripWidthList", &CGlobalParam::StripWidthList, 0, true},
    {"喷头颜色组次序项：", "HeadArrayOrder", &CGlobalParam::HeadArrayOrder, 0, false},
    {"喷头水平位置项：", "HeadHoriPosList", &CGlobalParam::HeadHoriPosList, 1, false},
    {"喷头层号：", "HeadLevelList", &CGlobalParam::HeadLevelList, 0, false},
    {"喷头出墨次序项：", "HeadPrintInkOrder", &CGlobalParam::HeadPrintInkOrder, 0, false},
    {"喷头是否出墨：", "IsPrinted", &CGlobalParam::IsPrinted, 0, false},
    {"喷头双字节对应位：", "MergeBit", &CGlobalParam::MergeBit, 0, false},
    {"喷头温度板对应位：", "JetTemp", &CGlobalParam::JetTemp, 0, false},
    {"喷头电压位：", "VoltBit", &CGlobalParam::VoltBit, 0, false},
    {"喷头垂直位置项：", "HeadVerPosList", &CGlobalParam::HeadVerPosList, 4, false},
};

// get_if yields a pointer to the member pointer: one star reads it, and ".*" applies it to the
// store. Integers 4 and 6 become "4&6".
std::string Joined(const CGlobalParam& store, const ListRow& row) {
    if (const auto* texts = std::get_if<TextList>(&row.list))
        return JoinStrings(store.**texts, "&");
    if (const auto* ints = std::get_if<IntList>(&row.list)) return JoinIntList(store.**ints, "&");
    return JoinDoubleList(store.*std::get<RealList>(row.list), "&", row.decimals);
}

}  // namespace

// m_texts gets its full size here because the binder keeps the address of each element; resizing
// it later would leave those addresses dangling.
CSystemSettingList::CSystemSettingList(DialogFrame* frame, QWidget* parent)
    : PropertyPage(tr("列表"), parent),
      m_pFrame(frame),
      m_pParam(CGlobalParam::GetInstance()),
      m_texts(std::size(kRows)) {}

CSystemSettingList::~CSystemSettingList() = default;

std::vector<const char*> CSystemSettingList::Keys() {
    std::vector<const char*> keys;
    for (const ListRow& row : kRows) keys.push_back(row.key);
    return keys;
}

int CSystemSettingList::Row(const char* key) const {
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (std::strcmp(kRows[i].key, key) == 0) return static_cast<int>(i);
    return -1;
}

// Null for an unknown key, and for a known one until CreateControls has run.
QLineEdit* CSystemSettingList::Edit(const char* key) const {
    const int row = Row(key);
    return row >= 0 && row < static_cast<int>(m_edits.size()) ? m_edits[row] : nullptr;
}

// An unknown key gives -1, which turns into a huge index, so at() throws std::out_of_range.
const std::string& CSystemSettingList::Text(const char* key) const {
    return m_texts.at(static_cast<std::size_t>(Row(key)));
}

void CSystemSettingList::CreateControls() {
    if (m_pFrame) new DialogKeyForwarder(this, m_pFrame);
    auto* grid = new QGridLayout(this);
    int line = 0;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const ListRow& row = kRows[i];
        auto* edit = new QLineEdit(this);
        edit->setEnabled(row.editable);
        m_binder.Bind(edit, &m_texts[i]);
        if (row.editable)
            connect(edit, &QLineEdit::textEdited, this, [this] { SetModified(true); });
        m_edits.push_back(edit);
        // The 2-bit speeds stand beside the speed list.
        const bool beside = std::strcmp(row.key, "TotalSpeedListFor2Bits") == 0;
        if (beside) {
            grid->addWidget(new QLabel(tr(row.caption), this), line - 1, 2);
            grid->addWidget(edit, line - 1, 3);
            continue;
        }
        grid->addWidget(new QLabel(tr(row.caption), this), line, 0);
        grid->addWidget(edit, line, 1);
        ++line;
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 1);
    // The empty line below the last row takes the spare height, which keeps the rows together at
    // the top.
    grid->setRowStretch(line, 1);
}

bool CSystemSettingList::OnInitDialog() {
    LoadValues();
    return true;
}

void CSystemSettingList::LoadValues() {
    for (std::size_t i = 0; i < std::size(kRows); ++i) m_texts[i] = Joined(*m_pParam, kRows[i]);
    if (IsCreated()) m_binder.Load();
}

// The edits go into m_texts first, so a refused one returns before the lock is taken and before a
// list is touched.
bool CSystemSettingList::StoreValues() {
    if (IsCreated() && !m_binder.Store()) return false;
    // The board's threads copy the store meanwhile.
    const auto write = StoreLock::Write();
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const ListRow& row = kRows[i];
        if (!row.editable) continue;
        // Only texts and integers are parsed here. Making a list of reals editable in kRows needs
        // a branch of its own.
        if (const auto* texts = std::get_if<TextList>(&row.list))
            SplitString(m_pParam->**texts, m_texts[i], "&");
        else if (const auto* ints = std::get_if<IntList>(&row.list))
            CGlobalParam::ParseIntList(m_pParam->**ints, m_texts[i], ",&");
    }
    return true;
}

bool CSystemSettingList::OnApply() { return StoreValues(); }
