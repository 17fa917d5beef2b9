/*
 * Runs each host's name look-up on a detached thread and shares it among all waiters for that
 * host. Every thread copies the shared_ptr to State, so it may finish after HostLookups is gone.
 * The thread stores its result in the Pending, wakes the waiters, then drops the map entry.
 */
#include "platform/net/HostLookups.h"

#include <exception>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace vellicor {

void HostLookups::Pending::finish(HostLookup::Result r) {
    std::lock_guard lock(mutex);
    done = true;
    result = std::move(r);
    changed.notify_all();
}

// Shared with the look-up threads, which may outlive the HostLookups.
struct HostLookups::State {
    Resolver resolver;
    std::size_t limit;
    mutable std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Pending>> pending;

    void forget(const std::string& host, const std::shared_ptr<Pending>& ended) {
        std::lock_guard lock(mutex);
        // Erases the entry only when it is still this look-up, not one started later for the same
        // host.
        if (auto found = pending.find(host); found != pending.end() && found->second == ended)
            pending.erase(found);
    }
};

namespace {

HostLookup::Result resolve(const Resolver& resolver, const std::string& host) {
    try {
        return {HostLookup::Status::Resolved, resolver(host), {}};
    } catch (const std::exception& e) {
        // Any exception from the resolver counts as NotFound, carrying its message when it has
        // one.
        return {HostLookup::Status::NotFound, 0, e.what()};
    } catch (...) {
        return {HostLookup::Status::NotFound, 0, "cannot resolve " + host};
    }
}

} // namespace

HostLookups::HostLookups(Resolver resolver, std::size_t limit) : state_(std::make_shared<State>()) {
    state_->resolver = std::move(resolver);
    state_->limit = limit;
}

std::shared_ptr<HostLookups> HostLookups::system() {
    static const auto lookups = std::make_shared<HostLookups>(resolveWithSystem);
    return lookups;
}

std::shared_ptr<HostLookups::Pending> HostLookups::start(const std::string& host) {
    std::lock_guard lock(state_->mutex);
    if (auto found = state_->pending.find(host); found != state_->pending.end())
        return found->second;
    // The limit counts hosts in flight, not waiters; with a limit of 0 every new host is refused.
    if (state_->pending.size() >= state_->limit)
        return nullptr;
    auto pending = std::make_shared<Pending>();
    state_->pending.emplace(host, pending);
    try {
        std::thread([state = state_, pending, host] {
            pending->finish(resolve(state->resolver, host));
            state->forget(host, pending);
        }).detach();
    } catch (const std::system_error& e) {
        // When the thread cannot be made, the entry is removed and the Pending ends as Failed, so
        // its waiters return at once.
        state_->pending.erase(host);
        pending->finish({HostLookup::Status::Failed, 0, e.what()});
    }
    return pending;
}

std::size_t HostLookups::inFlight() const {
    std::lock_guard lock(state_->mutex);
    return state_->pending.size();
}

} // namespace vellicor
