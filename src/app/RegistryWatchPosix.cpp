#include "app/RegistryWatch.h"

#include "platform/registry/Registry.h"
#include "ui/QtPaths.h"

#include <QFileSystemWatcher>

namespace vellicor {

// The folder shows a file replaced by a rename, which is how the registry files are written;
// the file itself shows a change written in place.
struct RegistryWatch::Native {
    QFileSystemWatcher* watcher = nullptr;
    QString userReg;
};

RegistryWatch::RegistryWatch(QObject* parent, std::function<void()> changed)
    : QObject(parent), native_(std::make_unique<Native>()), changed_(std::move(changed)) {
    native_->watcher = new QFileSystemWatcher(this);
    connect(native_->watcher, &QFileSystemWatcher::directoryChanged, this, [this] { changed_(); });
    connect(native_->watcher, &QFileSystemWatcher::fileChanged, this, [this] { changed_(); });
}

RegistryWatch::~RegistryWatch() = default;

void RegistryWatch::watch(const Registry& registry) {
    QFileSystemWatcher& watcher = *native_->watcher;
    if (const QStringList watched = watcher.files() + watcher.directories(); !watched.isEmpty())
        watcher.removePaths(watched);
    native_->userReg = qtFromPath(registry.prefixDir() / "user.reg");
    watcher.addPath(qtFromPath(registry.prefixDir()));
    watcher.addPath(native_->userReg);
}

void RegistryWatch::keepWatching() {
    if (!native_->userReg.isEmpty() && !native_->watcher->files().contains(native_->userReg))
        native_->watcher->addPath(native_->userReg);
}

} // namespace vellicor
