#pragma once

#include <map>
#include <optional>
#include <string>

namespace vellicor::test {

// Sets environment variables for one test and puts the old values back at its end.
class Environment {
public:
    Environment() = default;
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment();

    void set(const std::string& name, const char* value); // nullptr unsets

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace vellicor::test
