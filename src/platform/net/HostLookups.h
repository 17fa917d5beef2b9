#pragma once

#include "platform/net/HostLookup.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace vellicor {

// The name look-ups in flight for one resolver. A look-up that never answers keeps its thread,
// and the system resolver's socket, until the resolver gives up by itself; so a name already
// being looked up is not looked up again (its waiters share the one look-up), and at most
// `limit` names are looked up at once. Without that bound, passes over names that do not
// resolve use up the program's descriptors.
class HostLookups {
public:
    static constexpr std::size_t kDefaultLimit = 128; // more than a list has rows

    // The outcome of one look-up, shared by its waiters and the thread that runs it.
    struct Pending {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        HostLookup::Result result{HostLookup::Status::Failed, 0, {}};

        void finish(HostLookup::Result r);
    };

    explicit HostLookups(Resolver resolver, std::size_t limit = kDefaultLimit);

    // The system's name service, shared by the whole program.
    static std::shared_ptr<HostLookups> system();

    // The look-up of host in flight, joined or started now; nullptr when `limit` names are
    // being looked up already.
    std::shared_ptr<Pending> start(const std::string& host);
    // Names being looked up now.
    std::size_t inFlight() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace vellicor
