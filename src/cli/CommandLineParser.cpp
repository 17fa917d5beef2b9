#include "cli/CommandLineParser.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>

#include <array>

namespace vellicor {

namespace {

struct CommandShape {
    const char* name;
    CliCommand command;
    int argumentCount;
    const char* usage;
};

constexpr std::array<CommandShape, 8> kCommands{{
    {"list", CliCommand::List, 0, "vellicor list"},
    {"add", CliCommand::Add, 3, "vellicor add 名称 时区 地址"},
    {"remove", CliCommand::Remove, 1, "vellicor remove 地址"},
    {"set-default", CliCommand::SetDefault, 1, "vellicor set-default 地址"},
    {"export", CliCommand::Export, 1, "vellicor export 文件.reg"},
    {"import", CliCommand::Import, 1, "vellicor import 文件.reg"},
    {"test", CliCommand::Test, 0, "vellicor test"},
    {"prefixes", CliCommand::Prefixes, 0, "vellicor prefixes"},
}};

// QCommandLineParser would read "-5" as the options 5; such words are hidden behind a
// private-use character while parsing.
const QChar kNumberMark(0xE000);

QStringList hideNegativeNumbers(const QStringList& arguments) {
    static const QRegularExpression negative(QStringLiteral("^-[0-9]+$"));
    QStringList hidden;
    bool optionsEnded = false;
    for (const QString& arg : arguments) {
        hidden << (!optionsEnded && negative.match(arg).hasMatch() ? kNumberMark + arg : arg);
        optionsEnded = optionsEnded || arg == QStringLiteral("--");
    }
    return hidden;
}

QString unhide(QString arg) {
    if (arg.startsWith(kNumberMark))
        arg.remove(0, 1);
    return arg;
}

ParsedCommandLine badUsage(const QString& error) {
    ParsedCommandLine parsed;
    parsed.kind = ParsedCommandLine::Kind::BadUsage;
    parsed.error = error;
    return parsed;
}

// Qt's own message is English; ours names the option.
QString parseError(const QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("未知选项：%1")
            .arg(parser.unknownOptionNames().join(QStringLiteral(", ")));
    for (const QString& option : {QStringLiteral("--game"), QStringLiteral("--prefix")})
        if (!arguments.isEmpty() && arguments.last() == option)
            return QStringLiteral("选项 %1 缺少值").arg(option);
    return QStringLiteral("选项有误：%1").arg(parser.errorText());
}

std::optional<std::vector<GameKind>> gamesNamed(const QString& name) {
    if (name == QStringLiteral("war3"))
        return std::vector<GameKind>{gkWarCraft3};
    if (name == QStringLiteral("d2"))
        return std::vector<GameKind>{gkDiablo2};
    if (name == QStringLiteral("sc"))
        return std::vector<GameKind>{gkStarCraft};
    if (name == QStringLiteral("all"))
        return std::vector<GameKind>{gkWarCraft3, gkDiablo2, gkStarCraft};
    return std::nullopt;
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
    const QCommandLineOption game(QStringLiteral("game"), QString(), QStringLiteral("game"),
                                  QStringLiteral("war3"));
    const QCommandLineOption prefix(QStringLiteral("prefix"), QString(), QStringLiteral("dir"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption makeDefault(QStringLiteral("default"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    QCommandLineParser parser;
    parser.addOptions({game, prefix, json, makeDefault, dryRun, help, version});

    const QStringList hidden = hideNegativeNumbers(arguments);
    if (!parser.parse(hidden))
        return badUsage(parseError(parser, hidden));
    ParsedCommandLine parsed;
    if (parser.isSet(help)) {
        parsed.kind = ParsedCommandLine::Kind::Help;
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.kind = ParsedCommandLine::Kind::Version;
        return parsed;
    }

    QStringList words;
    for (const QString& word : parser.positionalArguments())
        words << unhide(word);
    if (words.isEmpty())
        return badUsage(QStringLiteral("缺少命令"));
    const QString name = words.takeFirst();
    const CommandShape* shape = nullptr;
    for (const CommandShape& candidate : kCommands)
        if (name == QLatin1String(candidate.name))
            shape = &candidate;
    if (!shape)
        return badUsage(QStringLiteral("未知命令：%1").arg(name));
    if (words.size() != shape->argumentCount)
        return badUsage(
            QStringLiteral("参数个数不对。用法：%1").arg(QString::fromUtf8(shape->usage)));

    CliRequest& request = parsed.request;
    request.command = shape->command;
    request.arguments = words;
    const auto games = gamesNamed(parser.value(game));
    if (!games)
        return badUsage(
            QStringLiteral("未知游戏：%1（可用 war3、d2、sc、all）").arg(parser.value(game)));
    request.games = *games;
    if (parser.isSet(prefix)) {
        if (parser.value(prefix).isEmpty())
            return badUsage(QStringLiteral("选项 --prefix 缺少值"));
        request.prefix =
            std::filesystem::path(QFile::encodeName(parser.value(prefix)).toStdString());
    }
    request.json = parser.isSet(json);
    request.makeDefault = parser.isSet(makeDefault);
    request.dryRun = parser.isSet(dryRun);
    const bool takesDefault =
        request.command == CliCommand::Add || request.command == CliCommand::Import;
    if (request.json && request.command != CliCommand::List &&
        request.command != CliCommand::Prefixes)
        return badUsage(QStringLiteral("选项 --json 只用于 list 和 prefixes"));
    if (request.makeDefault && !takesDefault)
        return badUsage(QStringLiteral("选项 --default 只用于 add 和 import"));
    if (request.dryRun && request.command != CliCommand::Import)
        return badUsage(QStringLiteral("选项 --dry-run 只用于 import"));
    parsed.kind = ParsedCommandLine::Kind::Run;
    return parsed;
}

} // namespace vellicor
