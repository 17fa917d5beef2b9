/*
 * Starts programs detached from this process and prepares what they need. findProgram resolves a
 * command name, and environmentWith produces the NAME=value list. startDetached forks a middle
 * process, which starts a new session and forks the grandchild that execs the program. A
 * close-on-exec pipe carries back the errno of whichever child failed; a successful exec closes
 * it, so the parent reads end of file and reports 0.
 */
#include "platform/launch/DetachedProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

extern char** environ;

namespace vellicor {

namespace {

std::vector<char*> pointers(const std::vector<std::string>& texts) {
    std::vector<char*> list;
    // The extra slot holds the null pointer that execve needs at the end of argv and envp; the
    // pointers stay valid only while texts lives.
    list.reserve(texts.size() + 1);
    for (const std::string& text : texts)
        list.push_back(const_cast<char*>(text.c_str()));
    list.push_back(nullptr);
    return list;
}

// Between fork and exec only async-signal-safe calls: tell the parent why, then end.
[[noreturn]] void failChild(int reportFd, int error) {
    [[maybe_unused]] const ssize_t written = ::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

[[noreturn]] void runGrandchild(int reportFd, int devNull, const char* program, char** argv,
                                char** envp, const char* workDir) {
    // A started program begins with no blocked signals and default handlers, whatever ours are.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signal = 1; signal < NSIG; ++signal)
        ::signal(signal, SIG_DFL);
    if (::chdir(workDir) != 0)
        failChild(reportFd, errno);
    // dup2 does not copy close-on-exec, so stdin stays open in the program while devNull itself
    // closes at exec.
    if (::dup2(devNull, STDIN_FILENO) < 0)
        failChild(reportFd, errno);
    ::execve(program, argv, envp);
    failChild(reportFd, errno);
}

void closeQuietly(int fd) {
    if (fd >= 0)
        ::close(fd);
}

} // namespace

std::optional<std::filesystem::path> findProgram(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    if (name.find('/') != std::string_view::npos) {
        if (::access(std::string(name).c_str(), X_OK) == 0)
            return std::filesystem::path(name);
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty entry, as in "/usr/bin::/bin", stands for the working folder and gives
        // "./name".
        const std::filesystem::path candidate =
            std::filesystem::path(folder.empty() ? "." : folder) / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string_view::npos)
            return std::nullopt;
        // For PATH "/a:/b" the colon is at 2, so "/a" is tried; the rest, "/b", has no colon and
        // is the last folder tried.
        folders.remove_prefix(colon + 1);
    }
}

std::vector<std::string> environmentWith(std::string_view name, std::string_view value) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry)
        env.emplace_back(*entry);
    return environmentWith(name, value, std::move(env));
}

std::vector<std::string> environmentWith(std::string_view name, std::string_view value,
                                         std::vector<std::string> env) {
    const std::string assignment = std::string(name) + "=";
    // Every existing entry for name is dropped, duplicates included, and the new one goes last:
    // {"A=1","X=2"} with X set to 3 gives {"A=1","X=3"}.
    std::erase_if(env, [&](const std::string& entry) { return entry.starts_with(assignment); });
    env.push_back(assignment + std::string(value));
    return env;
}

int startDetached(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& env, const std::filesystem::path& workDir) {
    // Everything the children need is made here: after fork they may not allocate.
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    const std::string programText = program.string();
    const std::string workDirText = workDir.string();

    int report[2];
    // O_CLOEXEC closes both ends in the program at exec, and that closing is what tells the parent
    // the exec worked.
    if (::pipe2(report, O_CLOEXEC) != 0)
        return errno;
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull < 0) {
        const int error = errno;
        closeQuietly(report[0]);
        closeQuietly(report[1]);
        return error;
    }

    const pid_t child = ::fork();
    if (child == 0) {
        // The middle process makes the session and ends at once, so the program is no child
        // of ours and nobody has to wait for it.
        ::close(report[0]);
        if (::setsid() < 0)
            failChild(report[1], errno);
        const pid_t grandchild = ::fork();
        if (grandchild < 0)
            failChild(report[1], errno);
        if (grandchild > 0)
            ::_exit(0);
        runGrandchild(report[1], devNull, programText.c_str(), argv.data(), envp.data(),
                      workDirText.c_str());
    }
    const int forkError = child < 0 ? errno : 0;
    ::close(report[1]);
    ::close(devNull);
    if (child > 0) {
        int status = 0;
        // Reaps the middle process, which exits at once; the grandchild is reparented and is never
        // waited on here.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // The pipe closes on a successful exec; a failing child writes its errno first.
    int error = forkError;
    if (child > 0) {
        ssize_t got;
        // Blocks until the grandchild's copy of the write end closes, at its exec or at its
        // failure; the middle process's copy closed when it exited.
        while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        // End of file, a read error and a short read all give 0.
        if (got != static_cast<ssize_t>(sizeof error))
            error = 0;
    }
    ::close(report[0]);
    return error;
}

} // namespace vellicor
