#include "cli/CommandLineParser.h"
#include "cli/ProgramArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellicor {
namespace {

ParsedCommandLine parse(QStringList arguments) {
    return parseCommandLine(QStringList{QStringLiteral("vellicor")} + arguments);
}

TEST(CommandLineParserTest, NegativeTimeZonesAreArgumentsNotOptions) {
    const ParsedCommandLine parsed = parse(
        {QStringLiteral("add"), QStringLiteral("N"), QStringLiteral("-12"), QStringLiteral("a"),
         QStringLiteral("--game"), QStringLiteral("all"), QStringLiteral("--default")});
    ASSERT_EQ(parsed.kind, ParsedCommandLine::Kind::Run) << parsed.error.toStdString();
    EXPECT_EQ(parsed.request.command, CliCommand::Add);
    EXPECT_EQ(parsed.request.arguments,
              (QStringList{QStringLiteral("N"), QStringLiteral("-12"), QStringLiteral("a")}));
    EXPECT_EQ(parsed.request.games, (std::vector<GameKind>{gkWarCraft3, gkDiablo2, gkStarCraft}));
    EXPECT_TRUE(parsed.request.makeDefault);
}

TEST(CommandLineParserTest, GamesAndPrefix) {
    struct Case {
        const char* game;
        std::vector<GameKind> games;
    };
    for (const Case& c :
         {Case{"war3", {gkWarCraft3}}, Case{"d2", {gkDiablo2}}, Case{"sc", {gkStarCraft}}}) {
        const ParsedCommandLine parsed =
            parse({QStringLiteral("list"), QStringLiteral("--game"), QString::fromLatin1(c.game),
                   QStringLiteral("--prefix=/p")});
        ASSERT_EQ(parsed.kind, ParsedCommandLine::Kind::Run) << c.game;
        EXPECT_EQ(parsed.request.games, c.games) << c.game;
        EXPECT_EQ(parsed.request.prefix, std::filesystem::path("/p"));
    }
    EXPECT_EQ(parse({QStringLiteral("list")}).request.games, std::vector<GameKind>{gkWarCraft3});
}

TEST(CommandLineParserTest, BadUsageIsToldInChinese) {
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {{}, "缺少命令"},
        {{QStringLiteral("lsit")}, "未知命令：lsit"},
        {{QStringLiteral("list"), QStringLiteral("--frob")}, "未知选项：frob"},
        {{QStringLiteral("list"), QStringLiteral("--game")}, "选项 --game 缺少值"},
        {{QStringLiteral("remove")}, "用法：vellicor remove 地址"},
        {{QStringLiteral("test"), QStringLiteral("--default")}, "--default"},
        {{QStringLiteral("import"), QStringLiteral("f.reg"), QStringLiteral("--json")}, "--json"},
        {{QStringLiteral("list"), QStringLiteral("--game=diablo")}, "未知游戏：diablo"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = parse(c.arguments);
        EXPECT_EQ(parsed.kind, ParsedCommandLine::Kind::BadUsage) << c.message;
        EXPECT_NE(parsed.error.toStdString().find(c.message), std::string::npos)
            << parsed.error.toStdString();
    }
}

TEST(CommandLineParserTest, HelpAndVersionWinOverTheRest) {
    EXPECT_EQ(parse({QStringLiteral("-h")}).kind, ParsedCommandLine::Kind::Help);
    EXPECT_EQ(parse({QStringLiteral("add"), QStringLiteral("--help")}).kind,
              ParsedCommandLine::Kind::Help);
    EXPECT_EQ(parse({QStringLiteral("--version")}).kind, ParsedCommandLine::Kind::Version);
}

struct Arguments {
    std::vector<std::string> words;
    std::vector<char*> argv;
    explicit Arguments(std::vector<std::string> list) : words(std::move(list)) {
        words.insert(words.begin(), "vellicor");
        for (std::string& word : words)
            argv.push_back(word.data());
    }
    int argc() const { return static_cast<int>(argv.size()); }
};

TEST(ProgramArgumentsTest, TheFirstWordAfterOurOptionsChoosesTheCommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        bool commandLine;
    };
    const Case cases[] = {
        {{}, false},
        {{"list"}, true},
        {{"--prefix", "/p", "list"}, true},
        {{"--prefix=/p", "--game", "d2", "--json", "list"}, true},
        {{"--prefix", "/p"}, false},
        {{"--help"}, true},
        {{"--version"}, true},
        {{"lsit"}, true},
        {{"-platform", "offscreen"}, false},
        {{"--prefix", "list"}, false},
    };
    for (const Case& c : cases) {
        Arguments args(c.arguments);
        EXPECT_EQ(isCommandLineRun(args.argc(), args.argv.data()), c.commandLine)
            << ::testing::PrintToString(c.arguments);
    }
}

TEST(ProgramArgumentsTest, ThePrefixForTheWindowIsMadeAbsolute) {
    Arguments joined({"--prefix=/games/wine"});
    EXPECT_EQ(prefixArgument(joined.argc(), joined.argv.data()),
              std::filesystem::path("/games/wine"));
    Arguments relative({"-style", "fusion", "--prefix", "wine"});
    EXPECT_EQ(prefixArgument(relative.argc(), relative.argv.data()),
              std::filesystem::current_path() / "wine");
    Arguments none({"--prefix"});
    EXPECT_EQ(prefixArgument(none.argc(), none.argv.data()), std::nullopt);
}

} // namespace
} // namespace vellicor
