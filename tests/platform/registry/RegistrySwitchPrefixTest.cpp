/*
 * Checks that switchPrefix moves a Registry object, and every reference to it, onto another prefix
 * directory. The open key is dropped and must be reopened; reads and writes then reach the new
 * prefix's files, and the old ones stay as they were. The root key and the lock wait set before
 * the switch carry over. A switch while a RegistryTransaction is open throws std::logic_error and
 * leaves the prefix and the open key untouched, so the batch still commits to the first prefix.
 */
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryTransaction.h"

#include "HeldPrefixLock.h"
#include "RegistryFixture.h"

#include <chrono>
#include <stdexcept>

namespace vellicor {
namespace {

using namespace std::chrono_literals;
using test::registryError;

const std::string kSettingsKey = "Software\\Vellicor";

// One registry object serves whoever holds it; after a switch they all edit the other prefix.
class RegistrySwitchPrefixTest : public test::RegistryFixture {
protected:
    // Second prefix directory, separate from the fixture's prefix. It starts empty, so tests that
    // never write to it can check that no .reg file appears there.
    test::TempDir other;
};

TEST_F(RegistrySwitchPrefixTest, ReadsAndWritesTheOtherPrefixAfterASwitch) {
    {
        // Seeds the other prefix with TabPage1 = 2 through its own object. After the switch, a
        // read of 2 rather than 1 shows which prefix's files are being read.
        Registry seed(other.path());
        ASSERT_TRUE(seed.openKey(kSettingsKey, KeyOpening::Create));
        seed.writeInteger("TabPage1", 2);
    }
    Registry reg(prefix.path());
    Registry& holder = reg; // as a subsystem keeps it
    reg.setRootKey(RootKey::CurrentUser);
    ASSERT_TRUE(reg.openKey(kSettingsKey, KeyOpening::Create));
    reg.writeInteger("TabPage1", 1);

    reg.switchPrefix(other.path());
    EXPECT_EQ(holder.prefixDir(), other.path());
    EXPECT_FALSE(holder.hasOpenKey()) << "a key of the old prefix stays closed";
    // With no key open after the switch, a write throws SRegSetDataFailed instead of reaching a
    // key of either prefix.
    EXPECT_EQ(registryError([&] { holder.writeInteger("X", 1); }).first, "SRegSetDataFailed");
    ASSERT_TRUE(holder.openKey(kSettingsKey, KeyOpening::ExistingOnly));
    EXPECT_EQ(holder.readInteger("TabPage1"), 2);
    holder.writeInteger("TabPage2", 1);

    EXPECT_NE(test::readFile(other / "user.reg").find("\"TabPage2\"=dword:00000001"),
              std::string::npos);
    EXPECT_EQ(userReg().find("TabPage2"), std::string::npos) << "the old prefix is left alone";
    Registry old(prefix.path());
    ASSERT_TRUE(old.openKey(kSettingsKey, KeyOpening::ExistingOnly));
    EXPECT_EQ(old.readInteger("TabPage1"), 1);
}

TEST_F(RegistrySwitchPrefixTest, KeepsTheRootAndTheLockWait) {
    Registry reg(prefix.path());
    reg.setRootKey(RootKey::LocalMachine);
    reg.setLockWait(50ms);
    reg.switchPrefix(other.path());
    EXPECT_EQ(reg.rootKey(), RootKey::LocalMachine);

    test::HeldPrefixLock held(other.path());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(registryError([&] {
                  reg.openKey("Software\\Blizzard Entertainment\\Starcraft", KeyOpening::Create);
              }).first,
              "no error")
        << "openKey reports a refusal as false";
    EXPECT_FALSE(reg.hasOpenKey());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s)
        << "the short wait carried over, not the default";
    // The refused create wrote nothing, so the other prefix still has no system.reg, the file that
    // LocalMachine keys go to.
    EXPECT_FALSE(std::filesystem::exists(other / "system.reg"));
}

TEST_F(RegistrySwitchPrefixTest, RefusedInsideATransactionAndTheTransactionStillCommits) {
    Registry reg(prefix.path());
    RegistryTransaction batch(reg);
    ASSERT_TRUE(reg.openKey(kSettingsKey, KeyOpening::Create));
    reg.writeInteger("TabPage1", 1);
    // Thrown while the transaction is open. The next lines show that the prefix and the open key
    // are unchanged, and that the pending TabPage1 write still lands in the first prefix's
    // user.reg.
    EXPECT_THROW(reg.switchPrefix(other.path()), std::logic_error);
    EXPECT_EQ(reg.prefixDir(), prefix.path());
    EXPECT_TRUE(reg.hasOpenKey());
    batch.commit();
    EXPECT_NE(userReg().find("\"TabPage1\"=dword:00000001"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(other / "user.reg"));
}

} // namespace
} // namespace vellicor
