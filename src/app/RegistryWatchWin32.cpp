#include "app/RegistryWatch.h"

#include <QWinEventNotifier>

#include <windows.h>

namespace vellicor {

namespace {

// Every game keeps its list under HKEY_CURRENT_USER\Software; so do many other programs, whose
// changes cost one comparison each.
constexpr wchar_t kWatchedKey[] = L"Software";
constexpr DWORD kWatchedChanges = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;

} // namespace

struct RegistryWatch::Native {
    HKEY key = nullptr;
    HANDLE event = nullptr;
    QWinEventNotifier* notifier = nullptr;

    // A notification is told once; it is asked for again before the lists are read.
    void arm() {
        if (key && event)
            RegNotifyChangeKeyValue(key, TRUE, kWatchedChanges, event, TRUE);
    }

    ~Native() {
        if (key)
            RegCloseKey(key);
        if (event)
            CloseHandle(event);
    }
};

RegistryWatch::RegistryWatch(QObject* parent, std::function<void()> changed)
    : QObject(parent), native_(std::make_unique<Native>()), changed_(std::move(changed)) {}

RegistryWatch::~RegistryWatch() {
    delete native_->notifier;
}

// The registry of Windows is one: watching it again changes nothing.
void RegistryWatch::watch(const Registry&) {
    if (native_->notifier)
        return;
    native_->event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!native_->event || RegOpenKeyExW(HKEY_CURRENT_USER, kWatchedKey, 0, KEY_NOTIFY,
                                         &native_->key) != ERROR_SUCCESS)
        return;
    native_->notifier = new QWinEventNotifier(native_->event);
    connect(native_->notifier, &QWinEventNotifier::activated, this, [this] { changed_(); });
    native_->arm();
}

void RegistryWatch::keepWatching() {
    native_->arm();
}

} // namespace vellicor
