#include "app/Application.h"
#include "cli/ProgramArguments.h"

// The window program; the command line (vellicor) runs it in its own place when given no
// command, and the desktop entry starts it directly.
int main(int argc, char** argv) {
    return vellicor::runApplication(argc, argv, vellicor::prefixArgument(argc, argv));
}
