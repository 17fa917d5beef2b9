#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

namespace vellicor {

// Counts how often a file of the folder is put in place by a rename: one per replacement.
class ReplacementCounter {
public:
    explicit ReplacementCounter(const std::filesystem::path& folder)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // The moves away between them keep successive replacements from being merged into one
        // event.
        ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~ReplacementCounter() { ::close(fd_); }
    ReplacementCounter(const ReplacementCounter&) = delete;
    ReplacementCounter& operator=(const ReplacementCounter&) = delete;

    int of(const std::string& name) {
        alignas(inotify_event) char buffer[4096];
        ssize_t got;
        while ((got = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && (event->mask & IN_MOVED_TO))
                    ++counts_[event->name];
                at += sizeof(inotify_event) + event->len;
            }
        }
        return counts_[name];
    }

private:
    int fd_;
    std::map<std::string, int> counts_;
};

} // namespace vellicor
