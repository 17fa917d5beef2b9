/*
 * Tests the server intro file: its bytes must be the built-in UTF-8 text converted to GBK with
 * CRLF line ends, installing writes it only where no file exists yet, and its path sits under
 * XDG_DATA_HOME. Reading it back splits lines on any line ending, and a missing, oversized or
 * directory path must throw an error whose message names that path. Each test sets up its own
 * temporary directory or environment, so the tests do not depend on one another or on their order.
 */
#include "data/ServerIntroFile.h"

#include "Environment.h"
#include "TempDir.h"
#include "data/ServerIntroText.h"
#include "platform/text/Gbk.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(ServerIntroFileTest, FileIsTheBuiltInTextAsGbkWithCrLfLines) {
    const std::string bytes = serverIntroFileBytes();
    std::string utf8 = gbkToUtf8(bytes);
    // A replacement character in the decoded text would mean some byte had no GBK mapping.
    EXPECT_EQ(utf8.find("\uFFFD"), std::string::npos);
    // Every LF must follow a CR; the i > 0 check keeps a leading LF from reading before the
    // buffer.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        }
    }
    // CRs are dropped so the text can be compared with the built-in text, which has LF-only line
    // ends.
    std::erase(utf8, '\r');
    EXPECT_EQ(utf8, serverIntroUtf8());
    // A known phrase must appear in its GBK form, which a file left in UTF-8 would not contain.
    EXPECT_NE(bytes.find(utf8ToGbk("服务器类型")), std::string::npos);
}

TEST(ServerIntroFileTest, TextExplainsEveryServerTypeAndD2gs) {
    const std::string_view text = serverIntroUtf8();
    for (const char* label : {"未知", "PvPGN", "WarForge", "BnetD/BnetW", "FSGS", "D2GS", "+D2GS"})
        EXPECT_NE(text.find(label), std::string_view::npos) << label;
}

TEST(ServerIntroFileTest, WrittenOnlyWhenMissing) {
    TempDir dir;
    // The vellicor folder does not exist yet, so the first install has to create it.
    const auto file = dir / "vellicor" / "ServerIntro";
    EXPECT_TRUE(installServerIntro(file));
    EXPECT_EQ(readFile(file), serverIntroFileBytes());

    // After the user has edited the file, a second install returns false and leaves those bytes
    // alone.
    writeFile(file, "the user's own words");
    EXPECT_FALSE(installServerIntro(file));
    EXPECT_EQ(readFile(file), "the user's own words");
}

TEST(ServerIntroFileTest, LivesInTheProgramsDataFolder) {
    test::Environment env;
    env.set("XDG_DATA_HOME", "/data");
    EXPECT_EQ(serverIntroFilePath(), std::filesystem::path("/data/vellicor/ServerIntro"));
}

TEST(ServerIntroFileTest, LinesEndAtCrLfLfOrCr) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // An empty text gives no lines, and a trailing line end adds no empty line. LF followed by CR
    // counts as two line ends, unlike CRLF. The GBK case shows that lines are split on raw bytes
    // without decoding them.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"one\rtwo\r", {"one", "two"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\xb7\xfe\xce\xf1\r\n", {"\xb7\xfe\xce\xf1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitTextLines(c.text), c.lines) << ::testing::PrintToString(c.text);
}

TEST(ServerIntroFileTest, InstalledFileReadsBackAsTheTextsLines) {
    TempDir dir;
    const auto file = dir / "ServerIntro";
    installServerIntro(file);
    std::string joined;
    for (const std::string& line : readServerIntroLines(file))
        joined += gbkToUtf8(line) + "\n";
    EXPECT_EQ(joined, serverIntroUtf8());
}

TEST(ServerIntroFileTest, UnreadableOrHugeFileIsAnErrorNamingIt) {
    TempDir dir;
    const auto missing = dir / "ServerIntro";
    const auto huge = dir / "huge";
    // A 2 MiB file, which the reader must refuse as too large rather than load.
    writeFile(huge, std::string(2 * 1024 * 1024, 'x'));
    std::filesystem::create_directories(dir / "folder");
    for (const auto& file : {missing, huge, dir / "folder"}) {
        try {
            readServerIntroLines(file);
            // Reaching this line means no exception was thrown.
            ADD_FAILURE() << file << " was read";
        } catch (const std::runtime_error& error) {
            // The message must contain the path, so the user can tell which file failed.
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace vellicor
