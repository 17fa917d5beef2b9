/*
 * Builds a throwaway Wine prefix in a temporary folder, with dosdevices links naming its drives,
 * and makes files of a given size for tests.
 */
#include "FakePrefix.h"

#include <fstream>
#include <stdexcept>

namespace vellicor::test {

FakePrefix::FakePrefix() {
    std::filesystem::create_directories(driveC());
    std::filesystem::create_directories(path() / "dosdevices");
    // A relative target resolves from dosdevices, so c: reaches the prefix's own drive_c.
    link("c:", "../drive_c");
    link("z:", "/");
}

void FakePrefix::link(const std::string& name, const std::filesystem::path& target) const {
    std::filesystem::create_symlink(target, path() / "dosdevices" / name);
}

void FakePrefix::unlink(const std::string& name) const {
    std::filesystem::remove(path() / "dosdevices" / name);
}

std::filesystem::path makeFile(const std::filesystem::path& file, std::uintmax_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).close();
    // trunc empties an existing file first; resize_file then extends it to size.
    std::filesystem::resize_file(file, size);
    return file;
}

} // namespace vellicor::test
