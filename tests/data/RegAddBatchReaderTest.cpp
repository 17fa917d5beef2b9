/*
 * Checks readRegAddBatch, which turns the text of a batch file of reg add commands into a
 * RegFileContent: a gateway list per game kind with its default row and source line, the
 * diablo2BnetIp address, and a numbered note for each line it does not take. Each test builds
 * batch text in memory or loads a fixture from the VELLICOR_SERVER_REG_FILES directory, reads it,
 * and compares the lists, flattened by names, and the ignored notes. Notes are compared as exact
 * strings, so the reader's wording is part of what is tested. A file with no reg add line at all
 * must throw RegFileError instead of returning notes.
 */
#include "data/RegAddBatchReader.h"

#include "data/RegFileError.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vellicor {
namespace {

// Quoted key argument in cmd's short root spelling; every built line puts its /v, /t and /d
// options after it.
const std::string kConfigKey = "\"HKCU\\Software\\Battle.net\\Configuration\"";
// The /v option for the value the gkStarCraft list is read from, with a blank on each side so it
// can sit between kConfigKey and the /t option.
const std::string kStarCraft = " /v \"Battle.net Gateways\" ";

// Opened in binary so CRLF line ends reach the reader unchanged; if the file cannot be opened the
// result is an empty string, not an error.
std::string serverFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(VELLICOR_SERVER_REG_FILES) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One address|zone|name string per gateway, so a whole list compares with one EXPECT_EQ and prints
// readably on failure.
std::vector<std::string> names(const RegFileGatewayList& list) {
    std::vector<std::string> result;
    for (const GatewayRecord& gateway : list.gateways)
        result.push_back(gateway.Address.str() + "|" + gateway.TimeZone.str() + "|" +
                         gateway.Name.str());
    return result;
}

// Ends the test program when the work it guards does not end within a generous time: a read
// that takes quadratic time must fail the run, not stall it.
class Watchdog {
public:
    // The thread starts at once and waits up to limit for done_; wait_for with a predicate also
    // catches a notification sent before the wait began. On timeout it calls _Exit, which ends the
    // process without running destructors, since a read stuck in the test's own thread cannot be
    // stopped any other way.
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fputs("the read did not end\n", stderr);
                  std::_Exit(1);
              }
          }) {}
    // done_ is set under the lock before notify_one, so the waiting thread cannot miss it; join
    // then blocks until that thread has returned, so the guarded work is everything before this
    // object goes out of scope.
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    // Declared last so the mutex, condition variable and flag are constructed before the thread's
    // lambda can touch them; members initialize in declaration order.
    std::thread thread_;
};

// The guide's batch file, as `wine cmd /c` runs it (the interop check compares the two).
TEST(RegAddBatchReader, AGuidesBatchFileGivesTheListsRegAddStores) {
    const RegFileContent content = readRegAddBatch(serverFile("reg-add.bat"), "reg-add.bat");
    ASSERT_TRUE(content.gatewayLists[gkDiablo2]);
    EXPECT_EQ(names(*content.gatewayLists[gkDiablo2]),
              std::vector<std::string>{"d2.example.net|-8|Example D2"});
    EXPECT_EQ(content.gatewayLists[gkDiablo2]->defaultRow, 0);
    EXPECT_EQ(content.gatewayLists[gkDiablo2]->line, 4);
    ASSERT_TRUE(content.gatewayLists[gkStarCraft]);
    EXPECT_EQ(
        names(*content.gatewayLists[gkStarCraft]),
        (std::vector<std::string>{"sc.example.net|-8|Caret&Co", "sc2.example.net|-8|Two Words"}));
    ASSERT_TRUE(content.gatewayLists[gkWarCraft3]);
    EXPECT_EQ(names(*content.gatewayLists[gkWarCraft3]),
              std::vector<std::string>{"w3.example.net|-8|100% West"});
    EXPECT_EQ(content.gatewayLists[gkWarCraft3]->defaultRow, 0);
    EXPECT_EQ(content.diablo2BnetIp, "d2.example.net");
    EXPECT_EQ(
        content.ignored,
        (std::vector<std::string>{
            "第 1 行：不是 reg add 命令：echo off",
            "第 3 行：不是 reg add 命令：echo Adding the example.net gateways...",
            "第 9 行：注册表项 [HKCU\\Software\\Microsoft\\Internet Explorer\\Main] 的值 "
            "\"Start Page\"",
            "第 10 行：不是 reg add 命令：echo Done.", "第 11 行：不是 reg add 命令：pause"}));
}

// One line each, after a line that sets StarCraft's list; what becomes of the line.
TEST(RegAddBatchReader, LinesAsCmdAndRegReadThem) {
    // Suffix appended to a read error on a line that names a gateway list value; errors caused by
    // an unknown option or by % carry the command text instead, as the cases below show.
    const std::string notTaken = "，这一行的Gateway列表 \"Diablo II Battle.net Gateways\" 未采用";
    const std::string d2 = "reg add " + kConfigKey + " /v \"Diablo II Battle.net Gateways\" ";
    const struct {
        std::string line;
        std::vector<std::string> d2Gateways; // empty: no list taken
        std::string note;                    // empty: none
    } cases[] = {
        {d2 + "/t REG_MULTI_SZ /d \"1001\\001\\0a\\08\\0A\\0\" /f", {"a|8|A"}, ""},
        {d2 + "/t reg_multi_sz /d 1001\\001\\0a\\08\\0A /f", {"a|8|A"}, ""},
        {d2 + "-t REG_MULTI_SZ -s , -d \"1001,01,a,8,A\" -f", {"a|8|A"}, ""},
        {d2 + "/t REG_BINARY /d 313030310030310061003800410000 /f", {"a|8|A"}, ""},
        {d2 + "/t REG_MULTI_SZ /d \"1001\\001\\0a\\\"b\\08\\0A\" /f", {"a\"b|8|A"}, ""},
        {d2 + "/t REG_MULTI_SZ /d \"1001\\001\\0a\\0\\0A\" /f",
         {},
         "第 2 行：无法读取（REG_MULTI_SZ 数据中有空字符串）" + notTaken},
        {d2 + "/t REG_MULTI_SZ /d \"1001\\001\\0a\" /x",
         {},
         "第 2 行：无法读取（reg add 的参数 /x 无法识别）：" + d2 +
             "/t REG_MULTI_SZ /d \"1001\\001\\0a\" /x"},
        {d2 + "/t REG_MULTI_SZ /d \"%SERVER%\" /f",
         {},
         "第 2 行：无法读取（用到了环境变量或单独的 %，其值无法确定）：" + d2 +
             "/t REG_MULTI_SZ /d \"%SERVER%\" /f"},
        {"reg delete " + kConfigKey + " /f",
         {},
         "第 2 行：不是 reg add 命令：reg delete " + kConfigKey + " /f"},
        {"echo x > out.txt & " + d2 + "/t REG_MULTI_SZ /d 1001\\001\\0a\\08\\0A /f >nul 2>&1",
         {"a|8|A"},
         ""},
        {d2 + "/t REG_DWORD /d 1 /f",
         {},
         "第 2 行：值 \"Diablo II Battle.net Gateways\" 是 DWORD，不是Gateway列表，未采用"},
    };
    for (const auto& c : cases) {
        const std::string file = "reg add " + kConfigKey + kStarCraft +
                                 "/t REG_MULTI_SZ /d 1001\\001\\0s\\08\\0S /f\r\n" + c.line +
                                 "\r\n";
        const RegFileContent content = readRegAddBatch(file, "f.bat");
        ASSERT_TRUE(content.gatewayLists[gkStarCraft]) << c.line;
        // A case with no expected gateways must leave the gkDiablo2 list unset, not set to an
        // empty list.
        EXPECT_EQ(content.gatewayLists[gkDiablo2].has_value(), !c.d2Gateways.empty()) << c.line;
        if (content.gatewayLists[gkDiablo2]) {
            EXPECT_EQ(names(*content.gatewayLists[gkDiablo2]), c.d2Gateways) << c.line;
        }
        EXPECT_EQ(content.ignored,
                  c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note})
            << c.line;
    }
}

// A ^ outside quotes at a line's end joins the next line on; quotes count on across the join.
TEST(RegAddBatchReader, ContinuedLinesAreReadAsOne) {
    const std::string d2 = "reg add " + kConfigKey + " /v \"Diablo II Battle.net Gateways\" ";
    const struct {
        std::string lines;
        std::vector<std::string> d2Gateways;
        std::vector<std::string> notes;
    } cases[] = {
        {d2 + "^\r\n/t REG_MULTI_SZ ^\r\n/d 1001\\001\\0a\\08\\0A /f", {"a|8|A"}, {}},
        {d2 + "/t REG_MULTI_SZ /f /d \"1001\\001\\0a\\08\\0A^\r\necho done",
         {"a|8|A^"},
         {"第 2 行：不是 reg add 命令：echo done"}},
        {d2 + "/t REG_MULTI_SZ /d \"1001\\001\\0a\\08\\0A^\" /f^\r\necho ^\"x\"^",
         {},
         {"第 1 行：无法读取（reg add 的参数 /fecho 无法识别）：" + d2 +
          "/t REG_MULTI_SZ /d \"1001\\001\\0a\\08\\0A^\" /fecho ^\"x\"^"}},
    };
    // A joined command keeps the number of its first line, as the third case's 第 1 行 shows; in the
    // second case the ^ sits inside quotes, so nothing is joined and echo keeps its own 第 2 行.
    for (const auto& c : cases) {
        const RegFileContent content = readRegAddBatch(c.lines, "f.bat");
        EXPECT_EQ(content.gatewayLists[gkDiablo2].has_value(), !c.d2Gateways.empty()) << c.lines;
        if (content.gatewayLists[gkDiablo2]) {
            EXPECT_EQ(names(*content.gatewayLists[gkDiablo2]), c.d2Gateways) << c.lines;
        }
        EXPECT_EQ(content.ignored, c.notes) << c.lines;
    }
}

// Nearly a million continued lines, as many as a file under the import limit (4 MB) holds:
// each is read once, so the read takes milliseconds, not hours.
TEST(RegAddBatchReader, ManyContinuedLinesAreReadInOnePass) {
    // Constructed first, so the 20 seconds cover building the text as well as the read; it stops
    // waiting when the test returns.
    const Watchdog watchdog(std::chrono::seconds(20));
    std::string file = "reg add " + kConfigKey + kStarCraft + "^\r\n";
    // Each " ^\r\n" is 4 bytes, so 975000 of them make about 3.9 MB, just under the limit the test
    // title names.
    for (int i = 0; i < 975000; ++i)
        file += " ^\r\n";
    file += "/t REG_MULTI_SZ /d 1001\\001\\0s\\08\\0S /f\r\n";
    const RegFileContent content = readRegAddBatch(file, "long.bat");
    ASSERT_TRUE(content.gatewayLists[gkStarCraft]);
    EXPECT_EQ(names(*content.gatewayLists[gkStarCraft]), std::vector<std::string>{"s|8|S"});
    EXPECT_EQ(content.gatewayLists[gkStarCraft]->line, 1);
    EXPECT_TRUE(content.ignored.empty());
}

TEST(RegAddBatchReader, ABatchFileWithoutRegAddIsRefused) {
    // The message names the file exactly as it was passed to readRegAddBatch.
    try {
        readRegAddBatch("@echo off\r\nregedit /s server.reg\r\n", "setup.bat");
        ADD_FAILURE() << "no error";
    } catch (const RegFileError& error) {
        EXPECT_EQ(std::string(error.what()), "批处理文件 \"setup.bat\" 中没有 reg add 命令");
    }
}

} // namespace
} // namespace vellicor
