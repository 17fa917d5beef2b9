#pragma once

#include <QString>

#include <filesystem>

namespace vellicor {

// File names between Qt and the file system, whole: on Linux the file system's bytes (QFile's
// encoding, which keeps names that are not UTF-8), on Windows its UTF-16 names (never the ANSI
// code page, which cannot hold every Chinese name).
std::filesystem::path pathFromQt(const QString& name);
QString qtFromPath(const std::filesystem::path& path);

} // namespace vellicor
