#pragma once

// The program's main window and, as it grows, its operation centre. For now
// it owns its place in the window registry, where it carries the property
// "ST Printer" = 1 that marks the running program: a second start finds it
// there and asks it to come to the front, and the printer-driver plug-in
// finds it by its title.

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/WindowRegistry.h"
#include "platform/WindowRegistryEntry.h"

class CGlobalParam;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    using MessageHandler = std::function<int64_t(const platform::WindowMessage&)>;

    CMainFrame();
    ~CMainFrame() override;

    // Creates what the window needs once it exists; 0, or -1 when the
    // program cannot go on.
    int OnCreate();

    // Binds a registered message ("VORNMESSAGE", ...) to its handler; the
    // handler runs on the UI thread and its result goes back to the sender.
    void SetMessageHandler(std::string_view registeredName, MessageHandler handler);

    // What other processes see of this window; null when the registry could
    // not be opened (the program then runs without single-instance check).
    const platform::WindowRegistryEntry* RegistryEntry() const { return m_pRegistryEntry.get(); }

    CGlobalParam* m_pParam = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int64_t OnWindowMessage(const platform::WindowMessage& message);
    int64_t OnShowWindowRequest(platform::ShowState state);
    void ReportShowState();

    std::unique_ptr<platform::WindowRegistryEntry> m_pRegistryEntry;
    std::map<uint32_t, MessageHandler> m_messageHandlers;
};
