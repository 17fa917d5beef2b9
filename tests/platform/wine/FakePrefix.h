#pragma once

#include "TempDir.h"

#include <filesystem>
#include <string>

namespace vellicor::test {

// A Wine prefix of our own making: drive_c with dosdevices/c: -> ../drive_c and z: -> /, as
// wineboot links them; more links on demand.
class FakePrefix {
public:
    FakePrefix();

    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path driveC() const { return path() / "drive_c"; }
    // dosdevices/<name> -> target, as given (relative to dosdevices or absolute).
    void link(const std::string& name, const std::filesystem::path& target) const;
    void unlink(const std::string& name) const;

private:
    TempDir dir_;
};

// Makes the folders of file and the file, of that size (sparse), and gives back its path.
std::filesystem::path makeFile(const std::filesystem::path& file, std::uintmax_t size = 0);

} // namespace vellicor::test
