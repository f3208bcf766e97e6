#pragma once

// The main window offscreen on a fake board, for the tests of its command
// table: the window made with the board, the board made ready, a command's
// enable state as the rules give it, the modal windows a command opens and
// the message boxes it shows.

#include <cxxabi.h>
#include <functional>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <string>
#include <typeinfo>
#include <vector>
#include "FakeBoardFrameTest.h"
#include "platform/MessageBox.h"
#include "shell/CStelmarApp.h"

namespace main_frame_commands {

using stelmar_test::ProcessEventsUntil;
using Calls = std::vector<std::string>;

inline std::string Demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

// Closes every modal window that opens (as the operator's Cancel would) and
// writes down its class.
class ModalCloser {
public:
    ModalCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            // Message boxes on the way (a board that does not answer) are not the dialog.
            if (!modal->inherits("QMessageBox")) {
                seen_.push_back(Demangled(typeid(*modal)));
                if (look) look(*modal);
            }
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        timer_.start(10);
    }
    Calls Take() { return std::exchange(seen_, {}); }
    // Shown each dialog before it is closed.
    std::function<void(QWidget&)> look;

private:
    QTimer timer_;
    Calls seen_;
};

class CommandBoxes {
public:
    explicit CommandBoxes(int answer) {
        previous_ = platform::SetMessageBoxHandler([this, answer](const std::string& text, const std::string&, unsigned) {
            texts.push_back(text);
            return answer;
        });
    }
    ~CommandBoxes() { platform::SetMessageBoxHandler(std::move(previous_)); }
    Calls texts;

private:
    platform::MessageBoxHandler previous_;
};

// In Chinese, with the board's set-up calls cleared once it is ready.
class MainFrameCommandTableTest : public stelmar_test::FakeBoardFrameTest {
protected:
    MainFrameCommandTableTest() { param->Language = 0; }
    ~MainFrameCommandTableTest() override {
        frame.reset();
        theApp.UnloadLanguageModule();
    }

    void MakeReady() {
        FakeBoardFrameTest::MakeReady();
        board->ClearCalls();
    }

    bool Enabled(int id) {
        frame->ApplyCommandRules();
        return frame->Action(id)->isEnabled();
    }
};

}  // namespace main_frame_commands
