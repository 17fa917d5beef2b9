/*
 * Tests kSettingsTable and how settings are read from the registry of a Wine prefix. Each fixture
 * test gets a fresh prefix folder. store writes values through one Registry object, and restored
 * reads them through another, as a later run would, collecting what restoreSettings hands over.
 * The tests check that every setting comes in table order, with its default when missing or out of
 * bounds. They also check that a value of the wrong type stops the restore with a RegistryError,
 * and that reading one setting leaves the key uncreated.
 */
#include "data/ProgramSettingsTable.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vellicor {
namespace {

namespace fs = std::filesystem;

class ProgramSettingsTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs and tests from sharing a folder, and remove_all
        // clears anything an earlier run left there.
        prefix_ = fs::temp_directory_path() /
                  ("vellicor-settings-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(prefix_);
        fs::create_directories(prefix_);
    }
    void TearDown() override { fs::remove_all(prefix_); }

    // Writes the values through a registry object of its own, as another run would have.
    template <typename Write> void store(Write write) {
        Registry reg(prefix_);
        // Create makes the settings key if it is missing, so the writes that follow land in it.
        ASSERT_TRUE(reg.openKey(std::string(kSettingsKey), KeyOpening::Create));
        write(reg);
    }
    // Returns every setting handed over, in order, and sets opened to what restoreSettings
    // returned.
    std::vector<StoredSetting> restored(bool& opened) {
        Registry reg(prefix_);
        std::vector<StoredSetting> seen;
        opened = restoreSettings(reg, KeyOpening::Create,
                                 [&](const StoredSetting& s) { seen.push_back(s); });
        return seen;
    }

    fs::path prefix_;
};

TEST(ProgramSettingsTable, EachSettingHasOneRowInItsOwnPlaceWithANameOfItsOwn) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < kSettingsTable.size(); ++i) {
        // Each row sits at the index of its Setting value, which lets the tests index restored
        // settings by setting.
        EXPECT_EQ(static_cast<std::size_t>(kSettingsTable[i].setting), i);
        EXPECT_TRUE(names.insert(kSettingsTable[i].name).second) << kSettingsTable[i].name;
    }
    EXPECT_EQ(defaultNumber(Setting::ConnectionTimeOut), 10000);
    EXPECT_EQ(defaultNumber(Setting::WinWidth), 792);
    EXPECT_TRUE(defaultFlag(Setting::SaveOnExit));
}

TEST_F(ProgramSettingsTableTest, EverySettingIsHandedOverInOrderTheMissingWithTheirDefaults) {
    store([](Registry& reg) {
        reg.writeInteger("WinWidth", 900);
        reg.writeString("D2File", "/games/d2.exe");
        reg.writeInteger("SaveOnExit", 0);
    });
    bool opened = false;
    const std::vector<StoredSetting> seen = restored(opened);
    ASSERT_TRUE(opened);
    ASSERT_EQ(seen.size(), kSettingsTable.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].setting, kSettingsTable[i].setting);
    const auto at = [&](Setting s) { return seen[static_cast<std::size_t>(s)]; };
    EXPECT_TRUE(at(Setting::WinWidth).exists);
    EXPECT_EQ(at(Setting::WinWidth).number, 900);
    EXPECT_FALSE(at(Setting::WinHeight).exists);
    // A missing number still carries its default, here 500, with exists false.
    EXPECT_EQ(at(Setting::WinHeight).number, 500);
    EXPECT_EQ(at(Setting::D2File).text, "/games/d2.exe");
    EXPECT_EQ(at(Setting::W3File).text, "");
    EXPECT_FALSE(at(Setting::SaveOnExit).flag());
    EXPECT_TRUE(at(Setting::ShowToolBar).flag());
    EXPECT_EQ(at(Setting::HomePage).text, "https://vellicor.github.io/");
}

// A number outside its bounds reads as the default, the time-out of 0 or less among them.
TEST_F(ProgramSettingsTableTest, ANumberOutsideItsBoundsReadsAsTheDefault) {
    const struct {
        Setting setting;
        std::int32_t stored;
        std::int32_t read;
    } cases[] = {
        {Setting::ConnectionTimeOut, 0, 10000},
        {Setting::ConnectionTimeOut, -5, 10000},
        {Setting::ConnectionTimeOut, 1, 1},
        {Setting::ConnectionTimeOut, 2500, 2500},
        {Setting::TabPage1, 3, 0},
        {Setting::TabPage1, 2, 2},
        {Setting::TabPage2, -1, 0},
        {Setting::WinWidth, 5000, 5000},
        {Setting::MaxWin, 7, 7},
    };
    for (const auto& c : cases) {
        const std::string name(settingDefinition(c.setting).name);
        // The cases share one prefix; each writes a single value, replacing any earlier value of
        // that name.
        store([&](Registry& reg) { reg.writeInteger(name, c.stored); });
        bool opened = false;
        const StoredSetting seen = restored(opened)[static_cast<std::size_t>(c.setting)];
        EXPECT_TRUE(seen.exists) << name;
        EXPECT_EQ(seen.number, c.read) << name << " " << c.stored;
        Registry reg(prefix_);
        // readSetting applies the same bounds as restoreSettings.
        EXPECT_EQ(readSetting(reg, c.setting).number, c.read) << name << " " << c.stored;
    }
}

TEST_F(ProgramSettingsTableTest, AValueOfTheWrongTypeStopsTheRestoreThere) {
    store([](Registry& reg) {
        reg.writeInteger("TabPage1", 2);
        reg.writeString("WinHeight", "600");
        reg.writeInteger("SaveOnExit", 0);
    });
    Registry reg(prefix_);
    std::vector<Setting> seen;
    try {
        restoreSettings(reg, KeyOpening::Create,
                        [&](const StoredSetting& s) { seen.push_back(s.setting); });
        FAIL() << "no error";
    } catch (const RegistryError& error) {
        EXPECT_EQ(error.kind(), RegistryErrorKind::InvalidType);
        EXPECT_STREQ(error.what(), "Invalid data type for 'WinHeight'");
    }
    // The settings before WinHeight were already handed over when it threw, so the callback saw
    // TabPage1, TabPage2 and WinWidth and nothing after.
    EXPECT_EQ(seen,
              (std::vector<Setting>{Setting::TabPage1, Setting::TabPage2, Setting::WinWidth}));
}

TEST_F(ProgramSettingsTableTest, ReadingOneSettingNeverCreatesTheKey) {
    Registry reg(prefix_);
    const StoredSetting timeOut = readSetting(reg, Setting::ConnectionTimeOut);
    EXPECT_FALSE(timeOut.exists);
    EXPECT_EQ(timeOut.number, 10000);
    // Reading one setting leaves no user.reg, so the key was not created.
    EXPECT_FALSE(fs::exists(prefix_ / "user.reg"));

    bool opened = false;
    // Restoring with KeyOpening::Create creates the key, and the file with it.
    restored(opened);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(fs::exists(prefix_ / "user.reg"))
        << "restoring opens the key as every key: created";
}

} // namespace
} // namespace vellicor
