#include "RealWinePrefix.h"

#include "RunProgram.h"
#include "TempDir.h"

#include "platform/launch/DetachedProcess.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace vellicor::test {

namespace {

// A prefix of this process's own, killed and removed at exit: a copy of the one CTest booted for
// the run when there is one (a wineboot takes seconds), else booted here.
class OwnPrefix {
public:
    explicit OwnPrefix(const char* bootedPrefixes) {
        const bool made = bootedPrefixes
                              ? runWithPrefix(prefix(), {VELLICOR_WINE_PREFIX_SCRIPT, "copy",
                                                         bootedPrefixes, prefix().string()}) == 0
                              : runWithPrefix(prefix(), {"wineboot", "-i"}) == 0;
        if (!made)
            throw std::runtime_error("no Wine prefix could be made in " + prefix().string());
        // wineboot's server saves the registry as it ends; a copy has none.
        runWithPrefix(prefix(), {"wineserver", "-w"});
    }
    ~OwnPrefix() { endWineServer(prefix()); }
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
    const char* booted = std::getenv("VELLICOR_TEST_WINE_PREFIXES");
    // Set but empty: CTest ran a test added without the folder, which would boot a prefix of its
    // own instead of copying the run's.
    if (booted && !*booted)
        throw std::runtime_error("VELLICOR_TEST_WINE_PREFIXES is empty: the test names no folder");
    static OwnPrefix own(booted);
    return new std::filesystem::path(own.prefix());
}

} // namespace

const std::filesystem::path* realWinePrefix() {
    static const std::unique_ptr<std::filesystem::path> prefix(findOrMakePrefix());
    return prefix.get();
}

bool startWineServer(const std::filesystem::path& prefix) {
    return runWithPrefix(prefix, {VELLICOR_WINE_PREFIX_SCRIPT, "start", prefix.string()}) == 0;
}

void endWineServer(const std::filesystem::path& prefix) {
    runWithPrefix(prefix, {VELLICOR_WINE_PREFIX_SCRIPT, "end", prefix.string()});
}

} // namespace vellicor::test
