// Plays a Wine server running for a prefix until its standard input closes:
// hold_wine_server_lock <lock file>. Prints "locked" once the lock is held.
#include "FakeWineServer.h"

#include <cstdio>
#include <exception>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hold_wine_server_lock <lock file>\n");
        return 2;
    }
    try {
        vellicor::test::FakeWineServer running(argv[1]);
        std::printf("locked\n");
        std::fflush(stdout);
        char ignored;
        while (::read(0, &ignored, 1) > 0) {
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
