/*
 * Converts file names through QFile's name encoding and the path's native byte string.
 */
#include "ui/QtPaths.h"

#include <QFile>

namespace vellicor {

std::filesystem::path pathFromQt(const QString& name) {
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

QString qtFromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

} // namespace vellicor
