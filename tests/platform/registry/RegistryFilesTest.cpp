/*
 * Tests how Registry reads and rewrites a prefix's user.reg and system.reg. A change must rewrite
 * only its own key's block, broken or foreign files must be read where possible but never written,
 * and changes made by other writers or other Registry objects must survive. A file size limit must
 * turn into an ordinary refused write, new files must get Wine's header with an architecture, and
 * a win64 prefix's HKLM\Software must show the 32-bit view. File texts come from the fixture's
 * userReg and systemReg, and thrown errors are caught as a text and a reason by registryError.
 */
#include "platform/files/FileSizeSignal.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"

#include "Environment.h"
#include "RegistryFixture.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellicor {
namespace {

using test::readFile;
using test::registryError;
using test::writeFile;

class RegistryFilesTest : public test::RegistryFixture {};

// Splits a file around the block of one key: text before it, the block, text after it.
struct AroundBlock {
    std::string before, block, after;
};
// The block runs from keyLine to just past the newline before the next "\n\n[", or to the end of
// the file. For example, "a\n[K]\nv\n\n[L]" with keyLine "[K]" gives before "a\n", block
// "[K]\nv\n" and after "\n[L]".
AroundBlock aroundBlock(const std::string& file, const std::string& keyLine) {
    const auto start = file.find(keyLine);
    EXPECT_NE(start, std::string::npos) << keyLine;
    auto end = file.find("\n\n[", start);
    end = end == std::string::npos ? file.size() : end + 1;
    return {file.substr(0, start), file.substr(start, end - start), file.substr(end)};
}

TEST_F(RegistryFilesTest, AChangeRewritesOnlyItsOwnKey) {
    copyWineFiles();
    const std::string before = userReg();
    Registry reg(prefix.path());
    ASSERT_TRUE(reg.openKey("Software\\Vellicor Fixture", KeyOpening::Create));
    reg.writeInteger("Number", 7);

    // Comparing the text before and after the block separately shows that nothing outside the
    // changed key moved by a single byte.
    const auto old = aroundBlock(before, "[Software\\\\Vellicor Fixture]");
    const auto now = aroundBlock(userReg(), "[Software\\\\Vellicor Fixture]");
    EXPECT_EQ(now.before, old.before);
    EXPECT_EQ(now.after, old.after);
    EXPECT_NE(now.block.find("\"Number\"=dword:00000007\n"), std::string::npos) << now.block;
    // The key's other values, such as this str(7) multi-string, must come out exactly as in the
    // Wine-made fixture.
    EXPECT_NE(now.block.find("\"Multi\"=str(7):\"one\\0two\\0\\x4e09\\0\"\n"), std::string::npos)
        << "other values of the key are written as Wine writes them: " << now.block;
    // Writing under HKCU leaves system.reg identical to its fixture copy.
    EXPECT_EQ(systemReg(), test::testData("system.reg"));
}

// Broken or foreign files: whatever can be read is read, nothing is ever written.
TEST_F(RegistryFilesTest, BrokenFilesAreNeverWritten) {
    const std::string header = "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\n\n";
    // The cases are a hex value cut after a continuation backslash, a string missing its closing
    // quote, a stray line, a regedit export rather than a Wine file, and an empty file.
    const std::string cases[] = {
        header + "[Software\\\\Game] 1\n\"Good\"=dword:00000001\n\"Cut\"=hex:01,02,\\\n",
        header + "[Software\\\\Game] 1\n\"Good\"=dword:00000001\n\"Cut\"=\"abc",
        header + "[Software\\\\Game] 1\n\"Good\"=dword:00000001\nthis is no registry line\n",
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Game]\n\"Good\"=dword:00000001\n",
        "",
    };
    for (const std::string& content : cases) {
        writeFile(prefix / "user.reg", content);
        Registry reg(prefix.path());
        // Only files whose key can still be read get the read and write checks. In every case,
        // creating another key must fail and name user.reg, and the file must stay exactly as it
        // was.
        if (reg.openKey("Software\\Game", KeyOpening::ExistingOnly)) {
            EXPECT_EQ(reg.readInteger("Good"), 1);
            const auto [text, reason] = registryError([&] { reg.writeInteger("Good", 2); });
            EXPECT_EQ(text, "SRegSetDataFailed");
            EXPECT_NE(reason.find((prefix / "user.reg").string()), std::string::npos) << reason;
        }
        EXPECT_FALSE(reg.openKey("Software\\Other", KeyOpening::Create));
        EXPECT_NE(reg.lastError().find((prefix / "user.reg").string()), std::string::npos)
            << reg.lastError();
        EXPECT_EQ(userReg(), content);
    }
}

TEST_F(RegistryFilesTest, UnreadableFileFailsReadsAndWrites) {
    // A folder named user.reg makes the file unreadable, so reads and writes of any value fail
    // while the root key still opens.
    std::filesystem::create_directory(prefix / "user.reg");
    Registry reg(prefix.path());
    EXPECT_FALSE(reg.openKey("Software\\Vellicor", KeyOpening::Create));
    EXPECT_NE(reg.lastError(), "");
    ASSERT_TRUE(reg.openKey("", KeyOpening::Create)) << "the root itself always exists";
    const auto [text, reason] = registryError([&] { reg.readBinaryData("X"); });
    EXPECT_EQ(text, "SRegGetDataFailed");
    EXPECT_NE(reason, "");
    EXPECT_EQ(registryError([&] { reg.writeInteger("X", 1); }).first, "SRegSetDataFailed");
    EXPECT_TRUE(std::filesystem::is_directory(prefix / "user.reg"));
}

TEST_F(RegistryFilesTest, ChangesMadeMeanwhileByOthersAreKept) {
    Registry reg(prefix.path());
    ASSERT_TRUE(reg.openKey("Software\\Vellicor", KeyOpening::Create));
    reg.writeInteger("Mine", 1);

    std::string file = userReg();
    // Another writer appends a key behind this object's back; the next write must keep it, so the
    // object cannot simply write out the copy it read earlier.
    file += "\n[Software\\\\Other] 1\n\"Theirs\"=\"x\"\n";
    writeFile(prefix / "user.reg", file);

    reg.writeInteger("Mine", 2);
    EXPECT_NE(userReg().find("\"Theirs\"=\"x\""), std::string::npos);
    ASSERT_TRUE(reg.openKey("Software\\Other", KeyOpening::ExistingOnly));
    EXPECT_EQ(reg.readString("Theirs"), "x");
}

// Two objects on one prefix (the main form's and the settings dialog's) writing in turns,
// faster than file times change: no write loses the other's.
TEST_F(RegistryFilesTest, TwoObjectsWritingInTurnsLoseNothing) {
    Registry first(prefix.path());
    Registry second(prefix.path());
    ASSERT_TRUE(first.openKey("Software\\Vellicor", KeyOpening::Create));
    ASSERT_TRUE(second.openKey("Software\\Vellicor", KeyOpening::Create));
    for (int i = 0; i < 20; ++i) {
        first.writeInteger("First", i);
        second.writeInteger("Second", i);
    }
    Registry reader(prefix.path());
    ASSERT_TRUE(reader.openKey("Software\\Vellicor", KeyOpening::ExistingOnly));
    EXPECT_EQ(reader.readInteger("First"), 19);
    EXPECT_EQ(reader.readInteger("Second"), 19);
    // first also sees second's last write, not just the reader made afterwards.
    EXPECT_EQ(first.readInteger("Second"), 19);
}

// Under a file size limit (ulimit -f) below the size of user.reg, a write fails as any other
// and the program goes on. The child process is the program, set up as it starts.
TEST_F(RegistryFilesTest, AFileSizeLimitRefusesTheWriteAndTheProgramGoesOn) {
    copyWineFiles();
    const std::string before = userReg();
    const pid_t child = ::fork();
    if (child == 0) {
        // A write past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; the
        // parent reports that case through WIFEXITED and WTERMSIG.
        ignoreFileSizeSignal();
        const rlimit small{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &small);
        Registry reg(prefix.path());
        // The exit status carries the result: 0 only when the write failed with the set-data text
        // and a reason with the file-too-large wording.
        const auto [text, reason] = registryError([&] {
            if (reg.openKey("Software\\Vellicor Fixture", KeyOpening::ExistingOnly))
                reg.writeInteger("Number", 1);
        });
        ::_exit(text == "SRegSetDataFailed" && reason.find("文件太大") != std::string::npos ? 0
                                                                                            : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was not refused with the cause";
    // The refused write must leave user.reg as it was, not cut short at the limit.
    EXPECT_EQ(userReg(), before);
}

TEST_F(RegistryFilesTest, NewFilesGetWinesHeaderWithAnArchitecture) {
    test::Environment env;
    // Each architecture gets its own prefix that does not exist yet, so user.reg is created while
    // that WINEARCH value is set.
    for (const char* arch : {"win32", "win64"}) {
        env.set("WINEARCH", arch);
        const auto fresh = prefix / arch / "not yet made";
        Registry reg(fresh);
        ASSERT_TRUE(reg.openKey("Software\\Vellicor", KeyOpening::Create));
        const std::string created = readFile(fresh / "user.reg");
        EXPECT_TRUE(
            created.starts_with("WINE REGISTRY Version 2\n"
                                ";; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
                                "\n#arch=" +
                                std::string(arch) +
                                "\n"
                                "\n[Software\\\\Vellicor] "))
            << created;
    }

    // Here system.reg exists and is marked win64, so a new user.reg must take its architecture
    // from it even though WINEARCH says win32.
    env.set("WINEARCH", "win32");
    writeFile(prefix / "system.reg", test::testData("system.reg"));
    Registry reg(prefix.path());
    ASSERT_TRUE(reg.openKey("Software\\Vellicor", KeyOpening::Create));
    EXPECT_NE(userReg().find("\n#arch=win64\n"), std::string::npos)
        << "the partner's, not WINEARCH";
}

// A 64-bit prefix not made yet: the keys go where a 32-bit program will find them once
// Wine has made it.
TEST_F(RegistryFilesTest, AFreshSystemRegOfA64BitPrefixGetsThe32BitView) {
    test::Environment env;
    env.set("WINEARCH", "win64");
    Registry reg(prefix.path());
    reg.setRootKey(RootKey::LocalMachine);
    ASSERT_TRUE(reg.openKey("Software\\Blizzard Entertainment\\Starcraft", KeyOpening::Create));
    EXPECT_NE(
        systemReg().find("\n#arch=win64\n\n[Software\\\\Wow6432Node\\\\Blizzard Entertainment"),
        std::string::npos)
        << systemReg();
}

// Reads the Machine value of HKLM\Software\Vellicor Fixture, which on a win64 prefix is looked up
// through the 32-bit view.
std::string machineText(const std::filesystem::path& prefix) {
    Registry reg(prefix);
    reg.setRootKey(RootKey::LocalMachine);
    EXPECT_TRUE(reg.openKey("Software\\Vellicor Fixture", KeyOpening::ExistingOnly));
    return reg.readString("Machine");
}

// The fixture prefix has HKLM\Software\Vellicor Fixture in both views: "64位" and "32位".
TEST_F(RegistryFilesTest, AWin64PrefixShowsHklmSoftwareAsA32BitProgramSeesIt) {
    copyWineFiles();
    // Expects the value stored under the Wow6432Node path, not the one at the key's own path.
    EXPECT_EQ(machineText(prefix.path()), "32\xce\xbb");

    Registry reg(prefix.path());
    reg.setRootKey(RootKey::LocalMachine);
    ASSERT_TRUE(reg.openKey("Software\\Blizzard Entertainment\\Starcraft", KeyOpening::Create));
    reg.writeString("InstallPath", "C:\\SC");
    EXPECT_NE(
        systemReg().find("\n[Software\\\\Wow6432Node\\\\Blizzard Entertainment\\\\Starcraft] "),
        std::string::npos);
    // Opening the Wow6432Node path directly, in different letter case, reaches the same key
    // without being redirected a second time.
    ASSERT_TRUE(reg.openKey("software\\wow6432node\\Blizzard Entertainment\\Starcraft",
                            KeyOpening::ExistingOnly));
    EXPECT_EQ(reg.readString("InstallPath"), "C:\\SC") << "a path already in the 32-bit view stays";

    // HKCU is not redirected, so the fixture key there is found at its own path.
    reg.setRootKey(RootKey::CurrentUser);
    ASSERT_TRUE(reg.openKey("Software\\Vellicor Fixture", KeyOpening::ExistingOnly))
        << "HKCU\\Software is shared";
    EXPECT_EQ(reg.readString(""), "default");
}

TEST_F(RegistryFilesTest, Win32AndOldPrefixesHaveNoSecondView) {
    const std::string wine = test::testData("system.reg");
    // 11 is the length of "#arch=win64", replaced whole. Below, 13 also covers the newline on each
    // side, and the two are replaced by a single newline.
    const std::string win32 =
        std::string(wine).replace(wine.find("#arch=win64"), 11, "#arch=win32");
    // Older Wine wrote no architecture; Wine takes such a prefix for a 32-bit one.
    const std::string old = std::string(wine).replace(wine.find("\n#arch=win64\n"), 13, "\n");
    for (const std::string& system : {win32, old}) {
        writeFile(prefix / "system.reg", system);
        // Without a second view, the value read is the one at the key's own path, not the one
        // under Wow6432Node.
        EXPECT_EQ(machineText(prefix.path()), "64\xce\xbb");
    }
}

} // namespace
} // namespace vellicor
