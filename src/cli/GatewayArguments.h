#pragma once

#include "data/CurrentGateway.h"

#include <string>
#include <vector>

namespace vellicor {

class CurrentList;

// A gateway from the command line (UTF-8 arguments): the texts whole in GBK, the time zone a
// whole number from kMinTimeZone to kMaxTimeZone. Throws CliUsageError for an empty name or
// address, a text with control characters or characters GBK cannot hold, an address longer than
// kAddressCapacity bytes and a time zone out of range.
CurrentGateway gatewayFromArguments(const std::string& name, const std::string& timeZone,
                                    const std::string& address);

// An address argument as GBK, whole; refused as gatewayFromArguments refuses it.
std::string addressArgument(const std::string& address);

} // namespace vellicor
