#include "cli/CommandLine.h"

// The program without its window: every run is a command.
int main(int argc, char** argv) {
    return vellicor::runCommandLine(argc, argv, {});
}
