#pragma once

// The document: the hand-over point between RIP files and the views. It has
// the preview maker render a file's colour and white previews into the works
// folder, keeps the record of the file read last for the task list, and holds
// what the preview view shows: the preview image (or a status text when it
// could not be loaded), the print progress drawn over it, and the ink levels
// the board reports.

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>

#include "jobs/RipPreviewInfo.h"

class CGlobalParam;
class QWidget;

class CStelmarDoc : public QObject {
    Q_OBJECT

public:
    using InkLevels = std::array<uint8_t, 8>;  // percent per channel, 255 error, 205 not reported

    // The update hints the views act on.
    static constexpr int kHintPreview = 1426;
    static constexpr int kHintFileAdded = 1427;
    static constexpr int kHintFileAddedAuto = 1446;

    explicit CStelmarDoc(QObject* parent = nullptr);

    // The store the previews read their settings from, and the preview view
    // whose size the previews are made for (without it no file is added).
    void Attach(CGlobalParam* param, QWidget* previewView);

    // Why a RIP file was not added: the file does not open as a job, or its
    // previews could not be written (a folder of the program that cannot be
    // written; no room on the disk): the file itself is fine and opens once
    // they can.
    enum class AddFailure { None, FileRefused, PreviewNotWritten, DiskFull };

    // Adds one RIP file: its previews, then the task (through FileAdded).
    // False when the file was not added (the operator was told why; failure
    // says which kind of reason it was).
    bool AddRipFile(const std::string& path, bool automatic, AddFailure* failure = nullptr);
    // File > Open: the file dialog, then OpenFiles of the chosen files.
    void OnFileOpen();
    // The files in order; stops at a file of another extension or one whose
    // preview fails. Gives the number added.
    int OpenFiles(const QStringList& paths);

    // Loads a preview JPEG ("EraseBkgnd" or an empty path clears it); with
    // white set, the white companion "_White.jpg" of the path. A preview
    // larger than platform::qt::PreviewPicture::kMostPixels is loaded scaled
    // down; one that cannot be shown leaves a status text that names the file
    // and says why (missing, unreadable, too large).
    virtual bool LoadPreviewImage(const std::string& path, int white);
    const QImage& Image() const { return m_image; }
    const QString& StatusText() const { return m_statusText; }

    // A fraction from 0 to 1; anything else is ignored.
    void SetPrintProgress(double fraction);
    double PrintProgress() const { return m_progress; }

    void SetMainTankInkLevels(const InkLevels& levels);
    void SetSubTankInkLevels(const InkLevels& levels);
    const InkLevels& MainTankInkLevels() const { return m_mainLevels; }
    const InkLevels& SubTankInkLevels() const { return m_subLevels; }

    const RipPreviewInfo& JobRecord() const { return m_jobRecord; }

    // The page the print "Setup" sheet opens on; each page's OK records the
    // page that was active.
    int m_nSetupStartPage = 0;

    // The preview path for a file title: the works folder, the title and two
    // numbers no other preview there has.
    static std::string MakePreviewPath(const std::string& title);
    // The file title as AddRipFile takes it: after the last folder
    // separator, before the last dot (a name without a dot is kept whole).
    static std::string FileTitle(const std::string& path);

signals:
    void PreviewChanged();                                 // hint 1426
    void FileAdded(const RipPreviewInfo& record, bool automatic);  // hints 1427, 1446
    void InkLevelsChanged();
    void PrintProgressChanged();

private:
    AddFailure MakePreview(const std::string& path, bool automatic);

    CGlobalParam* m_pParam = nullptr;
    QWidget* m_pPreviewView = nullptr;
    QImage m_image;
    QString m_statusText;
    double m_progress = 0.0;
    InkLevels m_mainLevels;
    InkLevels m_subLevels;
    RipPreviewInfo m_jobRecord;
};
