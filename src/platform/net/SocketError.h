#pragma once

#include <stdexcept>
#include <string>

namespace vellicor {

// Why a connect did not succeed. The tester tells a time-out apart from every
// other failure; a cancellation is what an abort() from another thread ends with.
// A failure says, where it can, whether the peer refused or the name was not found.
class SocketError : public std::runtime_error {
public:
    enum class Kind { TimedOut, Failed, Cancelled };
    enum class Cause { Other, Refused, NameNotFound };

    SocketError(Kind kind, const std::string& text, Cause cause = Cause::Other)
        : std::runtime_error(text), kind_(kind), cause_(cause) {}
    Kind kind() const { return kind_; }
    Cause cause() const { return cause_; }

private:
    Kind kind_;
    Cause cause_;
};

} // namespace vellicor
