/*
 * Lets the user pair a task's job file with a second one and writes both paths back to the task.
 * The constructor only builds the widgets; DoModal fills them from the task and then runs the
 * dialog, so it is the entry to use. Edits stay in the dialog until OnOK, which reads the fields
 * again, compares the two file headers and only then changes the task. The task is held by
 * reference and must outlive the dialog.
 */
#include "ui/tasks/CSetupCWKWC.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>

#include "engine/TaskItem.h"
#include "engine/load/RipFileHeader.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {

// The first 48 bytes of the file; false when it cannot be opened. got: how
// many came.
bool ReadHeader(const std::string& path, RipFileHeader& header, int& got) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Zeroed first, so a file shorter than a header leaves zeros in the rest. The call still
    // returns true then; the caller has to look at got.
    uint8_t bytes[RipFileHeader::kSize] = {};
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    got = static_cast<int>(in.gcount());
    header = RipFileHeader::FromBytes(bytes);
    return true;
}

}  // namespace

CSetupCWKWC::CSetupCWKWC(TaskItem& task, QWidget* parent) : QDialog(parent), m_task(task) {
    setWindowTitle(tr("多层打印设置"));
    auto* grid = new QGridLayout(this);
    m_pBottom = new QLineEdit(this);
    m_pBottom->setObjectName("bottom");
    m_pBottom->setReadOnly(true);
    m_pTop = new QLineEdit(this);
    m_pTop->setObjectName("top");
    auto* browse = new QPushButton(tr("浏览"), this);
    browse->setObjectName("browse");
    grid->addWidget(new QLabel(tr("底层图像"), this), 0, 0);
    grid->addWidget(m_pBottom, 0, 1);
    grid->addWidget(new QLabel(tr("顶层图像"), this), 1, 0);
    grid->addWidget(m_pTop, 1, 1);
    grid->addWidget(browse, 1, 2);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)->setObjectName("cancel");
    grid->addWidget(buttons, 2, 0, 1, 3);
    m_pBottom->setMinimumWidth(360);
    connect(browse, &QPushButton::clicked, this, &CSetupCWKWC::OnBrowse);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSetupCWKWC::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// An empty second path leaves the top field as it was, which is blank on a new dialog.
void CSetupCWKWC::OnInitDialog() {
    m_strBottom = m_task.m_strRipPath;
    if (!m_task.m_strSecondRipPath.empty()) m_strTop = m_task.m_strSecondRipPath;
    m_pBottom->setText(QString::fromStdString(m_strBottom));
    m_pTop->setText(QString::fromStdString(m_strTop));
}

int CSetupCWKWC::DoModal() {
    OnInitDialog();
    return exec();
}

// The fields are read first, so a typed top path is where the file dialog starts; with none it
// starts at the bottom file. Cancelling keeps the field's text.
void CSetupCWKWC::OnBrowse() {
    m_strBottom = m_pBottom->text().toStdString();
    m_strTop = m_pTop->text().toStdString();
    const QString start = QString::fromStdString(m_strTop.empty() ? m_strBottom : m_strTop);
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), start,
                                                        tr("RIP文件 (*.prt *.prn);;所有文件 (*)"));
    if (chosen.isEmpty()) return;
    m_strTop = chosen.toStdString();
    m_pTop->setText(chosen);
}

bool CSetupCWKWC::CheckPair(const std::string& bottom, const std::string& top, std::string& message) {
    RipFileHeader b;
    RipFileHeader t;
    int gotB = 0;
    int gotT = 0;
    // Only a file that won't open ends here. One of 20 bytes opens, gives a count of 20 and fails
    // the size test below, with the other message.
    if (!ReadHeader(bottom, b, gotB) || !ReadHeader(top, t, gotT)) {
        message = tr("文件错误！").toStdString();
        return false;
    }
    // Used width and bits per dot may differ.
    const bool same = gotB == RipFileHeader::kSize && gotT == RipFileHeader::kSize && b.planes == t.planes &&
                      b.bytesPerRow == t.bytesPerRow && b.rows == t.rows && b.xDpi == t.xDpi && b.yDpi == t.yDpi;
    if (!same) {
        message = platform::LoadStringRes(kUnusableFiles);
        return false;
    }
    return true;
}

void CSetupCWKWC::OnOK() {
    m_strBottom = m_pBottom->text().toStdString();
    m_strTop = m_pTop->text().toStdString();
    // The check needs two files. With the top field empty it is skipped, and the empty path is
    // stored, which clears the task's second file.
    if (!m_strBottom.empty() && !m_strTop.empty()) {
        std::string message;
        if (!CheckPair(m_strBottom, m_strTop, message)) {
            platform::MessageBox(message);
            // The dialog stays open with the task unchanged, so another file can be chosen.
            return;
        }
    }
    m_task.m_strRipPath = m_strBottom;
    m_task.m_strSecondRipPath = m_strTop;
    accept();
}
