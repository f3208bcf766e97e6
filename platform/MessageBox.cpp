/*
 * Passes the text of a box to the recorders of the calling thread, then to the installed handler,
 * or to stderr when that is empty, and returns the answer. The handler is shared by all threads
 * and guarded by a mutex; the recorders form a linked chain per thread and need no lock.
 */
#include "platform/MessageBox.h"

#include <cstdio>
#include <mutex>

#include "platform/WaitPumping.h"

namespace platform {
namespace {

std::mutex& HandlerMutex() {
    static std::mutex mutex;
    return mutex;
}

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

// The innermost recorder of this thread's boxes.
thread_local BoxTextRecorder* t_pRecorder = nullptr;

int PrintToStderr(const std::string& text, const std::string& caption, unsigned flags) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return DefaultAnswer(flags);
}

}  // namespace

int DefaultAnswer(unsigned flags) {
    // Default button and button set are read apart: 0x203 splits into 0x200 and 0x3 and gives
    // IDCANCEL, 0x104 gives IDNO.
    const unsigned def = flags & MB_DEFMASK;
    switch (flags & MB_BUTTONMASK) {
        case MB_OKCANCEL:
            return def == MB_DEFBUTTON2 ? IDCANCEL : IDOK;
        case MB_YESNO:
            return def == MB_DEFBUTTON2 ? IDNO : IDYES;
        case MB_YESNOCANCEL:
            return def == MB_DEFBUTTON2 ? IDNO : (def == MB_DEFBUTTON3 ? IDCANCEL : IDYES);
        default:
            return IDOK;
    }
}

int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    MessageBoxHandler handler;
    {
        std::lock_guard lock(HandlerMutex());
        handler = Handler();
    }
    // Recorded before the box shows, so texts of boxes opened from within the handler follow this
    // one.
    for (BoxTextRecorder* recorder = t_pRecorder; recorder; recorder = recorder->m_pOuter)
        recorder->m_texts.push_back(text);
    // The box is shown without our lock: it may take long and call back.
    const UiNestingScope nested(UiNesting::Box);
    if (handler) return handler(text, caption, flags);
    return PrintToStderr(text, caption, flags);
}

BoxTextRecorder::BoxTextRecorder() : m_pOuter(t_pRecorder) { t_pRecorder = this; }

// Recorders must end in the reverse order of their making, on the same thread, or the chain would
// point at a dead one.
BoxTextRecorder::~BoxTextRecorder() { t_pRecorder = m_pOuter; }

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(HandlerMutex());
    MessageBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

}  // namespace platform
