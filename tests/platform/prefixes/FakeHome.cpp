/*
 * Builds fake Wine prefixes for tests: registry text with a Wine-style head followed by given key
 * blocks, files written after their folders are made, and prefix folders with drive_c/windows plus
 * an optional user.reg and system.reg.
 */
#include "FakeHome.h"

#include <fstream>
#include <stdexcept>

namespace vellicor::test {

namespace {

// The #arch line is left out when arch is empty, so tests can build a head that names no
// architecture.
std::string hiveText(std::string_view relativeTo, std::string_view arch, std::string_view blocks) {
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to ";
    text.append(relativeTo).append("\n\n");
    if (!arch.empty())
        text.append("#arch=").append(arch).append("\n");
    text.append("\n").append(blocks);
    return text;
}

} // namespace

std::string userRegText(std::string_view arch, std::string_view blocks) {
    // Each backslash in the key path is written doubled, as it appears escaped in the file.
    return hiveText("REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000", arch, blocks);
}

std::string systemRegText(std::string_view arch, std::string_view blocks) {
    return hiveText("REGISTRY\\\\Machine", arch, blocks);
}

void putFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Checked after the write, so a failed open or write throws instead of leaving a missing or
    // short file unnoticed.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

void makePrefix(const std::filesystem::path& dir, std::optional<std::string_view> userReg,
                std::optional<std::string_view> systemReg) {
    // drive_c/windows is made even when neither registry file is given.
    std::filesystem::create_directories(dir / "drive_c/windows");
    if (userReg)
        putFile(dir / "user.reg", *userReg);
    if (systemReg)
        putFile(dir / "system.reg", *systemReg);
}

} // namespace vellicor::test
