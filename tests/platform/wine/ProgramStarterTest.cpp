#include "platform/launch/ProgramStarter.h"

#include "FakePrefix.h"
#include "RunProgram.h"
#include "TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vellicor {
namespace {

using ::testing::HasSubstr;

// A stand-in for wine or the opener: records its folder, WINEPREFIX, the batch file's name as
// cmd gets it and each argument on a line of its own, then renames the record into place so it
// appears whole.
std::filesystem::path makeRecorder(const std::filesystem::path& script,
                                   const std::filesystem::path& record) {
    test::writeFile(script, "#!/bin/sh\n"
                            "{ pwd; printf '%s\\n' \"$WINEPREFIX\" \"$VELLICOR_BATCH_FILE\"; "
                            "printf '%s\\n' \"$@\"; } > '" +
                                record.string() +
                                ".tmp'\n"
                                "mv '" +
                                record.string() + ".tmp' '" + record.string() + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        result.push_back(text.substr(start, end - start));
    return result;
}

class ProgramStarterTest : public ::testing::Test {
protected:
    // A folder and a name that a shell would split, unquote and run in parts.
    std::filesystem::path gameFile(const std::string& name) {
        return test::makeFile(dir / "My Games; it's \"here\"" / name);
    }
    std::vector<std::string> recorded() {
        EXPECT_TRUE(test::waitForFile(record, 20)) << "the stand-in did not run";
        return lines(test::readFile(record));
    }

    test::TempDir dir;
    std::filesystem::path prefix = dir / "prefix";
    std::filesystem::path record = dir / "record";
};

// Names that cmd.exe reads as its own (& ; ( ) % ^) reach Wine as they are: a program goes to
// Wine's loader by its path, a batch file to cmd by its quoted name from its own folder, and a
// shortcut, which only the shell of the prefix opens, to "start".
TEST_F(ProgramStarterTest, WindowsProgramsStartThroughWineInTheirFolder) {
    const auto wine = makeRecorder(dir / "fake-wine", record);
    const std::string special = " & (1); 100% ^";
    const struct {
        std::string name;
        std::string batchFile;         // as cmd gets it
        std::vector<std::string> args; // after the file's folder and the prefix; "" is the file
    } cases[] = {
        {"war3" + special + ".EXE", "", {""}},
        {"old.com", "", {""}},
        {"run" + special + ".bat",
         "\"run" + special + ".bat\"",
         {"cmd", "/c", "%VELLICOR_BATCH_FILE%"}},
        {"Game" + special + ".lnk", "", {"start", "/unix", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(record);
        const auto file = gameFile(c.name);
        const StartResult result = ProgramStarter(prefix, wine.string(), "no-opener").start(file);
        ASSERT_TRUE(result.started) << result.message;
        std::vector<std::string> expected{file.parent_path().string(), prefix.string(),
                                          c.batchFile};
        for (const std::string& arg : c.args)
            expected.push_back(arg.empty() ? file.string() : arg);
        EXPECT_EQ(recorded(), expected);
    }
}

// cmd reads the text between two % of a batch file's name as a variable, whatever the quotes;
// such a file is not started under another name but refused with the reason.
TEST_F(ProgramStarterTest, ABatchFileNamedWithTwoPercentSignsIsRefusedWithTheReason) {
    const auto wine = makeRecorder(dir / "fake-wine", record);
    const auto file = gameFile("run %PATH%.bat");
    const StartResult result = ProgramStarter(prefix, wine.string(), "no-opener").start(file);
    EXPECT_FALSE(result.started);
    EXPECT_THAT(result.message, HasSubstr("%"));
    EXPECT_THAT(result.message, HasSubstr(file.string()));
    EXPECT_FALSE(test::waitForFile(record, 1));
}

TEST_F(ProgramStarterTest, OtherFilesGoToTheOpenerAsOneArgument) {
    const auto opener = makeRecorder(dir / "fake-opener", record);
    const auto file = gameFile("read me; rm -rf x $(true) `y`.txt");
    const StartResult result = ProgramStarter(prefix, "no-wine", opener.string()).start(file);
    ASSERT_TRUE(result.started) << result.message;
    EXPECT_EQ(recorded(), (std::vector<std::string>{file.parent_path().string(), prefix.string(),
                                                    "", file.string()}));
}

TEST_F(ProgramStarterTest, ARelativePathStartsAsTheFileItNames) {
    const auto opener = makeRecorder(dir / "fake-opener", record);
    const auto file = test::makeFile(dir / "notes.txt");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const StartResult result =
        ProgramStarter(prefix, "no-wine", opener.string()).start("notes.txt");
    std::filesystem::current_path(previous);
    ASSERT_TRUE(result.started) << result.message;
    EXPECT_EQ(recorded().back(), file.string());
}

TEST_F(ProgramStarterTest, AMissingProgramIsReportedNotIgnored) {
    const auto exe = gameFile("war3.exe");
    const auto text = gameFile("readme.txt");
    const StartResult noWine =
        ProgramStarter(prefix, "vellicor-no-such-wine", "vellicor-no-such-opener").start(exe);
    EXPECT_FALSE(noWine.started);
    EXPECT_THAT(noWine.message, HasSubstr("Wine"));
    EXPECT_THAT(noWine.message, HasSubstr("vellicor-no-such-wine"));
    EXPECT_THAT(noWine.message, HasSubstr(exe.string()));

    const StartResult noOpener =
        ProgramStarter(prefix, "vellicor-no-such-wine", "vellicor-no-such-opener").start(text);
    EXPECT_FALSE(noOpener.started);
    EXPECT_THAT(noOpener.message, HasSubstr("vellicor-no-such-opener"));
    EXPECT_THAT(noOpener.message, HasSubstr(text.string()));

    const StartResult byPath =
        ProgramStarter(prefix, (dir / "no" / "wine").string(), "x").start(exe);
    EXPECT_FALSE(byPath.started);
    EXPECT_THAT(byPath.message, HasSubstr("Wine"));
}

TEST_F(ProgramStarterTest, AProgramThatCannotRunIsReported) {
    const auto wine = dir / "broken-wine";
    test::writeFile(wine, "#!/vellicor/no/such/interpreter\n");
    std::filesystem::permissions(wine, std::filesystem::perms::owner_all);
    const auto exe = gameFile("war3.exe");
    const StartResult result = ProgramStarter(prefix, wine.string(), "x").start(exe);
    EXPECT_FALSE(result.started);
    EXPECT_THAT(result.message, HasSubstr(exe.string()));
    EXPECT_THAT(result.message, HasSubstr("文件或文件夹不存在"));
}

TEST_F(ProgramStarterTest, NothingStartsForAMissingFileOrAFolder) {
    const auto wine = makeRecorder(dir / "fake-wine", record);
    for (const auto& path : {dir / "gone.exe", dir.path()}) {
        const StartResult result = ProgramStarter(prefix, wine.string(), wine.string()).start(path);
        EXPECT_FALSE(result.started);
        EXPECT_THAT(result.message, HasSubstr(path.string()));
    }
    EXPECT_FALSE(test::waitForFile(record, 1));
}

TEST(ProgramStarterKindTest, WindowsProgramsByTheirExtensionInAnyCase) {
    const struct {
        const char* name;
        bool windows;
    } cases[] = {{"war3.exe", true},   {"WAR3.EXE", true},      {"a.Com", true},
                 {"start.bat", true},  {"Game.LNK", true},      {"readme.txt", false},
                 {"setup.msi", false}, {"war3.exe.txt", false}, {"exe", false},
                 {"a.cmd", false},     {"dir.exe/x", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ProgramStarter::isWindowsProgram(c.name), c.windows) << c.name;
}

} // namespace
} // namespace vellicor
