#include "cli/CommandLine.h"

#ifdef VELLICOR_WINDOW_PROGRAM
#include "cli/ProgramArguments.h"
#include "cli/WindowOpening.h"
#endif
#if defined(VELLICOR_WINDOW_PROGRAM) && !defined(_WIN32)
#include "data/PrefixChoiceStore.h"
#endif

// The command line, without the window's libraries so that commands start at once. Given no
// command, it becomes the window program where there is one.
int main(int argc, char** argv) {
#ifdef VELLICOR_WINDOW_PROGRAM
    if (!vellicor::isCommandLineRun(argc, argv))
        return vellicor::openWindowProgram(VELLICOR_WINDOW_PROGRAM, argv);
#endif
#if defined(VELLICOR_WINDOW_PROGRAM) && !defined(_WIN32)
    return vellicor::runCommandLine(argc, argv,
                                    [] { return vellicor::PrefixChoiceStore().load(); });
#else
    return vellicor::runCommandLine(argc, argv, {});
#endif
}
