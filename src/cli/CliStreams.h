#pragma once

#include <ostream>

namespace vellicor {

// Where a command writes: results to out, refusals and warnings to err, JSON documents to
// json (standard output too, but UTF-8 on Windows whatever the console's code page, as JSON
// readers expect). All take UTF-8.
struct CliStreams {
    std::ostream& out;
    std::ostream& err;
    std::ostream& json;
};

} // namespace vellicor
