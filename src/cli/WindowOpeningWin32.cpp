/*
 * Starts the window program that sits in this program's own directory as a separate process,
 * passes on this program's arguments as the system gave them, and returns without waiting for it.
 * thisProgram supplies the directory, argumentsAfterProgramName cuts this program's name off its
 * command line, and openWindowProgram puts a quoted path of the window program in front of the
 * rest. A start that fails is reported on the error stream with the system's reason.
 */
#include "cli/WindowOpening.h"

#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "platform/text/ConsoleStreams.h"
#include "platform/text/Utf8.h"
#include "platform/win32/Win32Error.h"

#include <windows.h>

#include <filesystem>

namespace vellicor {

namespace {

// Asks for this executable's full path, doubling the buffer until the path fits; an empty path
// when the call fails.
std::filesystem::path thisProgram() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer size means the path was cut. For example, 260 with a
        // 260-wide buffer grows it to 520 and asks again.
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

// This program's command line after its own name, as the system gave it: the window program
// reads it the same way.
std::wstring argumentsAfterProgramName() {
    const wchar_t* line = GetCommandLineW();
    // A quoted name ends at the next quote, spaces included. An unquoted one ends at the first
    // space or tab, and that separator stays at the start of the returned rest.
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"')
            ++line;
        if (*line)
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    return line;
}

} // namespace

int openWindowProgram(const std::string& programName, char**) {
    const std::filesystem::path program = thisProgram().parent_path() / pathFromUtf8(programName);
    // The rest begins with its own separator or is empty, so no space is put after the quoted
    // path.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"" + argumentsAfterProgramName();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command-line buffer, so it gets the writable data of a
    // local string.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        const DWORD error = GetLastError();
        consoleErr() << errorLine(endSentence("无法打开窗口：无法运行 \"" + utf8FromPath(program) +
                                              "\"：" + win32ErrorText(error)));
        return kExitFailed;
    }
    // Both handles are closed at once; the window program runs on alone.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return kExitSuccess;
}

} // namespace vellicor
