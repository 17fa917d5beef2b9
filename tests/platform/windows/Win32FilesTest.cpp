/*
 * Windows tests for the file helpers: atomic writes under non-ASCII names, a failed atomic write
 * that leaves no file, renaming that picks a free name instead of replacing, and where the
 * program's data folder lies. Each test gets its own folder under the temporary folder. entries()
 * counts what is in it to prove nothing was left behind.
 */
#include "platform/files/AtomicFile.h"
#include "platform/files/DataLocations.h"
#include "platform/files/SafeRename.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace vellicor {
namespace {

class Win32FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep folders apart, and the Chinese characters make every
        // path go through wide names.
        folder_ = std::filesystem::temp_directory_path() /
                  pathFromUtf8("vellicor-文件-" + std::to_string(GetCurrentProcessId()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_),
                                                      std::filesystem::directory_iterator()));
    }

    std::filesystem::path folder_;
};

TEST_F(Win32FilesTest, AtomicWritesCreateAndReplaceUnderWideNames) {
    const auto file = folder_ / pathFromUtf8("网关.list");
    writeFileAtomically(file, "first");
    EXPECT_EQ(read(file), "first");
    // The explicit length keeps the embedded NUL, so all 15 bytes are written.
    writeFileAtomically(file, std::string("second\0with NUL", 15));
    EXPECT_EQ(read(file), std::string("second\0with NUL", 15));
    EXPECT_EQ(entries(), 1u); // no temporary file left behind
}

TEST_F(Win32FilesTest, AFailedWriteNamesTheFileAndLeavesNothing) {
    const auto file = folder_ / "missing folder" / "Gateway.list";
    try {
        writeFileAtomically(file, "x");
        FAIL() << "wrote into a folder that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Gateway.list"), std::string::npos)
            << error.what();
    }
    // The folder is still empty: the failed attempt left no temporary file.
    EXPECT_EQ(entries(), 0u);
}

TEST_F(Win32FilesTest, RenamingNeverReplaces) {
    const auto file = folder_ / "Gateway.list";
    const auto taken = folder_ / "Gateway.list.damaged";
    writeFileAtomically(file, "damaged");
    writeFileAtomically(taken, "older");
    // The .damaged name is taken, so the file gets -2 appended, and the older file keeps its
    // content.
    EXPECT_EQ(renameWithoutReplacing(file, taken), folder_ / "Gateway.list.damaged-2");
    EXPECT_EQ(read(taken), "older");
    EXPECT_EQ(read(folder_ / "Gateway.list.damaged-2"), "damaged");
}

TEST(Win32DataLocationsTest, TheProgramsFilesLiveInAppData) {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    ASSERT_NE(appData, nullptr);
    EXPECT_EQ(programDataDir(), std::filesystem::path(appData) / "Vellicor");
}

} // namespace
} // namespace vellicor
