/*
 * Tests two functions. `readVdf` turns Steam's key-value text into a tree of `VdfNode`: each node
 * is a block or a value, and `find` matches keys without regard to case. `steamLibraryFolders`
 * takes the library paths out of a `libraryfolders.vdf` text. It reads both the newer form, a
 * block per library with a `path` entry, and the older form, numbered keys holding the path
 * directly. It expands `~` against the given home folder.
 */
#include "platform/prefixes/VdfReader.h"
#include "platform/prefixes/SteamPrefixes.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

using Paths = std::vector<std::filesystem::path>;

// Covers a `//` comment line, escaped quotes inside quoted text, an unquoted token ending at
// whitespace, a bracketed condition that neither joins the value nor stops the parse, and a block
// on one line.
TEST(VdfReaderTest, ReadsNestedBlocksEscapesAndComments) {
    const auto root = readVdf("// written by Steam\n"
                              "\"AppState\"\n{\n"
                              "\t\"appid\"\t\t\"2200\"\n"
                              "\t\"name\"\t\t\"Quake \\\"III\\\" Arena\"\n"
                              "\tinstalldir\tC:\\\\Games [$WIN32]\n"
                              "\t\"UserConfig\" { \"language\" \"schinese\" }\n"
                              "}\n");
    ASSERT_TRUE(root);
    const VdfNode* state = root->find("appstate");
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->isBlock);
    EXPECT_EQ(state->find("APPID")->value, "2200");
    EXPECT_EQ(state->find("name")->value, "Quake \"III\" Arena");
    EXPECT_EQ(state->find("installdir")->value, "C:\\\\Games") << "bare texts keep backslashes";
    EXPECT_EQ(state->find("UserConfig")->find("language")->value, "schinese");
    EXPECT_EQ(state->find("missing"), nullptr);
}

// The texts are an unclosed block, a stray close, a key without a value, an unterminated quote, a
// block without a key, and a key left without a value inside a block. Each makes the whole result
// empty, not partial.
TEST(VdfReaderTest, MalformedTextGivesNothing) {
    for (const char* text :
         {"\"a\" {", "\"a\" }", "\"a\"", "\"a\" \"unterminated", "{ }", "\"a\" { \"b\" }"})
        EXPECT_FALSE(readVdf(text)) << text;
    std::string deep;
    for (int i = 0; i < 1000; ++i)
        deep += "a {";
    EXPECT_FALSE(readVdf(deep)) << "nesting is bounded";
}

// Order follows the file. Entries such as `apps` and `label` are ignored. In the old form the two
// statistics entries give no path. Relative paths, blocks without a path and a path given as a
// block are dropped. A text whose root is not the library list, or that does not parse, gives an
// empty list.
TEST(VdfReaderTest, SteamLibraryFoldersInBothForms) {
    const std::filesystem::path home = "/home/player";
    const struct {
        const char* what;
        const char* text;
        Paths expected;
    } cases[] = {
        {"blocks with a path each",
         "\"libraryfolders\"\n{\n"
         "\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/player/.local/share/Steam\"\n"
         "\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"1\"\n\t\t}\n\t}\n"
         "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/games/SteamLibrary\"\n\t\t\"label\"\t\t\"\"\n\t}\n"
         "}\n",
         {"/home/player/.local/share/Steam", "/mnt/games/SteamLibrary"}},
        {"the old form",
         "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n"
         "\t\"ContentStatsID\"\t\t\"-123\"\n\t\"1\"\t\t\"/mnt/games/SteamLibrary\"\n"
         "\t\"2\"\t\t\"~/More Games\"\n}\n",
         {"/mnt/games/SteamLibrary", "/home/player/More Games"}},
        {"relative paths and blocks without one",
         "\"libraryfolders\" { \"0\" { \"label\" \"x\" } \"1\" \"games\" \"2\" { \"path\" { } } }",
         {}},
        {"no library list", "\"other\" { \"0\" \"/x\" }", {}},
        {"not a VDF text", "libraryfolders {", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(steamLibraryFolders(c.text, home), c.expected) << c.what;
}

} // namespace
} // namespace vellicor
