#include "platform/registry/RegistryName.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

// A plain path as a key line holds it, read as the path it names.
std::u16string pathOf(std::string_view plain) {
    std::u16string path;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        path.push_back(static_cast<unsigned char>(plain[i]));
        if (plain[i] == '\\')
            ++i; // a separator is doubled
    }
    return path;
}

int sign(int order) {
    return (order > 0) - (order < 0);
}

// Paths as a key line holds them order as the paths they name do, in every pair: case, a
// separator against characters below and above a backslash, a name that another starts with,
// differences before and after the first eight bytes and past a difference of case alone.
TEST(RegistryNameTest, PlainPathsOrderAsThePathsTheyName) {
    const char* const paths[] = {
        "A",
        "a",
        "AB",
        "A-B",
        "A\\\\B",
        "A\\\\B\\\\C",
        "A\\\\BC",
        "A_C",
        "A[",
        "Software\\\\Classes\\\\CLSID\\\\{0}",
        "software\\\\classes\\\\clsid\\\\{1}",
        "SOFTWARE\\\\Classes\\\\CLSID",
        "Software\\\\Classes\\\\CLSID2",
        "Software\\\\Classes\\\\CLSID\\\\{0}\\\\InprocServer32",
        "SOFTWARE\\\\Z",
        "software\\\\a",
        "Software-Tools",
        "Software\\\\Classes\\\\Applications",
    };
    for (const char* a : paths)
        for (const char* b : paths)
            EXPECT_EQ(sign(comparePlainKeyPaths(a, b)), sign(compareKeyPaths(pathOf(a), pathOf(b))))
                << a << " against " << b;
}

} // namespace
} // namespace vellicor
