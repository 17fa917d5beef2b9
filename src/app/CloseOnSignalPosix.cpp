#include "app/CloseOnSignalNative.h"

#include "platform/EndRequest.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

// SIGTERM and SIGINT, through a socket pair the event loop watches.
namespace vellicor::native {

namespace {

int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: note the end, so that start-up steps still to come see
// it, and wake the event loop.
void onSignal(int) {
    requestEnd();
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

bool catchTerminationRequests() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    return true;
}

void notifyTerminationRequests(QObject* parent, std::function<void()> came) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [came = std::move(came)] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
        came();
    });
}

void terminationHandled() {}

} // namespace vellicor::native
