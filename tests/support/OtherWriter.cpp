#include "OtherWriter.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryTransaction.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <memory>

namespace vellicor::test {

namespace {

// How long the other program waits for this one to ask for the lock before it gives up.
constexpr int kAskWaitMs = 30000;

} // namespace

OtherWriter::OtherWriter(const std::filesystem::path& prefix, Change change) {
    std::future<void> held = holding_.get_future();
    thread_ = std::thread([this, prefix, change = std::move(change)] { run(prefix, change); });
    held.get();
}

// Every lock of the prefix opens its lock file first, so an open of it is the sign that this
// process now waits for the lock.
void OtherWriter::run(const std::filesystem::path& prefix, const Change& change) {
    Registry registry(prefix);
    std::unique_ptr<RegistryTransaction> transaction;
    try {
        transaction = std::make_unique<RegistryTransaction>(registry);
    } catch (...) {
        holding_.set_exception(std::current_exception());
        return;
    }
    const int watch = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(watch, (prefix / ".vellicor.lock").c_str(), IN_OPEN);
    holding_.set_value();
    pollfd asked{watch, POLLIN, 0};
    if (::poll(&asked, 1, kAskWaitMs) == 1) {
        change(registry);
        transaction->commit();
        changed_ = true;
    }
    ::close(watch);
}

bool OtherWriter::changed() {
    if (thread_.joinable())
        thread_.join();
    return changed_;
}

OtherWriter::~OtherWriter() {
    changed();
}

} // namespace vellicor::test
