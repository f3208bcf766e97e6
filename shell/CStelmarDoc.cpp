/*
 * Takes in RIP files, has CRipRead render their previews and passes the results to the views by Qt
 * signals. OpenFiles and AddRipFile both go through MakePreview, which reports a failed rendering
 * in a message box or, on success, keeps the job record, emits FileAdded and then loads the
 * picture. Attach has to come before adding files, because the previews take their size from the
 * attached view and their settings from the attached store. The picture, the print progress and
 * the ink levels are held here, and their signals follow the change, so a listener can read the
 * new state back at once.
 */
#include "shell/CStelmarDoc.h"

#include <QApplication>
#include <QFileDialog>
#include <QProgressDialog>
#include <QThread>
#include <QWidget>

#include <cerrno>

#include "config/CGlobalParam.h"
#include "jobs/CRipRead.h"
#include "ui/common/DriverJobReasonText.h"
#include "platform/MessageBox.h"
#include "platform/qt/PreviewPicture.h"
#include "tasks/TaskFolders.h"
#include "tasks/TaskTexts.h"
#include "tasks/UniqueNames.h"

namespace {

// Levels 0 to 100 and the error code 255 pass unchanged; the rest, 101 to 254, are kept as 100. A
// stored 205 can therefore only stem from the constructor's fill, before the first report.
uint8_t KeptLevel(uint8_t level) { return level <= 100 || level == 255 ? level : 100; }

// A full disk or a folder that cannot be written is no fault of the RIP
// file: the message says where the preview could not go.
std::string DiskFullText(const std::string& ripPath, const std::string& folder) {
    // Both names go into one arg call, which fills the markers in a single pass: a path that
    // itself contains %2 is not taken for a marker.
    return QCoreApplication::translate("CStelmarDoc",
                                       "磁盘已满：“%1”的预览图无法保存到“%2”。\nRIP文件没有损坏；"
                                       "请释放一些磁盘空间后重新打开。")
        .arg(QString::fromStdString(ripPath), QString::fromStdString(folder))
        .toStdString();
}

// Why, in the operator's words: the system's own text is English whatever
// the language in use.
QString CannotSaveWhy(int errorNumber) {
    // Without an error number there is no system cause to name, so the text says only that the
    // preview could not be made.
    if (errorNumber == 0) return QCoreApplication::translate("CStelmarDoc", "预览图无法生成");
    if (errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS)
        return QCoreApplication::translate("CStelmarDoc", "程序无权写入该文件夹");
    return QCoreApplication::translate("CStelmarDoc", "系统错误%1").arg(errorNumber);
}

std::string CannotSaveText(const std::string& ripPath, const std::string& folder, int errorNumber) {
    return QCoreApplication::translate("CStelmarDoc",
                                       "“%1”的预览图无法保存到“%2”：%3\nRIP文件没有损坏；"
                                       "待该文件夹可写入后请重新打开。")
        .arg(QString::fromStdString(ripPath), QString::fromStdString(folder),
             CannotSaveWhy(errorNumber))
        .toStdString();
}

// The string the operator reads for a preview maker's result.
int ResultTextId(int result) {
    // MakePreview deals with the disk-full and cannot-save results before it asks for an id here.
    // A result not listed reads like a file that cannot be read.
    switch (result) {
        case CRipRead::kBandsNotByWorkers: return 136;
        case CRipRead::kCannotRead: return 139;
        case CRipRead::kBadHeader: return 140;
        case CRipRead::kLengthWrong: return 20;
        default: return 139;
    }
}

}  // namespace

CStelmarDoc::CStelmarDoc(QObject* parent) : QObject(parent) {
    m_mainLevels.fill(205);
    m_subLevels.fill(205);
}

void CStelmarDoc::Attach(CGlobalParam* param, QWidget* previewView) {
    m_pParam = param;
    m_pPreviewView = previewView;
}

std::string CStelmarDoc::FileTitle(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    // Without a separator the whole path is the name. D:\jobs\a.b.prn gives a.b, and a bare .prn
    // gives an empty title.
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CStelmarDoc::MakePreviewPath(const std::string& title) {
    // The folders are made first, so that the works folder is there when a free name is sought in
    // it and the preview is written.
    TaskFolders::MakeTaskFolders();
    return UniqueNames::PreviewPath(TaskFolders::WorksFolder(), title, "jpg");
}

CStelmarDoc::AddFailure CStelmarDoc::MakePreview(const std::string& path, bool automatic) {
    if (!m_pPreviewView || !m_pParam) return AddFailure::PreviewNotWritten;
    const QRect client = m_pPreviewView->rect();
    // QRect's right and bottom name the last pixel inside, hence the + 1: a view 800 pixels wide
    // has right 799, and the target ends at 800.
    const PreviewRect target{client.left(), client.top(), client.right() + 1, client.bottom() + 1};
    const std::string previewPath = MakePreviewPath(FileTitle(path));
    RipPreviewInfo record;
    int result = 0;
    int saveError = 0;
    DriverJobReason refusal;
    {
        // The enclosing block destroys the maker and the progress dialog before a message box can
        // open; what is needed afterwards is copied out into result, saveError and refusal.
        CRipRead maker(*m_pParam, path, target);
        // The null button text makes a dialog without a Cancel button.
        QProgressDialog progress(QString::fromStdString(path), QString(), 0, 100, m_pPreviewView);
        progress.setWindowTitle(tr("预览"));
        progress.setMinimumDuration(400);
        progress.setWindowModality(Qt::WindowModal);
        maker.SetProgress([&progress](int done, int total) {
            // Whole percent, rounded down: 3 of 8 gives 37. A total of 0 is skipped, as it would
            // divide by zero.
            if (total > 0) progress.setValue(done * 100 / total);
        });
        result = maker.MakePreview(previewPath, record, m_pParam->IsZoom != 0,
                                   m_pParam->MaxScanLines);
        saveError = maker.SaveErrorNumber();
        refusal = maker.Refusal();
    }
    if (result == CRipRead::kDiskFull || result == CRipRead::kCannotSave) {
        const std::string folder = TaskFolders::WorksFolder();
        platform::MessageBox(result == CRipRead::kDiskFull ? DiskFullText(path, folder)
                                                           : CannotSaveText(path, folder, saveError),
                             std::string(), platform::MB_ICONERROR);
        return result == CRipRead::kDiskFull ? AddFailure::DiskFull : AddFailure::PreviewNotWritten;
    }
    if (result != CRipRead::kDone) {
        // A refused header field is named with its file, below the text.
        std::string text = TaskTexts::Text(ResultTextId(result));
        if (result == CRipRead::kBadHeader && !refusal.Empty())
            text += "\n" + DriverJobReasonText::Text(refusal).toStdString();
        platform::MessageBox(text, std::string(), platform::MB_ICONINFORMATION);
        return AddFailure::FileRefused;
    }
    // Reached only on success, so a failed file leaves the record of the last good one in place.
    // The task is announced before its picture is loaded.
    m_jobRecord = record;
    emit FileAdded(m_jobRecord, automatic);
    LoadPreviewImage(m_jobRecord.previewPath, m_pParam->ShowWhitePreview);
    return AddFailure::None;
}

bool CStelmarDoc::AddRipFile(const std::string& path, bool automatic, AddFailure* failure) {
    const AddFailure why = MakePreview(path, automatic);
    if (failure) *failure = why;
    return why == AddFailure::None;
}

int CStelmarDoc::OpenFiles(const QStringList& paths) {
    int added = 0;
    for (const QString& path : paths) {
        // The comparison is case-sensitive and looks at the last three characters. The first
        // refused name ends the run, but the files added before it stay added and counted.
        if (!path.endsWith(QLatin1String("prt")) && !path.endsWith(QLatin1String("prn"))) {
            platform::MessageBox(tr("文件名错误或文件名过长！").toStdString(), std::string(),
                                 platform::MB_ICONERROR);
            break;
        }
        if (MakePreview(path.toStdString(), false) != AddFailure::None) break;
        ++added;
        QThread::msleep(40);
    }
    return added;
}

void CStelmarDoc::OnFileOpen() {
    const QStringList paths = QFileDialog::getOpenFileNames(
        m_pPreviewView, QString(), QString(),
        QCoreApplication::translate("CStelmarDoc", "RIP文件(*.prn *.prt);;所有文件(*)"));
    if (!paths.isEmpty()) OpenFiles(paths);
}

bool CStelmarDoc::LoadPreviewImage(const std::string& path, int white) {
    // Cleared before the load, so that neither the old picture nor the old text outlives a
    // failure.
    m_image = QImage();
    m_statusText.clear();
    std::string file = path;
    const size_t jpg = file.find(".jpg");
    // For the white layer the last four characters give way to the suffix: job.jpg becomes
    // job_White.jpg.
    if (white >= 1 && jpg != std::string::npos && jpg > 0 && file.size() >= 4)
        file = file.substr(0, file.size() - 4) + "_White.jpg";
    // A task without a preview (a print-queue job, whose data is a stream)
    // shows none: neither the task shown before nor a missing-file notice.
    if (!path.empty() && path != "EraseBkgnd") {
        // A job's preview has a pixel for every dot when the previews are
        // not zoomed: it is loaded at a size the view can hold.
        const platform::qt::PreviewPicture picture =
            platform::qt::PreviewPicture::Load(QString::fromStdString(file));
        if (picture.IsLoaded())
            m_image = picture.Image();
        else
            m_statusText = picture.FailureText();
    }
    // Sent after a cleared or failed load too, since the view must then drop the old picture or
    // show the status text.
    emit PreviewChanged();
    return true;
}

void CStelmarDoc::SetPrintProgress(double fraction) {
    // The range test is negated as a whole so that NaN, for which both comparisons are false, is
    // turned away as well.
    if (!(fraction >= 0.0 && fraction <= 1.0)) return;
    m_progress = fraction;
    emit PrintProgressChanged();
}

void CStelmarDoc::SetMainTankInkLevels(const InkLevels& levels) {
    for (size_t i = 0; i < levels.size(); ++i) m_mainLevels[i] = KeptLevel(levels[i]);
    emit InkLevelsChanged();
}

void CStelmarDoc::SetSubTankInkLevels(const InkLevels& levels) {
    for (size_t i = 0; i < levels.size(); ++i) m_subLevels[i] = KeptLevel(levels[i]);
    emit InkLevelsChanged();
}
