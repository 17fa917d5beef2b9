/*
 * Test helpers for files: a temporary folder with a random name, removed with all it holds when
 * the TempDir goes. There are also binary whole-file reads and writes, and a reader for the
 * registry test data folder.
 */
#include "TempDir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace vellicor::test {

// A name no other test has taken: creating the folder fails where one exists.
TempDir::TempDir() {
    std::random_device random;
    // Up to 100 random names are tried; create_directory reports false for a name that already
    // exists, so the loop moves on to the next.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("vellicor-test-" + std::to_string(random()));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = std::move(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing if removal fails.
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    // Truncating replaces any earlier content; the stream state is checked only after the write,
    // which also catches a failed open.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string testData(const std::string& name) {
    return readFile(std::filesystem::path(VELLICOR_REGISTRY_TEST_DATA) / name);
}

} // namespace vellicor::test
