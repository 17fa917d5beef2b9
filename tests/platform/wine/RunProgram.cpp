/*
 * Runs a program under a given Wine prefix and captures its standard output, and waits for a file
 * to appear. runWithPrefix spawns the program without a shell, with the pipe's write end as its
 * stdout, drains the pipe to end of file and only then reaps the child. waitForFile polls every 50
 * ms until a steady-clock deadline.
 */
#include "RunProgram.h"

#include "platform/launch/DetachedProcess.h"

#include <cerrno>
#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vellicor::test {

namespace {

// Builds the null-ended char* array that posix_spawnp takes for argv and envp; the pointers point
// into texts, so they stay valid only while texts lives unchanged.
std::vector<char*> pointers(const std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (const std::string& text : texts)
        list.push_back(const_cast<char*>(text.c_str()));
    list.push_back(nullptr);
    return list;
}

} // namespace

int runWithPrefix(const std::filesystem::path& prefix, const std::vector<std::string>& argv,
                  std::string* output) {
    const std::vector<std::string> env = environmentWith("WINEPREFIX", prefix.string());
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end, and both original descriptors are closed in
    // the child, so stdout is its only writer.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    std::vector<char*> args = pointers(argv);
    std::vector<char*> envp = pointers(env);
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t got;
    // Reads until end of file or a real error, retrying on EINTR; draining before waitpid keeps a
    // child with much output from blocking on a full pipe.
    while ((got = ::read(out[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    ::close(out[0]);
    if (output)
        *output = text;
    // When the spawn failed no child holds the write end, so the read above has already ended at
    // once.
    if (error != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // A child ended by a signal gives -1, like one that never ran.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool waitForFile(const std::filesystem::path& file, int timeoutSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (std::chrono::steady_clock::now() < end) {
        if (std::filesystem::exists(file))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last check after the deadline, so a timeout of 0 still looks once.
    return std::filesystem::exists(file);
}

} // namespace vellicor::test
