#include "RealWinePrefix.h"

#include "RunProgram.h"
#include "TempDir.h"

#include "platform/launch/DetachedProcess.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace vellicor::test {

namespace {

// A prefix of this process's own, killed and removed at exit.
class OwnPrefix {
public:
    OwnPrefix() {
        if (runWithPrefix(prefix(), {"wineboot", "-i"}) != 0)
            throw std::runtime_error("wineboot -i failed in " + prefix().string());
        waitForWineServer(prefix());
    }
    ~OwnPrefix() { runWithPrefix(prefix(), {"wineserver", "-k"}); }
    OwnPrefix(const OwnPrefix&) = delete;
    OwnPrefix& operator=(const OwnPrefix&) = delete;

    std::filesystem::path prefix() const { return dir_.path() / "prefix"; }

private:
    TempDir dir_;
};

void quietenWine() {
    ::setenv("WINEDEBUG", "-all", 1);
    ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
}

std::filesystem::path* findOrMakePrefix() {
    if (!findProgram("wine") || !findProgram("wineboot") || !findProgram("wineserver"))
        return nullptr;
    quietenWine();
    if (const char* shared = std::getenv("VELLICOR_TEST_WINEPREFIX"); shared && *shared) {
        const std::filesystem::path prefix(shared);
        if (!std::filesystem::exists(prefix / "system.reg"))
            throw std::runtime_error("the shared Wine prefix was not made: " + prefix.string());
        return new std::filesystem::path(prefix);
    }
    static OwnPrefix own;
    return new std::filesystem::path(own.prefix());
}

} // namespace

const std::filesystem::path* realWinePrefix() {
    static const std::unique_ptr<std::filesystem::path> prefix(findOrMakePrefix());
    return prefix.get();
}

void waitForWineServer(const std::filesystem::path& prefix) {
    runWithPrefix(prefix, {"wineserver", "-w"});
}

} // namespace vellicor::test
