// deny_value_writes KEY deny|allow: HKEY_CURRENT_USER\KEY (ASCII) refuses new values to
// everyone, or takes them again, so that a script can meet a refusal of the registry itself.
#include "KeySecurity.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string action = argc == 3 ? argv[2] : "";
    if (action != "deny" && action != "allow") {
        std::fputs("usage: deny_value_writes KEY deny|allow\n", stderr);
        return 2;
    }
    const std::string key = argv[1];
    const LONG status = vellicor::test::denyValueWrites(
        HKEY_CURRENT_USER, 0, std::wstring(key.begin(), key.end()), action == "deny");
    if (status != ERROR_SUCCESS) {
        std::fprintf(stderr, "deny_value_writes: error %ld\n", status);
        return 1;
    }
    return 0;
}
