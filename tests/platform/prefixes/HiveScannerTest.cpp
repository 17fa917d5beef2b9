/*
 * Tests HiveScanner, which is built from HiveMarker entries and a root key and reports, for
 * registry text or a file, a tag bitmask of the markers found and the architecture named in the
 * head. Each marker gives a root, a key path, an optional value name and a tag number n, and
 * finding it sets bit 1 << n, e.g. tags 0 and 1 give 3. The cases fix the matching rules: names in
 * any case, subkeys counting for key-only markers but not for value markers, whole names only,
 * markers applying only to their own root, and the Wow6432Node view for machine keys only.
 */
#include "platform/prefixes/HiveScanner.h"

#include "FakeHome.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

// The last field is the tag number; Beta and Delta share one key and differ only in value name.
const std::vector<HiveMarker> kMarkers = {
    {RootKey::CurrentUser, "Software\\Vendor\\Alpha", "", 0},
    {RootKey::CurrentUser, "Software\\Shared\\Config", "Beta List", 1},
    {RootKey::LocalMachine, "Software\\Vendor\\Gamma", "", 2},
    {RootKey::CurrentUser, "Software\\Shared\\Config", "Delta List", 3},
};

// Bit 1 << tag for each marker above, in the same order.
constexpr std::uint64_t kAlpha = 1, kBeta = 2, kGamma = 4, kDelta = 8;

TEST(HiveScannerTest, FindsMarkersByKeyHeaderAndValueName) {
    const struct {
        const char* what;
        RootKey root;
        const char* blocks;
        std::uint64_t expected;
    } cases[] = {
        {"a key with a value", RootKey::CurrentUser,
         "[Software\\\\Vendor\\\\Alpha] 1700000000\n#time=1d\n\"InstallPath\"=\"C:\\\\a\\\\\"\n",
         kAlpha},
        {"names in another case", RootKey::CurrentUser,
         "[software\\\\VENDOR\\\\alpha] 1700000000\n\"x\"=dword:00000001\n", kAlpha},
        {"a value in a key below", RootKey::CurrentUser,
         "[Software\\\\Vendor\\\\Alpha\\\\Video] 1700000000\n\"w\"=dword:00000320\n", kAlpha},
        {"the default value", RootKey::CurrentUser,
         "[Software\\\\Vendor\\\\Alpha] 1700000000\n@=\"x\"\n", kAlpha},
        {"a key without values", RootKey::CurrentUser,
         "[Software\\\\Vendor\\\\Alpha] 1700000000\n#time=1d\n\n[Software\\\\Zed] 1\n\"a\"=\"b\"\n",
         0},
        {"a longer name that starts alike", RootKey::CurrentUser,
         "[Software\\\\Vendor\\\\Alphabet] 1700000000\n\"x\"=\"y\"\n", 0},
        {"a header inside a value", RootKey::CurrentUser,
         "[Software\\\\Other] 1700000000\n\"p\"=\"[Software\\\\Vendor\\\\Alpha]\"\n", 0},
        {"named values, in any case", RootKey::CurrentUser,
         "[Software\\\\Shared\\\\Config] 1700000000\n\"beta list\"=hex:31,30\n"
         "\"DELTA LIST\"=hex:31,\\\n  30,30\n",
         kBeta | kDelta},
        {"a value name that only starts alike", RootKey::CurrentUser,
         "[Software\\\\Shared\\\\Config] 1700000000\n\"Beta List Old\"=\"\"\n", 0},
        {"a named value in a key below", RootKey::CurrentUser,
         "[Software\\\\Shared\\\\Config\\\\Sub] 1700000000\n\"Beta List\"=\"\"\n", 0},
        {"the named value in another key", RootKey::CurrentUser,
         "[Software\\\\Shared] 1700000000\n\"Beta List\"=\"\"\n"
         "[Software\\\\Shared\\\\Config] 1700000000\n\"Other\"=\"\"\n",
         0},
        {"a machine key", RootKey::LocalMachine,
         "[Software\\\\Vendor\\\\Gamma] 1700000000\n\"Program\"=\"a\"\n", kGamma},
        {"a machine key in the 32-bit view", RootKey::LocalMachine,
         "[Software\\\\Wow6432Node\\\\Vendor\\\\Gamma] 1700000000\n\"Program\"=\"a\"\n", kGamma},
        {"machine markers only in the machine file", RootKey::CurrentUser,
         "[Software\\\\Vendor\\\\Gamma] 1700000000\n\"Program\"=\"a\"\n", 0},
        {"user markers only in the user file", RootKey::LocalMachine,
         "[Software\\\\Vendor\\\\Alpha] 1700000000\n\"Program\"=\"a\"\n", 0},
        {"no 32-bit view for the user file", RootKey::CurrentUser,
         "[Software\\\\Wow6432Node\\\\Vendor\\\\Alpha] 1700000000\n\"x\"=\"y\"\n", 0},
    };
    // A fresh scanner per case; the text always gets the user head, so the scanner's root alone
    // decides which markers apply.
    for (const auto& c : cases) {
        HiveScanner scanner(kMarkers, c.root);
        EXPECT_EQ(scanner.scanText(test::userRegText("win32", c.blocks)).tags, c.expected)
            << c.what;
    }
}

// The Alpha key lies below the Vendor key, so one block with value X sets both tags, 1 | 2 = 3,
// while "Vendors" matches neither.
TEST(HiveScannerTest, OneMarkerKeyStartsAnother) {
    const std::vector<HiveMarker> markers = {
        {RootKey::CurrentUser, "Software\\Vendor", "", 0},
        {RootKey::CurrentUser, "Software\\Vendor\\Alpha", "X", 1},
    };
    const struct {
        const char* blocks;
        std::uint64_t expected;
    } cases[] = {
        {"[Software\\\\Vendor] 1\n\"a\"=\"b\"\n", 1},
        {"[Software\\\\Vendor\\\\Alpha] 1\n\"X\"=\"\"\n", 3},
        {"[Software\\\\Vendors] 1\n\"X\"=\"\"\n", 0},
    };
    HiveScanner scanner(markers, RootKey::CurrentUser);
    for (const auto& c : cases)
        EXPECT_EQ(scanner.scanText(test::userRegText("", c.blocks)).tags, c.expected) << c.blocks;
}

TEST(HiveScannerTest, ArchitectureFromTheHead) {
    HiveScanner scanner(kMarkers, RootKey::LocalMachine);
    // Architecture comes only from the #arch line before the first key block; the same line later
    // in the body is ignored.
    EXPECT_EQ(scanner.scanText(test::systemRegText("win64", "")).arch, "win64");
    EXPECT_EQ(scanner.scanText(test::systemRegText("win32", "[A] 1\n")).arch, "win32");
    EXPECT_EQ(scanner.scanText(test::systemRegText("", "[A] 1\n#arch=win64\n")).arch, "")
        << "only the head names the architecture";
}

TEST(HiveScannerTest, ReadsWineFiles) {
    const std::vector<HiveMarker> markers = {
        {RootKey::CurrentUser, "Software\\Vellicor Fixture", "Battle.net Gateways", 0},
        {RootKey::CurrentUser, "Software\\Vellicor Fixture", "No Such Value", 1},
        {RootKey::LocalMachine, "Software\\Borland\\Database Engine", "", 2},
        {RootKey::LocalMachine, "Software\\Microsoft\\Clients", "", 3},
    };
    // A folder holding sample user.reg and system.reg files.
    const std::filesystem::path data(VELLICOR_REGISTRY_TEST_DATA);
    HiveScanner user(markers, RootKey::CurrentUser);
    const HiveScanResult userResult = user.scan(data / "user.reg");
    // Only tag 0 is found, giving 1; the second marker's value is not in the file.
    EXPECT_EQ(userResult.tags, 1u);
    EXPECT_EQ(userResult.arch, "win64");
    HiveScanner machine(markers, RootKey::LocalMachine);
    EXPECT_EQ(machine.scan(data / "system.reg").tags, 4u | 8u)
        << "Microsoft\\Clients is there only in the 32-bit view";
}

TEST(HiveScannerTest, UnreadableFilesGiveNothing) {
    test::TempDir dir;
    // A folder named like a registry file, so reading fails for another reason than a missing
    // file.
    std::filesystem::create_directories(dir / "folder.reg");
    HiveScanner scanner(kMarkers, RootKey::CurrentUser);
    // A missing file and a folder both give zero tags and an empty architecture rather than an
    // exception.
    for (const char* name : {"missing.reg", "folder.reg"}) {
        const HiveScanResult result = scanner.scan(dir / name);
        EXPECT_EQ(result.tags, 0u) << name;
        EXPECT_EQ(result.arch, "") << name;
    }
}

} // namespace
} // namespace vellicor
