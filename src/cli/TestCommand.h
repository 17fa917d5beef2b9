#pragma once

namespace vellicor {

class Registry;
struct CliRequest;
struct CliStreams;

// test: times a connect to port 6112 of every gateway of the chosen games' lists, all at once,
// with the window's time-out, and prints each result as the window's column shows it. Writes
// nothing.
void testGateways(const CliRequest& request, Registry& registry, CliStreams& io);

} // namespace vellicor
