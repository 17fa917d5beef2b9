/*
 * Forks a child that takes an fcntl write lock on the lock file and then waits. Two pipes order
 * the steps. The child writes `y` or `n` on `ready` once it has tried the lock, and the
 * constructor returns only after `y`, otherwise it throws. The child then blocks reading `stop`
 * until the parent closes its end, so it holds the lock until `stop` runs.
 */
#include "FakeWineServer.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace vellicor::test {

FakeWineServer::FakeWineServer(const std::filesystem::path& lockFile) {
    std::filesystem::create_directories(lockFile.parent_path());
    int ready[2], stop[2];
    if (::pipe(ready) != 0 || ::pipe(stop) != 0)
        throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ready[0]);
        ::close(stop[1]);
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // `F_SETLK` does not wait, so a lock held elsewhere makes the child answer `n` at once.
        // The zeroed `l_start` and `l_len` cover the whole file.
        const char result = (fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0) ? 'y' : 'n';
        [[maybe_unused]] auto written = ::write(ready[1], &result, 1);
        char ignored;
        [[maybe_unused]] auto got = ::read(stop[0], &ignored, 1); // until the parent closes it
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(stop[0]);
    stop_ = stop[1];
    char result = 'n';
    // If the child exits without writing, `read` sees end of file and the result stays `n`, so the
    // constructor throws instead of waiting.
    [[maybe_unused]] auto got = ::read(ready[0], &result, 1);
    ::close(ready[0]);
    if (result != 'y')
        throw std::runtime_error("the fake server could not lock " + lockFile.string());
}

FakeWineServer::~FakeWineServer() {
    stop();
}

void FakeWineServer::stop() {
    // Makes `stop` safe to call again, and from the destructor after an explicit call.
    if (pid_ <= 0)
        return;
    ::close(stop_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

} // namespace vellicor::test
