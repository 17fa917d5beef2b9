#include "app/MainWindow.h"

#include "app/PrefixTexts.h"
#include "platform/registry/Registry.h"

// The registry edited on Linux: the Wine prefix's, named in the title.
namespace vellicor {

std::unique_ptr<Registry> MainWindow::openRegistry() const {
    return std::make_unique<Registry>(environment_.registryPrefix);
}

QString MainWindow::editedRegistryText() const {
    return QStringLiteral(" - ") + prefixShortPathText(registry_->prefixDir());
}

} // namespace vellicor
