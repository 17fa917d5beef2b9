#include "app/Application.h"
#include "app/PrefixChoiceStore.h"
#include "cli/CommandLine.h"
#include "cli/ProgramArguments.h"

int main(int argc, char** argv) {
    if (vellicor::isCommandLineRun(argc, argv))
        return vellicor::runCommandLine(argc, argv,
                                        [] { return vellicor::PrefixChoiceStore().load(); });
    return vellicor::runApplication(argc, argv, vellicor::prefixArgument(argc, argv));
}
