#include "cli/CommandLine.h"

#include "cli/CliFailure.h"
#include "cli/CliStreams.h"
#include "cli/CliTexts.h"
#include "cli/CommandLineParser.h"
#include "cli/EditCommands.h"
#include "cli/ImportCommand.h"
#include "cli/ReadCommands.h"
#include "cli/TestCommand.h"
#include "platform/files/DataLocations.h"
#include "platform/files/FileSizeSignal.h"
#include "platform/registry/Registry.h"
#include "platform/registry/WineServerLock.h"
#include "platform/text/ConsoleStreams.h"
#include "platform/text/Utf8.h"
#include "platform/text/Utf8Arguments.h"

namespace vellicor {

namespace {

void runCommand(const CliRequest& request, Registry& registry, CliStreams& io) {
    switch (request.command) {
    case CliCommand::List:
        return listGateways(request, registry, io);
    case CliCommand::Add:
        return addGateway(request, registry, io);
    case CliCommand::Remove:
        return removeGateway(request, registry, io);
    case CliCommand::SetDefault:
        return setDefaultGateway(request, registry, io);
    case CliCommand::Export:
        return exportGateways(request, registry, io);
    case CliCommand::Import:
        return importRegFile(request, registry, io);
    case CliCommand::Test:
        return testGateways(request, registry, io);
    }
}

bool onlyReads(const CliRequest& request) {
    return request.command == CliCommand::List || request.command == CliCommand::Export ||
           request.command == CliCommand::Test || request.dryRun;
}

std::filesystem::path chosenPrefix(const CliRequest& request, const RememberedPrefix& remembered) {
    // A mistyped folder would otherwise become a new, empty prefix.
    if (request.prefix && !std::filesystem::is_directory(*request.prefix))
        throw CliFailure("Wine前缀文件夹不存在：" + utf8FromPath(*request.prefix));
    return chooseRegistryPrefix(request.prefix, remembered ? remembered() : std::nullopt);
}

int fail(std::ostream& err, const std::string& message, int status) {
    err << "vellicor: " << message << '\n';
    return status;
}

} // namespace

int runCommandLine(int argc, char** argv, const RememberedPrefix& rememberedPrefix) {
    ignoreFileSizeSignal();
    CliStreams io{consoleOut(), consoleErr()};

    const ParsedCommandLine parsed = parseCommandLine(utf8Arguments(argc, argv));
    switch (parsed.kind) {
    case ParsedCommandLine::Kind::Help:
        io.out << commandLineHelp();
        return kExitSuccess;
    case ParsedCommandLine::Kind::Version:
        io.out << programVersion();
        return kExitSuccess;
    case ParsedCommandLine::Kind::BadUsage:
        return fail(io.err, parsed.error + "\n用 vellicor --help 查看用法。", kExitUsage);
    case ParsedCommandLine::Kind::Run:
        break;
    }
    try {
        const std::filesystem::path prefix = chosenPrefix(parsed.request, rememberedPrefix);
        if (onlyReads(parsed.request) && !runningWineServerLock(prefix).empty())
            io.err << "vellicor: 注意：Wine 正在为 " << utf8FromPath(prefix)
                   << " 运行，注册表文件可能还没有保存它最新的改动\n";
        Registry registry(prefix);
        runCommand(parsed.request, registry, io);
        io.out.flush();
        return io.out ? kExitSuccess : fail(io.err, "无法写出结果", kExitFailed);
    } catch (const CliUsageError& error) {
        return fail(io.err, std::string(error.what()) + "\n用 vellicor --help 查看用法。",
                    kExitUsage);
    } catch (const std::exception& error) {
        return fail(io.err, failureText(error), kExitFailed);
    }
}

} // namespace vellicor
