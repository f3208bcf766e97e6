#pragma once

// Message boxes shown with Qt. Installed as the platform's message-box
// handler by QtPlatform; callable from any thread: a worker thread waits
// while the UI thread shows the box, since a widget lives on the UI thread
// only.

#include <string>

class QMessageBox;

namespace platform::qt {

// Widens a box so that its whole title shows in the title bar, beside the
// window's icon and buttons: a short text must not cut a long title.
void FitTitle(QMessageBox& box);

// Shows a modal box with the buttons, icon and default button of `flags`
// (platform::MB_...) and gives the answer (platform::IDOK, IDYES, ...). An
// empty caption shows the program's name. A box asked for by a worker
// thread, or with MB_UNOWNED, belongs to no window and blocks none.
int ShowQtMessageBox(const std::string& text, const std::string& caption, unsigned flags);

}  // namespace platform::qt
