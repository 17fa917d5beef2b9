#pragma once

#include <ostream>

namespace vellicor {

// Where a command writes: results to out, refusals and warnings to err. Both take UTF-8.
struct CliStreams {
    std::ostream& out;
    std::ostream& err;
};

} // namespace vellicor
