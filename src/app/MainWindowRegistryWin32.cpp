#include "app/MainWindow.h"

#include "platform/files/DataLocations.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Win32RegistryStore.h"

// The registry edited on Windows: the system's own, as the command line edits it, with the
// lock of their read-change-write sequences beside Gateway.list.
namespace vellicor {

std::unique_ptr<Registry> MainWindow::openRegistry() const {
    return std::make_unique<Registry>(std::make_unique<Win32RegistryStore>(programDataDir()));
}

QString MainWindow::editedRegistryText() const {
    return {};
}

} // namespace vellicor
