/*
 * Joins the pieces of a print and gives their threads one way to the window. Window work goes
 * through RunOnUi, and texts go to the frame's hooks or, without them, to the command log.
 * Unattended starts loop in StartWhenFree until answered or stopped.
 */
#include "shell/PrintRoad.h"

#include "config/TestLog.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "shell/MachineControl.h"

// The pieces are declared last in the class, so the hooks and flags they reach through this
// reference are built before them and destroyed after them.
PrintRoad::PrintRoad(MachineControl& machine, PrintRoadTasks& tasks)
    : m_machine(machine),
      m_tasks(tasks),
      m_engineFrame(machine),
      m_checks(*this),
      m_preparation(*this),
      m_start(*this),
      m_threads(*this),
      m_repeat(*this),
      m_hotFolder(*this) {
    // A job's message waits for the operator on the user-interface thread,
    // never in a box of the print thread's own; as the thread's box it
    // belongs to no window.
    m_engineFrame.SetMessageShower([this](const std::string& text, unsigned flags) {
        RunOnUi([&] { platform::MessageBox(text, "Stelmar", flags | platform::MB_UNOWNED); });
    });
    // What a wait of the print waits for goes where the road's other words
    // go: the status bar.
    m_engineFrame.SetWaitTextSink([this](const std::string& text) { StatusText(text); });
}

PrintRoad::~PrintRoad() { Stop(); }

CGlobalParam& PrintRoad::Param() const { return m_machine.Param(); }

CVornDeviceInterface* PrintRoad::Device() const { return m_machine.Device(); }

void PrintRoad::RunOnUi(const std::function<void()>& action) const {
    if (m_uiRunner)
        m_uiRunner(action);
    else
        action();
}

void PrintRoad::Notice(const std::string& text) const {
    if (m_notice)
        m_notice(text);
    else
        WriteTestLog("command.log", text, true);
}

void PrintRoad::StatusText(const std::string& text) const {
    if (m_statusText)
        m_statusText(text);
    else
        WriteTestLog("command.log", text, true);
}

PrintStart::Answer PrintRoad::StartWhenFree(const PrintRequest& request,
                                            const std::function<bool()>& stop) {
    for (;;) {
        if (stop() || m_bStopping) return PrintStart::Answer::Busy;
        PrintStart::Answer answer = PrintStart::Answer::Busy;
        // The answer is written through a reference to this stack frame, so the runner must not
        // return before the action ran.
        RunOnUi([&] { answer = m_start.RequestPrintStart(request); });
        if (answer != PrintStart::Answer::Busy) return answer;
        platform::Clock::Sleep(kBusyRetryMs);
    }
}

void PrintRoad::SetFrameCommandSender(FrameCommandSender sender) {
    auto next = sender ? std::make_shared<const FrameCommandSender>(std::move(sender)) : nullptr;
    std::lock_guard lock(m_sendCommandMutex);
    m_sendCommand = std::move(next);
}

int PrintRoad::SendFrameCommand(int code, intptr_t arg) const {
    std::shared_ptr<const FrameCommandSender> sender;
    {
        std::lock_guard lock(m_sendCommandMutex);
        // The copy keeps the sender alive after the lock is released, so a slow command does not
        // hold up SetFrameCommandSender.
        sender = m_sendCommand;
    }
    return sender ? (*sender)(code, arg) : -1;
}

void PrintRoad::Stop() {
    // Set before the pieces stop, so that a StartWhenFree loop gives up instead of asking again.
    m_bStopping = true;
    m_hotFolder.Stop();
    m_repeat.Stop();
    m_threads.Join();
}
