#pragma once

#include <cstdint>

namespace vellicor {

// What one connection test ended with.
struct TestOutcome {
    enum class Kind { Connected, TimedOut, Failed };
    // Why a test Failed, where the system says.
    enum class Failure { Other, Refused, NameNotFound };
    Kind kind = Kind::Failed;
    std::int64_t elapsedMs = 0; // when Connected: look-up and connect, whole milliseconds
    Failure failure = Failure::Other;
};

} // namespace vellicor
