/*
 * Runs `wine reg query` and `wine reg add` on a prefix through runWithPrefix, cutting a query's
 * output down to the line that names the value.
 */
#include "WineReg.h"

#include "RunProgram.h"

namespace vellicor::test {

std::string regQuery(const std::filesystem::path& prefix, const std::string& key,
                     const std::string& name, bool view32) {
    std::vector<std::string> argv{"wine", "reg", "query", key, "/v", name};
    if (view32)
        argv.emplace_back("/reg:32");
    std::string output;
    // A nonzero exit from reg, as for a missing key or value, gives the empty string the tests
    // compare against.
    if (runWithPrefix(prefix, argv, &output) != 0)
        return {};
    const auto at = output.find(name);
    if (at == std::string::npos)
        return {};
    // Takes the text from the value's name to the end of the line, or to the end of the output
    // when no newline follows.
    std::string line = output.substr(at, output.find('\n', at) - at);
    std::erase(line, '\r');
    return line;
}

bool regAdd(const std::filesystem::path& prefix, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"wine", "reg", "add"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // /f makes reg overwrite an existing value instead of asking first.
    argv.emplace_back("/f");
    return runWithPrefix(prefix, argv) == 0;
}

} // namespace vellicor::test
