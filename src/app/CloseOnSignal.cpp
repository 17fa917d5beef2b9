#include "app/CloseOnSignal.h"

#include "platform/EndRequest.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace vellicor {

namespace {

int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: note the end, so that start-up steps still to come see
// it, and wake the event loop.
void onSignal(int) {
    requestEnd();
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void cancelLater(QDialog* dialog) {
    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
}

class SignalCloser;
SignalCloser* closer = nullptr;

// Lives as long as the application object; cancels what would wait for the user.
class SignalCloser : public QObject {
public:
    explicit SignalCloser(QObject* parent) : QObject(parent) {
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { signalCame(); });
    }
    ~SignalCloser() override { closer = nullptr; }

    void setWindow(QWidget* window) {
        window_ = window;
        if (endRequested())
            closeWindowLater();
    }

protected:
    // A dialog that opens while the program ends is cancelled at once.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(watched))
                cancelLater(dialog);
        return QObject::eventFilter(watched, event);
    }

private:
    void signalCame() {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
        if (closing_)
            return;
        closing_ = true;
        qApp->installEventFilter(this);
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                cancelLater(dialog);
        closeWindowLater();
    }

    // After the cancelled dialogs' own loops have ended; the quit also ends a program whose
    // window hides in the tray.
    void closeWindowLater() {
        if (!window_)
            return;
        QTimer::singleShot(0, window_, [window = window_] {
            if (window)
                window->close();
            QCoreApplication::quit();
        });
    }

    QPointer<QWidget> window_;
    bool closing_ = false;
};

} // namespace

void catchTerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

void listenForTerminationSignals() {
    if (signalPipe[0] >= 0 && !closer)
        closer = new SignalCloser(qApp);
}

void closeOnTerminationSignals(QWidget* window) {
    listenForTerminationSignals();
    if (closer)
        closer->setWindow(window);
}

bool endingOnSignal() {
    return endRequested();
}

} // namespace vellicor
