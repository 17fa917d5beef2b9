// The window on the registry of Windows (under wine, the test run's Wine prefix): what only the
// Windows build does, and the edits that must reach the registry other programs read.
#include "FakeFileDialogs.h"
#include "FakeFolderDialogs.h"
#include "FakeUserMessages.h"
#include "app/ApplicationForms.h"
#include "app/CurrentListModel.h"
#include "app/MainWindow.h"
#include "data/BuiltInGateways.h"
#include "data/CurrentList.h"
#include "data/GameTable.h"
#include "data/ProgramSettingsTable.h"
#include "data/ProgramVersion.h"
#include "data/StoredGatewayLists.h"
#include "editing/EditingCommands.h"
#include "platform/files/DataLocations.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Win32RegistryStore.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QItemSelectionModel>
#include <QTreeView>

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <memory>
#include <string>

namespace vellicor::test {
namespace {

const GameFacts& warCraft3 = gameFacts(gkWarCraft3);

std::wstring wide(std::string_view ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// The gateway value's bytes as the registry holds them (GBK text, as the game reads it), read
// with the system's own call, or nothing.
std::optional<std::string> storedGateways() {
    DWORD size = 0;
    const std::wstring key = wide(warCraft3.gatewayKey);
    const std::wstring name = wide(warCraft3.gatewayReadName);
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY, nullptr, nullptr,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::string data(size, '\0');
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY, nullptr, data.data(),
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    data.resize(size);
    return data;
}

bool settingsKeyExists() {
    HKEY key = nullptr;
    const std::wstring path = wide(kSettingsKey);
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Every test starts as a first start on this machine.
void forgetEverything() {
    for (std::string_view key : {warCraft3.gatewayKey, kBattleNetKey, kSettingsKey})
        RegDeleteTreeW(HKEY_CURRENT_USER, wide(key).c_str());
}

class WindowOnWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { forgetEverything(); }
    void TearDown() override { forms.reset(); }

    void start() {
        MainWindowEnvironment environment;
        environment.messages = &messages;
        environment.fileDialogs = &fileDialogs;
        environment.folderDialogs = &folderDialogs;
        forms = std::make_unique<ApplicationForms>(environment);
    }

    MainWindow& window() { return *forms->mainWindow; }
    QTreeView* list() { return window().findChild<QTreeView*>(QStringLiteral("ListView1")); }
    int shownRows() { return list()->model()->rowCount(); }

    // Runs the event loop until the condition holds or a few seconds have gone.
    template <typename Condition> bool eventually(Condition condition) {
        const QDeadlineTimer deadline(5000);
        while (!condition() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return condition();
    }

    FakeUserMessages messages;
    FakeFileDialogs fileDialogs;
    FakeFolderDialogs folderDialogs;
    std::unique_ptr<ApplicationForms> forms;
};

TEST_F(WindowOnWindowsTest, StartsOnTheSystemsRegistryWithNoWinePrefix) {
    start();

    EXPECT_EQ(window().windowTitle(),
              QStringLiteral("Vellicor ") + QString::fromLatin1(kProgramVersion));
    for (const char* name : {"SwitchPrefix1", "SwitchPrefix2"})
        EXPECT_EQ(window().findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(shownRows(), kBuiltInGatewayCount);
    // The first start stores the built-in list and the settings where the game reads them.
    const std::optional<std::string> stored = storedGateways();
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find("uswest.battle.net"), std::string::npos);
    EXPECT_TRUE(settingsKeyExists());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WindowOnWindowsTest, ADeleteIsWrittenToTheRegistry) {
    start();
    const auto address = [this](int row) {
        return list()
            ->model()
            ->index(row, CurrentListModel::AddressColumn)
            .data()
            .toString()
            .toStdString();
    };
    const std::string deleted = address(0);
    const std::string kept = address(1);
    list()->selectionModel()->select(list()->model()->index(0, 0),
                                     QItemSelectionModel::ClearAndSelect |
                                         QItemSelectionModel::Rows);
    messages.answer({true});

    window().editing().deleteGateways();

    EXPECT_EQ(shownRows(), kBuiltInGatewayCount - 1);
    const std::optional<std::string> stored = storedGateways();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find(deleted), std::string::npos);
    EXPECT_NE(stored->find(kept), std::string::npos);
    EXPECT_TRUE(messages.errors().isEmpty()) << messages.errors().join(u'\n').toStdString();
}

// Another program (here a registry object of the test's own, as `vellicor remove` would) changes
// the list while the window is idle: the window shows it without being asked.
TEST_F(WindowOnWindowsTest, FollowsAChangeAnotherProgramMakes) {
    start();
    Registry other(std::make_unique<Win32RegistryStore>(programDataDir()));
    const std::array games{gkWarCraft3};

    ASSERT_TRUE(changeStoredGatewayLists(other, games, [](GameKind, CurrentList& stored) {
        return stored.removeRows({0, 1});
    }));

    EXPECT_TRUE(eventually([&] { return shownRows() == kBuiltInGatewayCount - 2; })) << shownRows();
}

} // namespace
} // namespace vellicor::test
