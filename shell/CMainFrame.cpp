#include "shell/CMainFrame.h"

#include <QEvent>
#include <cstdio>

#include "config/CGlobalParam.h"
#include "device/DeviceGlobals.h"
#include "platform/qt/UiThreadDispatcher.h"

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
    // Leave the registry first: nobody may reach a window being torn down.
    m_pRegistryEntry.reset();
    // The frame is the store's last user.
    if (m_pParam) CGlobalParam::DestroyInstance();
}

int CMainFrame::OnCreate() {
    m_pParam = CGlobalParam::GetInstance();
    if (!m_pParam) return -1;

    m_pRegistryEntry = std::make_unique<platform::WindowRegistryEntry>(
        windowTitle().toStdString(), platform::qt::UiThreadDispatcher());
    if (m_pRegistryEntry->IsOpen()) {
        m_pRegistryEntry->SetProp(g_strInstanceProp, 1);
        m_pRegistryEntry->SetHandler(
            [this](const platform::WindowMessage& message) { return OnWindowMessage(message); });
        connect(this, &QWidget::windowTitleChanged, this,
                [this](const QString& title) { m_pRegistryEntry->SetTitle(title.toStdString()); });
        ReportShowState();
    } else {
        // Not fatal: the program works, only a second start and the driver
        // plug-in cannot find it.
        std::fprintf(stderr, "Stelmar: the window registry folder %s cannot be used\n",
                     platform::WindowRegistryFolder().c_str());
        m_pRegistryEntry.reset();
    }
    return 0;
}

void CMainFrame::SetMessageHandler(std::string_view registeredName, MessageHandler handler) {
    m_messageHandlers[platform::RegisterWindowMessage(registeredName)] = std::move(handler);
}

int64_t CMainFrame::OnWindowMessage(const platform::WindowMessage& message) {
    switch (message.msg) {
        case platform::kMsgShowWindow:
            return OnShowWindowRequest(static_cast<platform::ShowState>(message.wParam));
        case platform::kMsgClose:
            close();
            return 0;
        default:
            break;
    }
    auto it = m_messageHandlers.find(message.msg);
    return it == m_messageHandlers.end() ? 0 : it->second(message);
}

int64_t CMainFrame::OnShowWindowRequest(platform::ShowState state) {
    switch (state) {
        case platform::ShowState::Hidden:
            hide();
            return 1;
        case platform::ShowState::Minimized:
            showMinimized();
            return 1;
        case platform::ShowState::Normal:
            showNormal();
            break;
        case platform::ShowState::Maximized:
            showMaximized();
            break;
        default:
            return 0;
    }
    raise();
    activateWindow();
    return 1;
}

void CMainFrame::ReportShowState() {
    if (!m_pRegistryEntry) return;
    platform::ShowState state = platform::ShowState::Hidden;
    if (isVisible()) {
        if (isMinimized())
            state = platform::ShowState::Minimized;
        else if (isMaximized())
            state = platform::ShowState::Maximized;
        else
            state = platform::ShowState::Normal;
    }
    m_pRegistryEntry->SetShowState(state);
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) ReportShowState();
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    ReportShowState();
}

void CMainFrame::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    ReportShowState();
}
