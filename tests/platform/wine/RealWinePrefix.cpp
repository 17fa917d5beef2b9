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
// the run when there is one (a wineboot takes seconds), else of one booted here.
class OwnPrefix {
public:
    explicit OwnPrefix(const char* bootedPrefixes)
        : source_(bootedPrefixes ? std::filesystem::path(bootedPrefixes) : dir_.path()) {
        // wineboot's server saves the registry as it ends.
        if (!bootedPrefixes && (runWithPrefix(booted(), {"wineboot", "-i"}) != 0 ||
                                runWithPrefix(booted(), {"wineserver", "-w"}) != 0))
            throw std::runtime_error("no Wine prefix could be booted in " + booted().string());
        if (!copyTo(prefix()))
            throw std::runtime_error("no Wine prefix could be made in " + prefix().string());
    }
    ~OwnPrefix() {
        endWineServer(prefix());
        if (source_ == dir_.path())
            endWineServer(booted());
    }
    OwnPrefix(const OwnPrefix&) = delete;
    OwnPrefix& operator=(const OwnPrefix&) = delete;

    std::filesystem::path prefix() const { return dir_.path() / "prefix"; }
    // A fresh copy of the booted prefix; no server runs for it.
    bool copyTo(const std::filesystem::path& dest) const {
        return runWithPrefix(dest, {VELLICOR_WINE_PREFIX_SCRIPT, "copy", source_.string(),
                                    dest.string()}) == 0;
    }

private:
    std::filesystem::path booted() const { return source_ / "booted"; }

    TempDir dir_;
    std::filesystem::path source_; // holds the booted prefix, "booted"
};

void quietenWine() {
    ::setenv("WINEDEBUG", "-all", 1);
    ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
}

OwnPrefix* findOrMakePrefix() {
    if (!findProgram("wine") || !findProgram("wineboot") || !findProgram("wineserver"))
        return nullptr;
    quietenWine();
    const char* booted = std::getenv("VELLICOR_TEST_WINE_PREFIXES");
    // Set but empty: CTest ran a test added without the folder, which would boot a prefix of its
    // own instead of copying the run's.
    if (booted && !*booted)
        throw std::runtime_error("VELLICOR_TEST_WINE_PREFIXES is empty: the test names no folder");
    return new OwnPrefix(booted);
}

// Made on first use and ended at exit.
const OwnPrefix* ownPrefix() {
    static const std::unique_ptr<OwnPrefix> own(findOrMakePrefix());
    return own.get();
}

} // namespace

const std::filesystem::path* realWinePrefix() {
    static const std::unique_ptr<std::filesystem::path> prefix(
        ownPrefix() ? new std::filesystem::path(ownPrefix()->prefix()) : nullptr);
    return prefix.get();
}

bool copyRealWinePrefix(const std::filesystem::path& dest) {
    return ownPrefix() != nullptr && ownPrefix()->copyTo(dest);
}

bool startWineServer(const std::filesystem::path& prefix) {
    return runWithPrefix(prefix, {VELLICOR_WINE_PREFIX_SCRIPT, "start", prefix.string()}) == 0;
}

void endWineServer(const std::filesystem::path& prefix) {
    runWithPrefix(prefix, {VELLICOR_WINE_PREFIX_SCRIPT, "end", prefix.string()});
}

} // namespace vellicor::test
