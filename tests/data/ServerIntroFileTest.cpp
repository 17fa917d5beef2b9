#include "data/ServerIntroFile.h"

#include "Environment.h"
#include "TempDir.h"
#include "data/ServerIntroText.h"
#include "platform/registry/Gbk.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(ServerIntroFileTest, FileIsTheBuiltInTextAsGbkWithCrLfLines) {
    const std::string bytes = serverIntroFileBytes();
    std::string utf8 = gbkToUtf8(bytes);
    EXPECT_EQ(utf8.find("\uFFFD"), std::string::npos);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        }
    }
    std::erase(utf8, '\r');
    EXPECT_EQ(utf8, serverIntroUtf8());
    EXPECT_NE(bytes.find(utf8ToGbk("服务器类型")), std::string::npos);
}

TEST(ServerIntroFileTest, TextExplainsEveryServerTypeAndD2gs) {
    const std::string_view text = serverIntroUtf8();
    for (const char* label : {"未知", "PvPGN", "WarForge", "BnetD/BnetW", "FSGS", "D2GS", "+D2GS"})
        EXPECT_NE(text.find(label), std::string_view::npos) << label;
}

TEST(ServerIntroFileTest, WrittenOnlyWhenMissing) {
    TempDir dir;
    const auto file = dir / "vellicor" / "ServerIntro";
    EXPECT_TRUE(installServerIntro(file));
    EXPECT_EQ(readFile(file), serverIntroFileBytes());

    writeFile(file, "the user's own words");
    EXPECT_FALSE(installServerIntro(file));
    EXPECT_EQ(readFile(file), "the user's own words");
}

TEST(ServerIntroFileTest, LivesInTheProgramsDataFolder) {
    test::Environment env;
    env.set("XDG_DATA_HOME", "/data");
    EXPECT_EQ(serverIntroFilePath(), std::filesystem::path("/data/vellicor/ServerIntro"));
}

} // namespace
} // namespace vellicor
