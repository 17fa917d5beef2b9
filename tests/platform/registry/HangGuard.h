#pragma once

#include <unistd.h>

namespace vellicor::test {

// Ends the test program if the test waits for good, as opening a FIFO for a file would: such a
// hang is the fault under test, and must fail the test, not stall the run.
class HangGuard {
public:
    HangGuard() { ::alarm(30); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

} // namespace vellicor::test
