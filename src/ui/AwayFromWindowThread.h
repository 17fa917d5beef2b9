#pragma once

#include <QEventLoop>
#include <QMetaObject>

#include <future>
#include <utility>

namespace vellicor {

// Runs work on a thread of its own and returns what it returns (or throws what it throws), so a
// slow file does not freeze the window: meanwhile the window paints, and a signal can still end
// the program; the user's input waits until the work has ended. Whatever stops the waiting (the
// program ending), the work ends before this returns.
template <typename Work> auto awayFromWindowThread(Work&& work) {
    QEventLoop waiting;
    auto result = std::async(std::launch::async, [&waiting, &work] {
        struct QuitWaiting {
            QEventLoop& loop;
            ~QuitWaiting() {
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            }
        } quit{waiting};
        return std::forward<Work>(work)();
    });
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    return result.get();
}

} // namespace vellicor
