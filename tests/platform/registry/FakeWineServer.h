#pragma once

#include <filesystem>
#include <sys/types.h>

namespace vellicor::test {

// Plays a running Wine server: a child process holding the fcntl write lock on a lock file.
// (A process never sees its own fcntl locks, hence the child.)
class FakeWineServer {
public:
    explicit FakeWineServer(const std::filesystem::path& lockFile);
    ~FakeWineServer();
    FakeWineServer(const FakeWineServer&) = delete;
    FakeWineServer& operator=(const FakeWineServer&) = delete;
    void stop();

private:
    pid_t pid_ = -1;
    int stop_ = -1;
};

} // namespace vellicor::test
