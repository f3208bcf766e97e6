/*
 * Sets up the task list's surroundings without a main window. The constructor installs the box
 * handler, puts fixed values in the shared store and calls Make(), which ties document, preview
 * and task list together; the destructor undoes this in reverse. A test writes a file with Job(),
 * hands it to the objects and reads the outcome through Cell(), Boxes(), statusMessages and
 * printStarts. The task list asks for the machine's state through a callback, so setting `state`
 * is enough to change it.
 */
#pragma once

// A document, a preview view and a task list view over a program folder of
// the test's own, with a small print-mode table, message boxes noted instead
// of shown, and small RIP job files made on demand.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "ShellTestHome.h"
#include "config/CGlobalParam.h"
#include "jobs/PreviewFixture.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CStelmarDoc.h"
#include "shell/CStelmarView.h"
#include "shell/CTaskView.h"
#include "tasks/TaskFolders.h"

class TaskViewTest : public ::testing::Test {
protected:
    TaskViewTest() {
        previousBox = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                // A box may come from another thread, so the list is guarded; Boxes() copies it
                // under the same mutex.
                std::lock_guard lock(boxMutex);
                boxes.push_back(text);
                return answer;
            });
        param = CGlobalParam::GetInstance();
        // The three lists run in parallel: PrintTypeID 0 means the first entry of each, here
        // 720*600 in 4 passes.
        param->ResolutionList = {"720*600", "360*600", "720*1200"};
        param->PrintTypeDisplayList = {"720*600(4pass)", "360*600(2pass)", "720*1200(8pass)"};
        param->PrintTypeParamList = {"0,1,1", "1,0,1", "2,1,2"};
        param->PassList = {"2", "4"};
        param->ToTalPassList = {"2", "4", "8", "16", "32"};
        param->SpeedDisplayList = {"Slow", "Fast"};
        param->DirectionList = {"Bi", "Uni"};
        param->PrinterResolution = 150;
        param->RealPrinterResolution = 150.0;
        param->PrintTypeID = 0;
        param->Speed = 0;
        param->Direction = 0;
        param->PrintVer = 3;
        param->PrinterSeries = "GEN";
        param->IsZoom = 1;
        param->MaxScanLines = 0;
        param->ShowWhitePreview = 0;
        param->RasterRes = 0;
        // The lists were replaced directly, so lookups cached from earlier contents have to be
        // dropped before the views use them.
        param->InvalidateLookupCaches();
        std::filesystem::create_directories(Home() + "/jobs");
        Make();
    }
    ~TaskViewTest() override {
        // The views go first, while the handler that notes their boxes is still in place.
        DropViews();
        platform::SetMessageBoxHandler(std::move(previousBox));
    }

    // After DropViews() a test can call this again for fresh views over the same store.
    void Make() {
        document = std::make_unique<CStelmarDoc>();
        preview = std::make_unique<CStelmarView>();
        preview->resize(800, 600);
        tasks = std::make_unique<CTaskView>();
        tasks->resize(1400, 300);
        document->Attach(param, preview.get());
        preview->Attach(document.get(), param, {});
        tasks->Attach(param, document.get(),
                      {[this] { return state; }, [this](unsigned id) { statusMessages.push_back(id); },
                       [this] { ++printStarts; }});
    }
    // The task list was given the document's pointer, so it goes before the document.
    void DropViews() {
        tasks.reset();
        preview.reset();
        document.reset();
    }

    const std::string& Home() const { return home.Home(); }

    // A 4-plane job of the given size and resolution in the jobs folder.
    std::string Job(const std::string& name, int rows = 64, int bytesPerRow = 16, int xDpi = 720,
                    int yDpi = 600, int planes = 4) {
        RipFileHeader h = SmallHeader(planes, rows, bytesPerRow, xDpi);
        h.yDpi = yDpi;
        // The bytes depend only on row, plane and position: row 1, plane 2, byte 3 gives 10 & 0x5A
        // = 10.
        const std::vector<uint8_t> bytes =
            RipFile(h, [](int r, int p, int b) { return static_cast<uint8_t>((r + p * 3 + b) & 0x5A); });
        const std::string path = Home() + "/jobs/" + name;
        // The temporary stream closes at the end of the statement, so the file is complete when
        // its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    std::string Cell(int row, int column) const {
        // Rows count from 1 here and from 0 in the grid; a cell without an item reads as empty.
        const QTableWidgetItem* item = tasks->Grid()->item(row - 1, column);
        return item ? item->text().toStdString() : std::string();
    }

    std::vector<std::string> Boxes() {
        std::lock_guard lock(boxMutex);
        return boxes;
    }

    stelmar_test::ShellTestHome home;
    CGlobalParam* param = nullptr;
    std::unique_ptr<CStelmarDoc> document;
    std::unique_ptr<CStelmarView> preview;
    std::unique_ptr<CTaskView> tasks;
    uint8_t state = 0;
    std::vector<unsigned> statusMessages;
    int printStarts = 0;
    int answer = platform::IDOK;
    std::mutex boxMutex;
    std::vector<std::string> boxes;
    platform::MessageBoxHandler previousBox;
};
