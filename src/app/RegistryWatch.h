#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace vellicor {

class Registry;

// Tells when another program may have changed the stored lists: on Linux the Wine prefix's
// files (a change shows as a file written or replaced), on Windows the registry's own change
// notification on HKEY_CURRENT_USER\Software. It may also tell of changes that are not to the
// lists, and of the program's own writes; the caller compares.
class RegistryWatch : public QObject {
public:
    RegistryWatch(QObject* parent, std::function<void()> changed);
    ~RegistryWatch() override;

    // Watches the registry registry edits now, in place of any before.
    void watch(const Registry& registry);
    // Once a change was told and before the lists are read again: goes on watching (a file
    // replaced is a new file; a notification is told once).
    void keepWatching();

private:
    struct Native;
    std::unique_ptr<Native> native_;
    std::function<void()> changed_;
};

} // namespace vellicor
