#pragma once

#include "data/GatewayRecord.h"

#include <string>
#include <vector>

namespace vellicor {

// A gateway from the command line (UTF-8 arguments): GBK texts cut to the fields' capacities on a
// character boundary, the time zone a whole number from -12 to 12. Throws CliUsageError for an
// empty name or address, a text with control characters or characters GBK cannot hold, and a time
// zone out of range. Each cut is described in notes.
GatewayRecord gatewayFromArguments(const std::string& name, const std::string& timeZone,
                                   const std::string& address, std::vector<std::string>& notes);

// An address argument as GBK, cut as the Address field cuts it.
std::string addressArgument(const std::string& address);

} // namespace vellicor
