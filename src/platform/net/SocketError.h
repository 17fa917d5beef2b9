#pragma once

#include <stdexcept>
#include <string>

namespace vellicor {

// Why a connect did not succeed. The tester tells a time-out apart from every
// other failure; a cancellation is what an abort() from another thread ends with.
class SocketError : public std::runtime_error {
public:
    enum class Kind { TimedOut, Failed, Cancelled };

    SocketError(Kind kind, const std::string& text) : std::runtime_error(text), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace vellicor
