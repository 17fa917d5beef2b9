#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <thread>

namespace vellicor {
class Registry;
}

namespace vellicor::test {

// Another program writing to the prefix, as `vellicor add` would: from its start it holds the
// prefix's lock, and the moment this process asks for the lock it makes its change and lets
// go. So the change lands after whatever a command read before asking for the lock and before
// what it writes once it has it.
class OtherWriter {
public:
    using Change = std::function<void(Registry& registry)>;

    OtherWriter(const std::filesystem::path& prefix, Change change);
    // Waits for the change; true when it was made (the lock was asked for in time).
    bool changed();
    ~OtherWriter();
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

private:
    void run(const std::filesystem::path& prefix, const Change& change);

    std::promise<void> holding_;
    std::thread thread_;
    bool changed_ = false;
};

} // namespace vellicor::test
