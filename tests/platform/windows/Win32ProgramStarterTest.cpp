#include "platform/launch/ProgramStarter.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace vellicor {
namespace {

class Win32ProgramStarterTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  pathFromUtf8("vellicor 游戏 " + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path folder_;
};

// A batch file in a folder whose name has a blank and Chinese characters runs, in its own
// folder: the name reaches the shell whole.
TEST_F(Win32ProgramStarterTest, ABatchFileRunsInItsOwnFolder) {
    const auto batch = folder_ / pathFromUtf8("开始 game.bat");
    std::ofstream(batch) << "@echo started> marker.txt\r\n";
    const StartResult result = ProgramStarter({}).start(batch);
    ASSERT_TRUE(result.started) << result.message;
    const auto marker = folder_ / "marker.txt";
    // The batch file runs in a process of its own; wait for its mark, with a generous bound.
    for (int i = 0; i < 600 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST_F(Win32ProgramStarterTest, AMissingFileIsToldNotStarted) {
    const StartResult result = ProgramStarter({}).start(folder_ / "war3.exe");
    EXPECT_FALSE(result.started);
    EXPECT_NE(result.message.find("war3.exe"), std::string::npos) << result.message;
}

} // namespace
} // namespace vellicor
