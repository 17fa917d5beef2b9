/*
 * Converts file names as UTF-16 on both sides, with no code page in between.
 */
#include "ui/QtPaths.h"

namespace vellicor {

std::filesystem::path pathFromQt(const QString& name) {
    return std::filesystem::path(name.toStdU16String());
}

QString qtFromPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

} // namespace vellicor
