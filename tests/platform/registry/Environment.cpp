/*
 * Records each variable's value before the test first changes it, and the destructor writes every
 * recorded value back, unsetting those that were absent. Because only the first value is recorded,
 * setting a name twice still restores the value from before the test.
 */
#include "Environment.h"

#include <cstdlib>

namespace vellicor::test {

namespace {

// Overwrites an existing value (the `1`), or removes the variable when given null.
void apply(const std::string& name, const char* value) {
    if (value)
        ::setenv(name.c_str(), value, 1);
    else
        ::unsetenv(name.c_str());
}

} // namespace

void Environment::set(const std::string& name, const char* value) {
    // Later calls for the same name must not record the test's own value as the one to restore.
    if (!saved_.count(name)) {
        const char* old = std::getenv(name.c_str());
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    apply(name, value);
}

Environment::~Environment() {
    for (const auto& [name, value] : saved_)
        apply(name, value ? value->c_str() : nullptr);
}

} // namespace vellicor::test
