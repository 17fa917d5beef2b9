/*
 * Runs a program to its end under a time limit and collects its combined output. The child's
 * stdout and stderr point into an unnamed temporary file. The parent polls waitpid until the child
 * exits or the limit passes, then reads the file back from its start and turns the wait status
 * into a WaitedRun.
 */
#include "platform/launch/WaitedProgram.h"

#include "platform/SystemErrorText.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vellicor {

namespace {

std::vector<char*> pointers(const std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (const std::string& text : texts)
        list.push_back(const_cast<char*>(text.c_str()));
    list.push_back(nullptr);
    return list;
}

std::string readWhole(int fd) {
    std::string text;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    ssize_t got;
    // EINTR retries the read; end of file or any other error ends it with what was gathered so
    // far.
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

} // namespace

WaitedRun runAndWait(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env, std::chrono::milliseconds limit) {
    WaitedRun run;
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    const std::string programText = program.string();
    std::FILE* output = std::tmpfile();
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (output == nullptr || devNull < 0) {
        run.failure = "无法为 " + programText + " 准备输出文件：" + systemErrorText(errno);
        if (output != nullptr)
            std::fclose(output);
        if (devNull >= 0)
            ::close(devNull);
        return run;
    }
    const int outFd = ::fileno(output);
    const pid_t child = ::fork();
    if (child == 0) {
        // The program starts with no blocked signals, whatever this thread had blocked.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(outFd, STDOUT_FILENO);
        ::dup2(outFd, STDERR_FILENO);
        ::execve(programText.c_str(), argv.data(), envp.data());
        // Reached only when execve failed; the note goes into the captured output, and exit code
        // 127 follows.
        const char failed[] = "exec failed\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, failed, sizeof failed - 1);
        ::_exit(127);
    }
    // errno is saved at once, before close can change it, and is used only when fork failed.
    const int forkError = errno;
    ::close(devNull);
    if (child < 0) {
        run.failure = "无法启动 " + programText + "：" + systemErrorText(forkError);
        std::fclose(output);
        return run;
    }
    // Polled, so that a program that never ends cannot hold us forever.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto pause = std::chrono::milliseconds(1);
    int status = 0;
    while (true) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR) {
            run.failure = "等待 " + programText + " 时出错：" + systemErrorText(errno);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            // Whole seconds, rounded down: a limit of 1500 ms reads as 1.
            run.failure = programText + " 在 " + std::to_string(limit.count() / 1000) +
                          " 秒内没有结束，已被终止";
            break;
        }
        std::this_thread::sleep_for(pause);
        // The pause doubles up to 10 ms: 1, 2, 4, 8, then 10 on every later round.
        pause = std::min(pause * 2, std::chrono::milliseconds(10));
    }
    run.output = readWhole(outFd);
    std::fclose(output);
    if (run.failure.empty() && WIFEXITED(status)) {
        run.finished = true;
        run.exitCode = WEXITSTATUS(status);
    } else if (run.failure.empty()) {
        run.failure = programText + " 异常结束（信号 " + std::to_string(WTERMSIG(status)) + "）";
    }
    return run;
}

} // namespace vellicor
