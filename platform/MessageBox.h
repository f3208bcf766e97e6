#pragma once

// Message boxes. The core reports to the operator through this interface; the
// Qt side installs a handler that shows real boxes. Without one, the text goes
// to stderr and the box gives its default answer.

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Buttons (low four bits), icons and default button, with the values the
// program's callers have always used.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
// The box belongs to no window and blocks none, as the box of a worker
// thread that has no owner window: the main window goes on taking input and
// close requests while it shows. A box asked for from a worker thread is
// always such a box.
constexpr unsigned MB_UNOWNED = 0x1000000;
constexpr unsigned MB_BUTTONMASK = 0xF;
constexpr unsigned MB_ICONMASK = 0xF0;
constexpr unsigned MB_DEFMASK = 0xF00;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

using MessageBoxHandler =
    std::function<int(const std::string& text, const std::string& caption, unsigned flags)>;

// Shows the box through the installed handler and gives its answer. On the
// user-interface thread the box counts as nesting while it shows (see
// UiNestingDepth in WaitPumping.h): its own loop runs the window's events.
int MessageBox(const std::string& text, const std::string& caption = std::string(),
               unsigned flags = MB_OK);

// Installs a handler (an empty one restores the default) and gives the
// previous one back.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The answer a box gives when nobody presses a button: its default button.
int DefaultAnswer(unsigned flags);

// While it lives, keeps the texts of the boxes shown on the thread that made
// it, in order (an outer recorder of the thread keeps them too): what a
// routine told the operator, for a caller that must pass it on (the reason
// a print queue's job was refused goes back to the queue).
class BoxTextRecorder {
public:
    BoxTextRecorder();
    ~BoxTextRecorder();
    BoxTextRecorder(const BoxTextRecorder&) = delete;
    BoxTextRecorder& operator=(const BoxTextRecorder&) = delete;

    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    friend int MessageBox(const std::string&, const std::string&, unsigned);
    BoxTextRecorder* m_pOuter;
    std::vector<std::string> m_texts;
};

}  // namespace platform
