/*
 * Runs one command-line invocation end to end: parses the UTF-8 arguments, answers help, version
 * and usage errors at once, else opens the chosen registry and dispatches to the command with the
 * three output streams. Every outcome becomes an exit status: success, failure with the reason on
 * standard error, or usage error with a pointer to --help.
 */
#include "cli/CommandLine.h"

#include "cli/ChosenRegistry.h"
#include "cli/CliFailure.h"
#include "cli/CliStreams.h"
#include "cli/CliTexts.h"
#include "cli/CommandLineParser.h"
#include "cli/EditCommands.h"
#include "cli/ImportCommand.h"
#include "cli/PrefixesCommand.h"
#include "cli/ReadCommands.h"
#include "cli/TestCommand.h"
#include "platform/files/FileSizeSignal.h"
#include "platform/registry/Registry.h"
#include "platform/text/ConsoleStreams.h"
#include "platform/text/Utf8Arguments.h"

namespace vellicor {

namespace {

// Each case returns the command's result; prefixes receives only the registry's prefix folder, not
// the registry itself.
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
    case CliCommand::Prefixes:
        return listPrefixes(request, registry.prefixDir(), io);
    }
}

int fail(std::ostream& err, const std::string& message, int status) {
    err << errorLine(message);
    return status;
}

} // namespace

int runCommandLine(int argc, char** argv, const RememberedPrefix& rememberedPrefix) {
    ignoreFileSizeSignal();
    CliStreams io{consoleOut(), consoleErr(), consoleUtf8Out()};

    const ParsedCommandLine parsed =
        parseCommandLine(utf8Arguments(argc, argv), registryHasPrefixes());
    switch (parsed.kind) {
    // Help and version are answered before any registry is opened, so they work even where no
    // prefix can be chosen.
    case ParsedCommandLine::Kind::Help:
        io.out << (parsed.helpFor ? commandHelp(*parsed.helpFor, registryHasPrefixes())
                                  : commandLineHelp(registryHasPrefixes()));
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
        const std::unique_ptr<Registry> registry =
            openChosenRegistry(parsed.request, rememberedPrefix, io.err);
        runCommand(parsed.request, *registry, io);
        io.out.flush();
        io.json.flush();
        // Both streams are flushed first so a failed write shows in their state and turns success
        // into exit status 1.
        return io.out && io.json ? kExitSuccess : fail(io.err, "无法写出结果", kExitFailed);
    } catch (const CliUsageError& error) {
        return fail(io.err, std::string(error.what()) + "\n用 vellicor --help 查看用法。",
                    kExitUsage);
    } catch (const std::exception& error) {
        return fail(io.err, failureText(error), kExitFailed);
    }
}

} // namespace vellicor
