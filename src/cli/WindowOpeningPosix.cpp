#include "cli/WindowOpening.h"

#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "platform/SystemErrorText.h"
#include "platform/launch/ProcessReplacement.h"
#include "platform/text/ConsoleStreams.h"

#include <cstdlib>
#include <filesystem>

namespace vellicor {

namespace {

// The window needs an X or Wayland display, or a Qt platform named outright (offscreen).
bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

int openWindowProgram(const std::string& programName, char** argv) {
    const std::filesystem::path program = programBesideThisOne(programName);
    // Qt would end the window program with its own English words and an abort.
    if (!displayAvailable() && std::filesystem::exists(program)) {
        consoleErr() << errorLine(
            "没有图形显示（DISPLAY、WAYLAND_DISPLAY 都未设置），无法打开窗口；"
            "不用窗口的命令见 vellicor --help。");
        return kExitFailed;
    }
    const int error = replaceThisProcess(program, argv);
    consoleErr() << errorLine(endSentence("无法打开窗口：无法运行 \"" + program.string() + "\"：" +
                                          systemErrorText(error)));
    return kExitFailed;
}

} // namespace vellicor
