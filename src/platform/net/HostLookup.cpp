#include "platform/net/HostLookup.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace vellicor {

std::uint32_t resolveWithSystem(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0)
        throw std::runtime_error("cannot resolve " + host + ": " + gai_strerror(rc));
    const std::uint32_t address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return address;
}

// Shared by the waiting side and the helper thread, which may outlive it.
struct HostLookup::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    bool cancelled = false;
    Result result{Status::Failed, 0, {}};

    void finish(Result r) {
        std::lock_guard lock(mutex);
        done = true;
        result = std::move(r);
        changed.notify_all();
    }
};

HostLookup::HostLookup(const Resolver& resolver, const std::string& host)
    : shared_(std::make_shared<Shared>()) {
    try {
        std::thread([shared = shared_, resolver, host] {
            try {
                shared->finish({Status::Resolved, resolver(host), {}});
            } catch (const std::exception& e) {
                shared->finish({Status::Failed, 0, e.what()});
            } catch (...) {
                shared->finish({Status::Failed, 0, "cannot resolve " + host});
            }
        }).detach();
    } catch (const std::system_error& e) {
        shared_->finish({Status::Failed, 0, e.what()});
    }
}

HostLookup::~HostLookup() = default;

HostLookup::Result HostLookup::wait(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(shared_->mutex);
    const bool ended = shared_->changed.wait_until(
        lock, deadline, [this] { return shared_->done || shared_->cancelled; });
    if (shared_->cancelled)
        return {Status::Cancelled, 0, {}};
    if (!ended)
        return {Status::TimedOut, 0, {}};
    return shared_->result;
}

void HostLookup::cancel() {
    std::lock_guard lock(shared_->mutex);
    shared_->cancelled = true;
    shared_->changed.notify_all();
}

} // namespace vellicor
