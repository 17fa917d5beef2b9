#pragma once

namespace vellicor {

class Registry;
struct CliRequest;
struct CliStreams;

// import FILE.reg: merges the file's lists into the chosen games' lists without removing any,
// showing per game what is added, skipped (and why) and left out for the limit. The lists are
// planned and changed inside one locked, atomic write; --dry-run only shows the plan.
void importRegFile(const CliRequest& request, Registry& registry, CliStreams& io);

} // namespace vellicor
