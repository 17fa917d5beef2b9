#include "app/CloseOnSignalNative.h"

#include "platform/EndRequest.h"

#include <QWinEventNotifier>

#include <windows.h>

// A console's Ctrl+C, Ctrl+Break and close, when the program was started from one. The system
// ends the process when the handler of a close returns, so that handler waits (within the
// system's own limit of a few seconds) until the settings are written.
namespace vellicor::native {

namespace {

constexpr DWORD kCloseWaitMs = 4500;

HANDLE requestEvent = nullptr;
HANDLE handledEvent = nullptr;

BOOL WINAPI onConsoleEvent(DWORD type) {
    switch (type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        requestEnd();
        SetEvent(requestEvent);
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        requestEnd();
        SetEvent(requestEvent);
        WaitForSingleObject(handledEvent, kCloseWaitMs);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

bool catchTerminationRequests() {
    requestEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    handledEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return requestEvent && handledEvent && SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void notifyTerminationRequests(QObject* parent, std::function<void()> came) {
    auto* notifier = new QWinEventNotifier(requestEvent, parent);
    QObject::connect(notifier, &QWinEventNotifier::activated, parent,
                     [came = std::move(came)] { came(); });
}

void terminationHandled() {
    SetEvent(handledEvent);
}

} // namespace vellicor::native
