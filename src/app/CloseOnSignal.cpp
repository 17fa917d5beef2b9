#include "app/CloseOnSignal.h"

#include "app/CloseOnSignalNative.h"
#include "platform/EndRequest.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vellicor {

namespace {

bool caught = false;

void cancelLater(QDialog* dialog) {
    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
}

class SignalCloser;
SignalCloser* closer = nullptr;

// Lives as long as the application object; cancels what would wait for the user.
class SignalCloser : public QObject {
public:
    explicit SignalCloser(QObject* parent) : QObject(parent) {
        native::notifyTerminationRequests(this, [this] { signalCame(); });
    }
    ~SignalCloser() override {
        closer = nullptr;
        native::terminationHandled();
    }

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
    caught = native::catchTerminationRequests();
}

void listenForTerminationSignals() {
    if (caught && !closer)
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
