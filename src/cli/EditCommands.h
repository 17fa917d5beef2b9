#pragma once

namespace vellicor {

class Registry;
struct CliRequest;
struct CliStreams;

// Each changes the chosen games' lists in one locked, atomic write, each list loaded inside it.
// add NAME TIMEZONE ADDRESS: appended where the address is not in the list yet; refused, with
// nothing written, when a list that would take it holds 99 gateways.
void addGateway(const CliRequest& request, Registry& registry, CliStreams& io);
// remove ADDRESS: every gateway with the address; refused when no chosen list holds it.
void removeGateway(const CliRequest& request, Registry& registry, CliStreams& io);
// set-default ADDRESS: refused when no chosen list holds it.
void setDefaultGateway(const CliRequest& request, Registry& registry, CliStreams& io);

} // namespace vellicor
