/*
 * Finds the window program installed beside this one and runs it with this process's arguments
 * through replaceThisProcess.
 */
#include "cli/WindowOpening.h"

#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "platform/SystemErrorText.h"
#include "platform/launch/ProcessReplacement.h"
#include "platform/text/ConsoleStreams.h"

namespace vellicor {

int openWindowProgram(const std::string& programName, char** argv) {
    const std::filesystem::path program = programBesideThisOne(programName);
    // When the call returns, its value is used as a system error code in the printed line, and the
    // failure exit code is returned.
    const int error = replaceThisProcess(program, argv);
    consoleErr() << errorLine(endSentence("无法打开窗口：无法运行 \"" + program.string() + "\"：" +
                                          systemErrorText(error)));
    return kExitFailed;
}

} // namespace vellicor
