#pragma once

namespace vellicor {

class Registry;
struct CliRequest;
struct CliStreams;

// list: one gateway a line per game, or JSON. Writes nothing.
void listGateways(const CliRequest& request, Registry& registry, CliStreams& io);
// export FILE.reg: the games' lists as one REGEDIT4 file, replaced whole.
void exportGateways(const CliRequest& request, Registry& registry, CliStreams& io);

} // namespace vellicor
